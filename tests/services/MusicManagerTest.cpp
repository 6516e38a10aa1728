/*
 * Plays tracks through the static music calls, lets frames or seconds pass so that the fades
 * advance, and compares the current track with two loudness readings: the source's own volume and
 * the gain heard for a named track. A switch fades the old track out for a second and the new one
 * in for another, so the waits sit just before or after those marks. Starting settings are put in
 * place before the managers are made; later changes are announced through events.
 */
#include <gtest/gtest.h>

#include "GameAudioSupport.h"

using namespace Korvel;
using game_audio_test::GameAudioTest;

namespace {

class MusicManagerTest : public GameAudioTest {
 protected:
  // Needs a current track: call it after something has been played.
  const std::string& Track() const { return music->currentMusic()->musicName; }
  float Volume() const { return music->source->volume; }
};

TEST_F(MusicManagerTest, CrossFadeFallsOverOneSecondThenRisesToTheTrackVolume) {
  settings().musicVolume = 0.8f;
  MakeManagers();
  MusicManager::PlayMusic("menu");
  RunFrames(1);
  EXPECT_FLOAT_EQ(Volume(), 0.8f);
  EXPECT_FLOAT_EQ(HeardGain("menu"), 0.8f);

  MusicManager::PlayMusic("game");
  EXPECT_TRUE(music->isInTransition());
  float last = Volume();
  for (int frame = 0; frame < 57; ++frame) {  // the first 0.95 s: "menu" only falls
    RunFrames(1);
    EXPECT_EQ(Track(), "menu");
    EXPECT_LE(Volume(), last);
    last = Volume();
  }
  EXPECT_LT(Volume(), 0.1f);
  // 57 frames at 60 a second make 0.95 s, so this wait ends at 1.05 s, just past the swap, with
  // the new track barely into its rise.
  RunSeconds(0.1);
  EXPECT_EQ(Track(), "game");
  EXPECT_LT(HeardGain("game"), 0.1f);

  MusicManager::PlayMusic("menu");  // during the cross-fade: ignored
  RunSeconds(0.45);
  EXPECT_NEAR(Volume(), 0.2f, 0.03f);  // halfway up to 0.5 × 0.8
  RunSeconds(0.6);
  EXPECT_FALSE(music->isInTransition());
  EXPECT_EQ(Track(), "game");
  EXPECT_FLOAT_EQ(Volume(), 0.4f);
  EXPECT_FLOAT_EQ(HeardGain("game"), 0.4f);
  EXPECT_EQ(HeardGain("menu"), -1) << "the old track's voice ended";
}

TEST_F(MusicManagerTest, StopSilencesButKeepsPlayingSoTheNextTrackCrossFades) {
  MakeManagers();
  MusicManager::PlayMusic("menu");
  MusicManager::StopMusic();
  RunSeconds(1.05);
  EXPECT_FLOAT_EQ(Volume(), 0);
  EXPECT_TRUE(music->source->isPlaying());
  EXPECT_FALSE(MusicManager::IsPlaying());

  MusicManager::PlayMusic("game");
  EXPECT_TRUE(music->isInTransition());
  RunSeconds(0.5);
  EXPECT_EQ(Track(), "menu") << "the fade out from silence still takes its second";
  // 0.5 + 1.55 = 2.05 s covers one second down and one second up.
  RunSeconds(1.55);
  EXPECT_EQ(Track(), "game");
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
  EXPECT_TRUE(MusicManager::IsPlaying());
}

TEST_F(MusicManagerTest, FollowsTheMusicSwitchAndVolume) {
  settings().musicOn = false;
  MakeManagers();
  MusicManager::PlayMusic("game");  // with music off the track still changes, muted
  RunFrames(1);
  EXPECT_EQ(Track(), "game");
  EXPECT_TRUE(music->source->mute);
  EXPECT_FLOAT_EQ(HeardGain("game"), 0);

  settings().musicOn = true;
  AudioSettings::ToggleMusicEvent.Invoke(true);
  AudioSettings::MusicVolumeEvent.Invoke(0.6f);
  RunFrames(1);
  // 0.5 is the track's own volume and 0.6 the one just announced, giving 0.3.
  EXPECT_FLOAT_EQ(HeardGain("game"), 0.5f * 0.6f);
}

TEST_F(MusicManagerTest, SecondManagerRemovesItselfAndUnknownTrackIsLogged) {
  MakeManagers();
  auto& copy = engine().CreateGameObject("copy");
  copy.AddComponent<MusicManager>();
  RunFrames(1);
  EXPECT_EQ(engine().Find("copy"), nullptr);
  EXPECT_EQ(MusicManager::Instance(), music);

  MusicManager::PlayMusic("menu");
  MusicManager::PlayMusic("credits");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no music track named \"credits\""));
  RunFrames(1);
  EXPECT_EQ(Track(), "menu");
  EXPECT_FALSE(music->isInTransition());
}

}  // namespace
