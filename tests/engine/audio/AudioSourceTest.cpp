/*
 * Plays silent clips of known length and checks, after a counted number of frames, where each
 * source has got to and whether it still plays. Position is tested through the source alone in
 * most cases; where the output matters, a recording device is installed in the mixer and its list
 * of commands is compared. The mixer is shared by all sources, so a device must be set before the
 * sounds that it is to hear are played. Frames last 1/60 s, which turns clip lengths into frame
 * counts: 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {

// Writes down every command the mixer gives, to check the device sees what the game hears.
class RecordingDevice final : public AudioDevice {
 public:
  // The list belongs to the test and is held by reference, so it can still be read once the device
  // itself has been handed over to the mixer.
  explicit RecordingDevice(std::vector<std::string>& log) : log_(log) {}
  const char* Name() const override { return "recording"; }
  bool Open() override { return true; }
  // The offset goes to a list of its own, which keeps the command text short and lets the offset
  // be compared with a tolerance. Gains are printed by std::to_string with six decimals, hence
  // "0.500000" in the expected lines.
  void StartVoice(VoiceId id, const AudioClipPtr& clip, double offset, const VoiceSettings& s) override {
    log_.push_back("start " + std::to_string(id) + " " + clip->name() + " gain " + std::to_string(s.gain));
    startOffsets.push_back(offset);
  }
  void UpdateVoice(VoiceId id, const VoiceSettings& s) override {
    log_.push_back("update " + std::to_string(id) + " gain " + std::to_string(s.gain));
  }
  void PauseVoice(VoiceId id, bool paused) override {
    log_.push_back((paused ? "pause " : "resume ") + std::to_string(id));
  }
  void StopVoice(VoiceId id) override { log_.push_back("stop " + std::to_string(id)); }
  void SetSuspended(bool s) override { log_.push_back(s ? "suspend" : "wake"); }

  std::vector<double> startOffsets;

 private:
  std::vector<std::string>& log_;
};

class AudioSourceTest : public EngineTest {
 protected:
  // Each call makes a new object with its own source. At 1000 samples a second, a 0.5 s clip is
  // exactly 500 samples, so no length is rounded.
  AudioSource& MakeSource(double clipSeconds) {
    auto& source = engine().CreateGameObject("speaker").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Silence("tone", clipSeconds, 1000));
    return source;
  }
  // The headless frame is 1/60 s; the clip frequency 1000 keeps clip lengths exact.
  static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(AudioSourceTest, LoopingPositionWrapsAndKeepsPlaying) {
  AudioSource& s = MakeSource(0.5);
  s.loop = true;
  s.Play();
  RunFrames(40);  // 0.6667 s
  EXPECT_TRUE(s.isPlaying());
  // 40 frames are 0.6667 s, one wrap past 0.5, leaving 0.1667. The overshoot is carried into the
  // next round rather than dropped, or the error would grow with each wrap.
  EXPECT_NEAR(s.time(), 40 * kFrame - 0.5, 1e-6);
  RunFrames(60);  // 1.6667 s in all: three wraps
  EXPECT_NEAR(s.time(), 100 * kFrame - 1.5, 1e-6);
  EXPECT_LT(s.time(), 0.5);
}

TEST_F(AudioSourceTest, ClipEndsAtItsLengthAndTimeReturnsToZero) {
  AudioSource& s = MakeSource(0.5);  // 30 frames
  s.Play();
  RunFrames(29);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 29 * kFrame, 1e-6);
  // The 30th frame reaches the clip's length and ends it within that same frame.
  RunFrames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAtItsClipLength) {
  // No clip is set on this source: one-shots bring their own, and isPlaying() is true while any of
  // them is left.
  AudioSource& s = engine().CreateGameObject("speaker").AddComponent<AudioSource>();
  s.PlayOneShot(AudioClip::Silence("short", 0.25, 1000));  // 15 frames
  s.PlayOneShot(AudioClip::Silence("long", 0.5, 1000), 0.5f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 2u);
  RunFrames(15);
  EXPECT_EQ(s.oneShotCount(), 1u);
  EXPECT_TRUE(s.isPlaying());
  RunFrames(15);
  EXPECT_EQ(s.oneShotCount(), 0u);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SilentSourcesKeepTime) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
  } cases[] = {{"volume 0", 0.0f, false}, {"muted", 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& s = MakeSource(1.0);
    s.volume = c.volume;
    s.mute = c.mute;
    s.Play();
    RunFrames(30);
    EXPECT_TRUE(s.isPlaying());
    // Silence must not stop the clock: 30 frames move the position by 0.5 s whether the volume is
    // 0 or the source is muted.
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
  }
}

TEST_F(AudioSourceTest, PauseHoldsPositionAndUnPauseResumes) {
  AudioSource& s = MakeSource(1.0);
  s.Play();
  RunFrames(12);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  RunFrames(30);
  // 12 frames give 0.2 s, and the 30 frames spent paused add nothing. Six more after UnPause()
  // bring it to 0.3.
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
  s.UnPause();
  RunFrames(6);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3, 1e-6);
  s.Play();  // Play starts over, even from a pause
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, PlaysInRealTimeButHoldsWhileTheApplicationIsAway) {
  AudioSource& s = MakeSource(2.0);
  s.Play();
  // Sound ignores the game's time scale, so the position still moves by 0.5 s at scale 0. Only the
  // application's own pause holds it.
  engine().time().timeScale = 0;  // an advert or the pause screen
  RunFrames(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  app().NotifyPause(true);
  RunFrames(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  app().NotifyPause(false);
  RunFrames(30);
  EXPECT_NEAR(s.time(), 1.0, 1e-6);
}

TEST_F(AudioSourceTest, PitchScalesTheSpeed) {
  AudioSource& s = MakeSource(2.0);
  s.pitch = 2;
  s.Play();
  RunFrames(30);
  // 30 frames are 0.5 s of real time, doubled by the pitch to 1 s of the clip.
  EXPECT_NEAR(s.time(), 1.0, 1e-6);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsAndPlayOnAwakePlaysWhenSwitchedOn) {
  GameObject& speaker = engine().CreateGameObject("speaker");
  // Switched off before the source is added, so that the clip and playOnAwake can be set before
  // the object first comes on.
  speaker.SetActive(false);
  auto& s = speaker.AddComponent<AudioSource>();
  s.SetClip(AudioClip::Silence("tone", 1.0, 1000));
  s.playOnAwake = true;
  EXPECT_FALSE(s.isPlaying());
  speaker.SetActive(true);
  // Playing begins within SetActive itself; no frame has run yet.
  EXPECT_TRUE(s.isPlaying());
  RunFrames(6);
  speaker.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  // The mixer must also let go of a source that was switched off, not just report it as stopped.
  EXPECT_EQ(AudioMixer::Get().activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayWithoutClipOrSwitchedOffIsRefusedWithAWarning) {
  auto& s = engine().CreateGameObject("mute speaker").AddComponent<AudioSource>();
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"mute speaker\" has no clip"));
  // With a clip in place, the disabled component is the only reason left for the refusal, so the
  // second warning has to be a different one.
  s.SetClip(AudioClip::Silence("tone", 1));
  s.SetEnabled(false);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "switched off"));
}

// Follows two voices through their life at the device. The click plays at full scale through a
// source at volume 0.5 and so starts at 0.5, and muting the source silences both voices. An update
// is sent when the gain changes, not on every frame: three muted frames give a single update per
// voice.
TEST_F(AudioSourceTest, DeviceHearsStartChangePauseAndStopOfEachVoice) {
  std::vector<std::string> commands;
  ASSERT_TRUE(AudioMixer::Get().SetDevice(std::make_unique<RecordingDevice>(commands)));
  AudioSource& s = MakeSource(1.0);
  s.volume = 0.5f;
  s.Play();
  s.PlayOneShot(AudioClip::Silence("click", 0.05, 1000));  // 3 frames
  RunFrames(1);
  s.mute = true;
  RunFrames(3);
  s.Pause();
  RunFrames(1);
  app().NotifyPause(true);
  // No frame runs after this call, so "stop 1" has to reach the device straight away, even though
  // it is suspended.
  s.Stop();
  std::vector<std::string> expected = {"start 1 tone gain 0.500000",
                                       "start 2 click gain 0.500000",  // frame 1
                                       "update 1 gain 0.000000",
                                       "update 2 gain 0.000000",  // muted
                                       "stop 2",                  // the one-shot ended
                                       "pause 1",
                                       "suspend",
                                       "stop 1"};
  EXPECT_EQ(commands, expected);
}

TEST_F(AudioSourceTest, AClipNotMadeYetIsSilentUntilItIsThenHeardFromWhereItsTimeHasGot) {
  std::vector<std::string> commands;
  auto recording = std::make_unique<RecordingDevice>(commands);
  // The reference is taken before the pointer is moved into the mixer, since the test still needs
  // to read startOffsets and the pointer is empty afterwards.
  RecordingDevice& device = *recording;
  ASSERT_TRUE(AudioMixer::Get().SetDevice(std::move(recording)));
  auto music = AudioClip::CreateLater("music", 2000, 1, 1000);  // 2 s, samples to come
  ASSERT_TRUE(music);
  EXPECT_FALSE(music->ready());
  EXPECT_TRUE(music->samples().empty());
  EXPECT_DOUBLE_EQ(music->length(), 2.0);
  AudioSource& s = engine().CreateGameObject("speaker").AddComponent<AudioSource>();
  s.loop = true;
  s.SetClip(music);
  s.Play();
  // 50 samples at 1000 a second last 0.05 s, or three frames, so this one-shot is long over when
  // the 30 frames have run.
  s.PlayOneShot(AudioClip::CreateLater("click", 50, 1, 1000));  // never made in time
  RunFrames(30);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  EXPECT_EQ(s.oneShotCount(), 0u) << "the click's time ran out, unheard";
  EXPECT_TRUE(commands.empty()) << "nothing without samples reaches the device";

  // 2000 samples match the 2000 promised at creation. The music has been keeping time without
  // them, so the next frame starts its voice at 31/60 s, about 0.5167.
  ASSERT_TRUE(music->Fill(std::vector<int16_t>(2000, 1000)));
  RunFrames(1);
  ASSERT_EQ(commands, std::vector<std::string>{"start 1 music gain 1.000000"});
  EXPECT_NEAR(device.startOffsets[0], 31 * kFrame, 1e-6) << "heard from where its time has got, not from the start";

  // Samples come once, and exactly as many as the clip is long.
  EXPECT_FALSE(music->Fill(std::vector<int16_t>(2000)));
  EXPECT_FALSE(AudioClip::CreateLater("short", 10, 1, 1000)->Fill(std::vector<int16_t>(9)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"short\": 9 samples given for 10"));
}

TEST_F(AudioSourceTest, BadClipsAreRefusedWithTheReason) {
  EXPECT_EQ(AudioClip::Create("surround", std::vector<float>(6), 6, 44100), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"surround\": 6 channels"));
  // Three samples cannot be shared evenly between two channels; the clip after it fails on a
  // sample rate of 0, by which no length could be worked out.
  EXPECT_EQ(AudioClip::Create("odd", std::vector<float>(3), 2, 44100), nullptr);
  EXPECT_EQ(AudioClip::Create("rate", std::vector<float>(3), 1, 0), nullptr);
  auto stereo = AudioClip::Create("stereo", std::vector<float>(8820), 2, 44100);
  ASSERT_NE(stereo, nullptr);
  // Length counts samples per channel: 8820 / 2 / 44100 = 0.1 s.
  EXPECT_DOUBLE_EQ(stereo->length(), 0.1);
}

}  // namespace
