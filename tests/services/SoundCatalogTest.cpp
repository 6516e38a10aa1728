/*
 * Loads the real content/sounds.json into a sound bank, builds the audio managers from it on a
 * headless engine, then requests sounds and music by name and checks what plays and that no error
 * was logged.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/synth/SoundBank.h"
#include "services/AudioCatalog.h"

using namespace Korvel;

namespace {

class SoundCatalogTest : public EngineTest {};

// Every sound and track the game asks for by name must be in the synthesised catalog, in the
// table the game asks it from.
TEST_F(SoundCatalogTest, EveryNameTheGamePlaysIsAuthored) {
  engine::SoundBank bank;
  ASSERT_TRUE(bank.Load(std::filesystem::path(KORVEL_SOURCE_DIR) / "content" / "sounds.json"));
  auto& root = engine().CreateGameObject("Global Objects");
  // Inactive until AddAudioManagers has filled it, so the managers do not start half built.
  root.SetActive(false);
  AddAudioManagers(root, bank);
  root.SetActive(true);
  RunFrames(1);

  for (const char* name : {"touch_small", "touch_medium", "touch_big", "touch_confirm", "open_panel", "close_panel",
                           "victory", "defeat", "player_damage", "missile_launch", "full_cannon_power"})
    SoundManager::PlaySound(name);
  for (const char* name :
       {"warning_health_low", "laser_shot", "rock_break", "crystal_break", "electric_cloud", "fire_explosion"})
    SoundManager::PlayMultiSound(name);
  auto& beam = engine().CreateGameObject("beam").AddComponent<engine::AudioSource>();
  SoundManager::PlaySoundWithDuration("laser_beam", &beam, 1, 0.25f);
  auto feedback = SoundManager::LaunchSoundLooping("feedback", false, 1);
  SoundManager::PlaySoundLooping(feedback, "feedback", 1.0f, false, 1);
  MusicManager::PlayMusic("menu");
  RunFrames(1);
  // 11 single names plus 6 multi-sound names make 17; the beam and the looping feedback are
  // checked separately below. A name added to either list raises this number.
  EXPECT_EQ(SoundManager::Instance()->mainSource->oneShotCount(), 17u);
  EXPECT_TRUE(beam.isPlaying());
  EXPECT_TRUE(feedback->IsPlaying());
  MusicManager::PlayMusic("game");
  RunSeconds(2.1);

  // Covers the music requests too, which the one-shot count leaves out.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(MusicManager::Instance()->currentMusic()->musicName, "game");
}

}  // namespace
