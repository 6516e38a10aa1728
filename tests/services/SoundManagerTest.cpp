/*
 * Checks the sound calls by what reaches the audio device and by the state of the sources they
 * use. One-shots go through the manager's main source and show up as new voices, while looping
 * sounds are first launched, which yields a handle, and then played or stopped through that
 * handle. Sounds with a duration run on a source the caller supplies. Voices are read after frames
 * have run, since that is when requests reach the device.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameAudioSupport.h"

using namespace Korvel;
using game_audio_test::GameAudioTest;

namespace {

class SoundManagerTest : public GameAudioTest {};

TEST_F(SoundManagerTest, OneShotsFollowTheSoundVolumeAndSwitch) {
  settings().soundVolume = 0.5f;
  MakeManagers();
  // Discards the voices started so far, so the next call returns only those begun by this test.
  NewVoices();
  SoundManager::PlaySound("victory");
  SoundManager::PlayMultiSound("rock_break");        // the variants' default volume 0.6
  SoundManager::PlayMultiSound("rock_break", 0.3f);  // the caller's volume instead
  RunFrames(1);
  auto heard = NewVoices();
  ASSERT_EQ(heard.size(), 3u);
  // The main source's volume is the sound volume and each one-shot's scale carries it again.
  EXPECT_FLOAT_EQ(heard[0].gain, 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(heard[1].gain, 0.5f * 0.6f * 0.5f);
  EXPECT_FLOAT_EQ(heard[2].gain, 0.5f * 0.3f * 0.5f);
  EXPECT_EQ(SoundManager::PlayCount("rock_break"), 2);

  AudioSettings::ToggleSoundEvent.Invoke(false);
  SoundManager::PlaySound("victory");
  RunFrames(1);
  heard = NewVoices();
  // Switching sound off does not keep a one-shot from starting: its voice exists, with gain 0.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0].gain, 0);
}

TEST_F(SoundManagerTest, SoundsPlayedAtAPlaceArePannedByWhereTheyAreOnTheField) {
  MakeManagers();
  NewVoices();
  sound->panHalfWidth = 6;
  sound->panAmount = 0.8f;
  // Pan is x over the half width, held within -1 to 1, times the amount: -3 / 6 × 0.8 = -0.4, and
  // 40 / 6 is held at 1, giving 0.8.
  struct Case {
    float x, pan;
  } cases[] = {{0, 0}, {-3, -0.4f}, {6, 0.8f}, {40, 0.8f} /* beyond the edge: fully to one side */};
  for (const Case& c : cases) SoundManager::PlayMultiSoundAt("rock_break", engine::Vec3(c.x, 0, 20));
  SoundManager::PlayMultiSoundAt("rock_break", 0.3f, engine::Vec3(-6, 0, 0));
  SoundManager::PlayMultiSound("rock_break");
  RunFrames(1);
  const auto heard = NewVoices();
  ASSERT_EQ(heard.size(), 6u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(heard[i].pan, cases[i].pan) << "at x " << cases[i].x;
    EXPECT_FLOAT_EQ(heard[i].gain, heard[0].gain) << "panning keeps the loudness";
  }
  EXPECT_FLOAT_EQ(heard[4].pan, -0.8f);
  // heard[0] used the variants' default 0.6, so the caller's 0.3 gives half its gain.
  EXPECT_FLOAT_EQ(heard[4].gain, heard[0].gain * 0.3f / 0.6f) << "the caller's volume, as without a place";
  EXPECT_FLOAT_EQ(heard[5].pan, 0) << "no place: centred";
}

TEST_F(SoundManagerTest, VariantsAreDrawnAcrossTheWholeSet) {
  MakeManagers();
  NewVoices();
  // If the three variants are drawn evenly, 60 draws miss one of them less than once in ten
  // billion runs.
  for (int i = 0; i < 60; ++i) SoundManager::PlayMultiSound("rock_break");
  RunFrames(1);
  std::set<std::string> clips;
  for (auto& v : NewVoices()) clips.insert(v.clip);
  EXPECT_EQ(clips, (std::set<std::string>{"rock_break 1", "rock_break 2", "rock_break 3"}));
}

TEST_F(SoundManagerTest, UnknownNamesAreLoggedAndPlayNothing) {
  MakeManagers();
  NewVoices();
  SoundManager::PlaySound("rock_break");  // only authored with variants
  SoundManager::PlayMultiSound("laser_shot");
  // An unknown name still yields a handle, but one without a source; playing it, and stopping a
  // null handle, must go by without a voice starting.
  auto looping = SoundManager::LaunchSoundLooping("siren", false, 1);
  SoundManager::PlaySoundLooping(looping, "siren", false, 1);
  SoundManager::StopSoundLooping(nullptr, 0.5f);
  RunFrames(1);
  EXPECT_TRUE(NewVoices().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sound named \"rock_break\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sound with variants named \"laser_shot\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sound named \"siren\""));
  ASSERT_TRUE(looping);
  EXPECT_FALSE(looping->Source);
}

TEST_F(SoundManagerTest, WarningLaunchedWhileSoundIsOffStaysSilentUntilSoundComesOn) {
  settings().soundOn = false;
  settings().soundVolume = 0.5f;
  MakeManagers();
  auto warning = SoundManager::LaunchSoundLooping("warning_health_low", true, 0.8f);
  SoundManager::PlaySoundLooping(warning, "warning_health_low", true, 0.8f);
  RunSeconds(1.5);  // past the clip's end: it loops
  ASSERT_TRUE(warning->IsPlaying());
  EXPECT_TRUE(warning->Source->loop);
  EXPECT_FLOAT_EQ(HeardGain(warning->Source->clip()->name()), 0);

  settings().soundOn = true;
  // The setting is stored first and then announced; the loop's own 0.8 × the sound volume 0.5
  // gives the 0.4 heard.
  AudioSettings::ToggleSoundEvent.Invoke(true);
  RunFrames(1);
  EXPECT_FLOAT_EQ(HeardGain(warning->Source->clip()->name()), 0.4f);
  AudioSettings::SoundVolumeEvent.Invoke(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(HeardGain(warning->Source->clip()->name()), 0.8f) << "its own volume × the new sound volume";
}

TEST_F(SoundManagerTest, LoopingVariantChangesOnlyNearTheClipsEnd) {
  MakeManagers();
  auto warning = SoundManager::LaunchSoundLooping("warning_health_low", true, 1);
  SoundManager::PlaySoundLooping(warning, "warning_health_low", true, 1);
  std::set<std::string> used{warning->Source->clip()->name()};
  for (int round = 0; round < 12; ++round) {
    // Early in the clip: kept, whatever the draw.
    const std::string before = warning->Source->clip()->name();
    RunSeconds(0.3);
    SoundManager::PlaySoundLooping(warning, "warning_health_low", true, 1);
    EXPECT_EQ(warning->Source->clip()->name(), before);
    // Within 0.2 s of its end: a new draw, playing from its start.
    while (warning->Source->time() < 0.85) RunFrames(1);
    SoundManager::PlaySoundLooping(warning, "warning_health_low", true, 1);
    EXPECT_TRUE(warning->IsPlaying());
    // The draw may pick the same clip again, so the restart is checked only when the clip changed.
    if (warning->Source->clip()->name() != before) {
      EXPECT_EQ(warning->Source->time(), 0);
    }
    used.insert(warning->Source->clip()->name());
    RunSeconds(0.1);
  }
  // The clip in use at the start counts too; the twelve draws have to bring up the other one at
  // least once.
  EXPECT_EQ(used, (std::set<std::string>{"warning 1", "warning 2"}));
}

TEST_F(SoundManagerTest, LoopingStopFadesOutOrIsCutShortByAnotherLoopStarting) {
  MakeManagers();
  auto a = SoundManager::LaunchSoundLooping("warning_health_low", true, 1);
  auto b = SoundManager::LaunchSoundLooping("feedback", false, 1);
  SoundManager::PlaySoundLooping(a, "warning_health_low", true, 1);
  RunFrames(2);

  SoundManager::StopSoundLooping(a, 0.5f);
  RunSeconds(0.55);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FLOAT_EQ(a->Source->volume, 0);

  SoundManager::PlaySoundLooping(a, "warning_health_low", true, 1);
  RunFrames(1);
  SoundManager::StopSoundLooping(a, 0.5f);
  // Half of the 0.5 s fade, leaving the volume near 0.5; one more frame of fading takes about 0.03
  // off, hence the 0.47 below.
  RunSeconds(0.25);
  SoundManager::PlaySoundLooping(b, "feedback", false, 1);  // a stopped source starts: the shared flag
  RunSeconds(1);
  EXPECT_TRUE(a->IsPlaying()) << "the fade ended where it was";
  EXPECT_NEAR(a->Source->volume, 0.47f, 0.05f);
}

TEST_F(SoundManagerTest, LoopingWithDurationStopsAfterItsGameTime) {
  MakeManagers();
  auto feedback = SoundManager::LaunchSoundLooping("feedback", false, 1);
  SoundManager::PlaySoundLooping(feedback, "feedback", 1.0f, false, 1);
  // One second of game time now takes two seconds of running, so the loop is still on at 1.9 s and
  // over at 2.1 s.
  engine().time().timeScale = 0.5f;
  RunSeconds(1.9);
  EXPECT_TRUE(feedback->IsPlaying()) << "game time runs at half speed";
  RunSeconds(0.2);
  EXPECT_FALSE(feedback->IsPlaying());
}

TEST_F(SoundManagerTest, SoundWithDurationFadesOnTheCallersSourceAndTakesTheSwitch) {
  settings().soundOn = false;
  MakeManagers();
  auto& beam = engine().CreateGameObject("beam").AddComponent<engine::AudioSource>();
  beam.loop = true;
  // Full volume for 1 s, then a fade of 0.25 s: the beam is still at full volume at 0.9 s and
  // stopped at 1.35 s, past the 1.25 s total.
  SoundManager::PlaySoundWithDuration("laser_beam", &beam, 1, 0.25f);
  EXPECT_TRUE(beam.mute) << "sound is off";

  // A looping sound starting meanwhile sets the shared flag; the beam's fade is its own.
  auto other = SoundManager::LaunchSoundLooping("feedback", false, 1);
  SoundManager::PlaySoundLooping(other, "feedback", false, 1);
  RunSeconds(0.9);
  EXPECT_TRUE(beam.isPlaying());
  EXPECT_FLOAT_EQ(beam.volume, 1);
  RunSeconds(0.45);
  EXPECT_FALSE(beam.isPlaying());

  // Fired again while a fade is pending: the new play gets its full duration.
  settings().soundOn = true;
  SoundManager::PlaySoundWithDuration("laser_beam", &beam, 1, 0.25f);
  RunSeconds(0.9);
  SoundManager::PlaySoundWithDuration("laser_beam", &beam, 1, 0.25f);
  // No event announced the switch, so the new play itself read the setting and lifted the mute.
  EXPECT_FALSE(beam.mute);
  // Ends 1.4 s after the first play, which would be over by then; the second is 0.5 s old and
  // holds full volume.
  RunSeconds(0.5);
  EXPECT_TRUE(beam.isPlaying());
  EXPECT_FLOAT_EQ(beam.volume, 1);
  RunSeconds(0.9);
  EXPECT_FALSE(beam.isPlaying());
}

TEST_F(SoundManagerTest, LoopingSourcesDieWithTheirSceneAndSettingsSkipThem) {
  MakeManagers();
  auto warning = SoundManager::LaunchSoundLooping("warning_health_low", true, 1);
  SoundManager::PlaySoundLooping(warning, "warning_health_low", true, 1);
  // The handle outlives the scene but its source does not, while the manager goes on across the
  // load. Settings events and calls on the old handle must therefore skip the missing source.
  ASSERT_TRUE(engine().LoadScene("Other"));
  RunFrames(2);
  EXPECT_FALSE(warning->Source);
  AudioSettings::ToggleSoundEvent.Invoke(false);
  AudioSettings::SoundVolumeEvent.Invoke(0.2f);
  SoundManager::PlaySoundLooping(warning, "warning_health_low", true, 1);
  SoundManager::StopSoundLooping(warning, 0.5f);
  RunFrames(2);
  EXPECT_TRUE(sound->mainSource->mute);
  EXPECT_FLOAT_EQ(sound->mainSource->volume, 0.2f);
  SoundManager::LaunchSoundLooping("feedback", false, 1);
  EXPECT_EQ(sound->loopingSourceCount(), 1u) << "the dead registration was dropped";
}

}  // namespace
