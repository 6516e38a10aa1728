// Sound through SDL's disk audio driver: a real SDL audio device, our mixer in its callback, in
// real time, writing what it is given (44.1 kHz stereo float) to a file instead of a speaker,
// so this runs the same on CI as on a desk and can listen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/audio/synth/SoundBank.h"

using namespace engine;

namespace {

std::filesystem::path Scratch() {
  return std::filesystem::temp_directory_path() / ("korvel-sdl-audio-test-" + std::to_string(getpid()));
}
std::filesystem::path MixFile() { return Scratch() / "mix.raw"; }

// What the disk driver wrote: left and right of each frame.
struct Mix {
  std::vector<float> left, right;
  // Frames louder than a whisper, and the first and last of them (-1 when there are none).
  long first = -1, last = -1;
  float PeakLeft() const { return Peak(left); }
  float PeakRight() const { return Peak(right); }
  static float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
  }
};

Mix ReadMix() {
  std::ifstream in(MixFile(), std::ios::binary);
  std::vector<float> all;
  float frame[2];
  Mix m;
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
    m.left.push_back(frame[0]);
    m.right.push_back(frame[1]);
    if (std::fabs(frame[0]) > 1e-4f || std::fabs(frame[1]) > 1e-4f) {
      if (m.first < 0) m.first = long(m.left.size()) - 1;
      m.last = long(m.left.size()) - 1;
    }
  }
  return m;
}

std::vector<float> Tone(int rate, double seconds, float level = 0.25f, float hz = 440) {
  std::vector<float> tone(size_t(rate * seconds));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = level * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / float(rate));
  return tone;
}

// Sign changes of the left channel between two frames.
int Crossings(const Mix& m, long from, long to) {
  int n = 0;
  for (long i = from + 1; i <= to; ++i)
    if ((m.left[size_t(i - 1)] < 0) != (m.left[size_t(i)] < 0)) ++n;
  return n;
}

class SdlAudioDeviceTest : public EngineTest {
 protected:
  // SDL reads its driver's settings each time its audio starts.
  static void SetUpTestSuite() {
    std::filesystem::create_directories(Scratch());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", MixFile().c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(Scratch(), ec);
  }
  static void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(long(seconds * 1000)));
  }
};

// The clips are 16-bit and quarter scale: each speaker gets its share of that, by equal power
// for mono clips and channel by channel for stereo ones.
TEST_F(SdlAudioDeviceTest, PlaysAClipAtItsLevelAndPan) {
  constexpr int kRate = 22050;
  const std::vector<float> tone = Tone(kRate, 0.3);
  std::vector<float> leftOnly;
  for (float s : tone) leftOnly.insert(leftOnly.end(), {s, 0.0f});
  const AudioClipPtr mono = AudioClip::Create("tone", tone, 1, kRate);
  const AudioClipPtr stereo = AudioClip::Create("left", leftOnly, 2, kRate);
  ASSERT_TRUE(mono && stereo);
  const float half = 0.25f * std::numbers::sqrt2_v<float> / 2;  // centred: 1/√2 of it
  struct Case {
    const char* what;
    AudioClipPtr clip;
    VoiceSettings settings;
    float left, right;
  } cases[] = {
      {"centred", mono, {}, half, half},
      {"hard left", mono, {.pan = -1}, 0.25f, 0},
      {"hard right", mono, {.pan = 1}, 0, 0.25f},
      {"half gain", mono, {.gain = 0.5f}, half / 2, half / 2},
      {"beyond the right", mono, {.gain = 2, .pan = 3}, 0, 0.25f},  // kept to 0..1 and the field
      {"stereo keeps its channels", stereo, {.pan = 1}, 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SdlAudioDevice device;
      ASSERT_TRUE(device.Open()) << "the disk SDL audio device did not open";
      EXPECT_EQ(device.driverName(), "disk");
      device.StartVoice(1, c.clip, 0, c.settings);
      Wait(0.45);
      EXPECT_FALSE(device.IsVoicePlaying(1)) << "played out";
      device.StopVoice(1);
    }  // closed: the file is complete
    const Mix m = ReadMix();
    ASSERT_GE(m.first, 0) << "nothing was heard in " << MixFile();
    EXPECT_NEAR(m.PeakLeft(), c.left, 0.005f);
    EXPECT_NEAR(m.PeakRight(), c.right, 0.005f);
    // 0.3 s, whatever the clip's own rate, within a callback's worth.
    EXPECT_NEAR(double(m.last - m.first), 0.3 * SdlAudioDevice::kFrequency, 2 * SdlAudioDevice::kCallbackFrames);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Pitch is playback speed: twice as fast is half as long and an octave up; an offset starts
// the clip part of the way in; a loop goes round until it is stopped.
TEST_F(SdlAudioDeviceTest, PitchOffsetsAndLoops) {
  constexpr int kRate = 22050;
  const AudioClipPtr clip = AudioClip::Create("tone", Tone(kRate, 0.4), 1, kRate);
  ASSERT_TRUE(clip);
  struct Case {
    const char* what;
    double offset;
    VoiceSettings settings;
    double seconds;  // heard for
    double hz;
  } cases[] = {
      {"as recorded", 0, {}, 0.4, 440},
      {"twice as fast", 0, {.pitch = 2}, 0.2, 880},
      {"half as fast", 0.2, {.pitch = 0.5f}, 0.4, 220},
      {"from 0.3 s in", 0.3, {}, 0.1, 440},
      {"looping", 0.2, {.loop = true}, 0.7, 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SdlAudioDevice device;
      ASSERT_TRUE(device.Open());
      device.StartVoice(1, clip, c.offset, c.settings);
      Wait(c.settings.loop ? 0.7 : c.seconds + 0.15);
      EXPECT_EQ(device.IsVoicePlaying(1), c.settings.loop);
      device.StopVoice(1);  // the loop ends here
      Wait(0.1);
    }
    const Mix m = ReadMix();
    ASSERT_GE(m.first, 0);
    const double heard = double(m.last - m.first) / SdlAudioDevice::kFrequency;
    // A loop is heard from its start to its stop: sleeping adds a little on a busy machine.
    EXPECT_NEAR(heard, c.seconds, c.settings.loop ? 0.15 : 0.03);
    const double hz = Crossings(m, m.first, m.last) / 2.0 / heard;
    EXPECT_NEAR(hz, c.hz, c.hz * 0.03);
  }
}

// A quarter-scale 440 Hz tone made as it is read, counting what it was asked for.
class ToneStream final : public AudioStream {
 public:
  ToneStream(size_t first, size_t* made) : at_(first), made_(made) {}
  static int16_t At(size_t frame) {
    return AudioClip::ToPcm(0.25f * std::sin(2 * std::numbers::pi_v<float> * 440 * float(frame % 44100) / 44100));
  }
  void Read(std::span<int16_t> out) override {
    for (int16_t& s : out) s = At(at_++);
    *made_ += out.size();
  }

 private:
  size_t at_;
  size_t* made_;
};

// A streamed clip is made on this thread as it plays: a ring's worth at the start, then what
// was heard, never the whole clip; what comes out is the stream's samples in order, without a
// gap, round the clip's end when it loops; one that does not loop ends there.
TEST_F(SdlAudioDeviceTest, StreamedClipsAreMadeAsTheyPlayAndGoRound) {
  constexpr int kRate = 44100;
  size_t made = 0, openedAt = 0;
  const AudioClipPtr clip = AudioClip::CreateStreamed("tone", size_t(kRate) * 30, 1, kRate, [&](size_t first) {
    openedAt = first;
    return std::make_unique<ToneStream>(first, &made);
  });
  ASSERT_TRUE(clip && clip->ready());
  const size_t ring = size_t(SdlAudioDevice::kStreamSeconds * kRate);
  const size_t start = size_t((clip->length() - 0.3) * kRate);
  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Open());
    device.StartVoice(1, clip, clip->length() - 0.3, VoiceSettings{.loop = true});
    EXPECT_EQ(openedAt, start) << "opened where the voice starts";
    EXPECT_LE(made, ring) << "only what the ring holds is made";
    const size_t queued = made;
    for (int frame = 0; frame < 40; ++frame) {  // 0.8 s: round the end of the clip
      Wait(0.02);
      device.Update();
    }
    EXPECT_GT(made, queued) << "topped up as it played";
    EXPECT_LT(made, clip->frameCount() / 4);
    EXPECT_TRUE(device.IsVoicePlaying(1)) << "went round the clip's end";
    device.StopVoice(1);
  }
  const Mix m = ReadMix();
  ASSERT_GE(m.first, 0);
  // Sample for sample, centred (1/√2 each side), from the first that is heard.
  size_t k = start;
  while (ToneStream::At(k) == 0) ++k;
  const float centre = std::numbers::sqrt2_v<float> / 2 / 32768;
  long wrong = 0, heard = 0;
  for (long i = m.first; i <= m.last; ++i, ++k, ++heard)
    if (std::fabs(m.left[size_t(i)] - ToneStream::At(k) * centre) > 1e-4f) ++wrong;
  EXPECT_EQ(wrong, 0) << "of " << heard << " frames";
  EXPECT_GT(heard, long(0.6 * kRate)) << "past the clip's end at 0.3 s";

  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Open());
    device.StartVoice(2, clip, clip->length() - 0.3, VoiceSettings{.loop = false});
    for (int frame = 0; frame < 30 && device.IsVoicePlaying(2); ++frame) {
      Wait(0.02);
      device.Update();
    }
    for (int frame = 0; frame < 10; ++frame) {
      Wait(0.02);
      device.Update();
    }
    EXPECT_FALSE(device.IsVoicePlaying(2)) << "ended with its clip";
    device.StopVoice(2);
    EXPECT_EQ(device.voiceCount(), 0u);
  }
  const Mix once = ReadMix();
  EXPECT_NEAR(double(once.last - once.first) / kRate, 0.3, 0.02);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SdlAudioDeviceTest, PlaysTheMixersSourcesAndHoldsInTheBackground) {
  SoundBank bank;
  ASSERT_TRUE(bank.LoadText(
      R"({"sounds": {"zap": {"variants": 2, "layers": [{"wave": "square", "freq": 900, "to": 300, "length": 0.3}]}}})",
      "test"));
  auto device = std::make_unique<SdlAudioDevice>();
  SdlAudioDevice* sdl = device.get();
  ASSERT_TRUE(AudioMixer::Get().SetDevice(std::move(device))) << "the disk SDL audio device did not open";

  auto& source = engine().CreateGameObject("speaker").AddComponent<AudioSource>();
  source.SetClip(bank.Variants("zap")[0]);
  source.Play();
  source.PlayOneShot(bank.Variants("zap")[1], 0.5f);
  RunFrames(2);
  EXPECT_EQ(sdl->voiceCount(), 2u);
  EXPECT_TRUE(sdl->IsVoicePlaying(1));

  app().NotifyPause(true);
  RunFrames(1);
  EXPECT_FALSE(sdl->IsVoicePlaying(1)) << "held while in the background";
  app().NotifyPause(false);
  RunFrames(1);
  EXPECT_TRUE(sdl->IsVoicePlaying(1));
  EXPECT_TRUE(source.isPlaying());

  source.Stop();
  RunSeconds(0.5);  // the one-shot ends by itself
  EXPECT_EQ(sdl->voiceCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// No output to be had: Open says so and fails, and the mixer keeps its silent device.
TEST_F(SdlAudioDeviceTest, NoDriverLeavesTheMixerSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const bool set = AudioMixer::Get().SetDevice(std::make_unique<SdlAudioDevice>());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  EXPECT_FALSE(set);
  EXPECT_STREQ(AudioMixer::Get().device().Name(), "silent");
  EXPECT_TRUE(log.Contains("no sound")) << "the reason is logged";
}

}  // namespace
