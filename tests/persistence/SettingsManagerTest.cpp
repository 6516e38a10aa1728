// The settings manager: the settings file read when it is created (first-start settings without
// one), the record the music, sound and vibration follow, and the file written back; and the
// settings file in the save dump.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/LogVibrator.h"
#include "engine/services/PlatformServices.h"
#include "persistence/DataSaver_JSON.h"
#include "persistence/SaveFileDump.h"
#include "persistence/SettingsManager.h"
#include "services/AudioSettings.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"

using Korvel::GameSettings;
using Korvel::SettingsManager;

namespace {

class SettingsManagerTest : public EngineTest {
 protected:
  // The same file that `DataSaver_JSON` reaches under the name "GameSettings", so a test can write
  // it by hand or check for it directly.
  std::filesystem::path File() const { return dataDir() / "data" / "GameSettings.txt"; }
  void WriteSettings(const std::string& text) {
    // An output stream does not create missing folders; without this the write would fail silently
    // and the test would run without a file.
    std::filesystem::create_directories(File().parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before the manager is created.
    std::ofstream(File(), std::ios::binary) << text;
  }
  // The persistent root's audio part: the settings manager, then the two audio managers.
  void MakeRoot() {
    auto& root = engine().CreateGameObject("GlobalObjects");
    // Kept inactive while it is put together, so that code run on activation finds both managers
    // with their audio sources already set.
    root.SetActive(false);
    // Comes first because the music and sound managers follow the record that this one fills.
    root.AddComponent<SettingsManager>();
    music = &root.AddComponent<engine::AudioSource>();
    root.AddComponent<Korvel::MusicManager>().source = music;
    effects = &root.AddComponent<engine::AudioSource>();
    root.AddComponent<Korvel::SoundManager>().mainSource = effects;
    root.SetActive(true);
    // One frame lets the managers carry the settings over to their sources before a test looks at
    // them.
    RunFrames(1);
  }
  // Set by `MakeRoot` and null until then. The components belong to the root object, not to the
  // fixture.
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
};

TEST_F(SettingsManagerTest, WithoutAFileTheFirstStartSettingsAreUsedAndWrittenAtTheSave) {
  MakeRoot();
  EXPECT_EQ(SettingsManager::gameSettings, (GameSettings{true, 1, 1, true, true, false}));
  // Compares addresses, not values: the audio code must see the manager's own record, so that a
  // later change to it is followed without copying.
  EXPECT_EQ(&Korvel::AudioSettings::Current(), &SettingsManager::gameSettings);
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(std::filesystem::exists(File())) << "written at the next save only";
  // Changed in memory after the start, so the value read back below must come from the record as
  // it stood at `Save`.
  SettingsManager::gameSettings.musicVolume = 0.5f;
  ASSERT_TRUE(SettingsManager::instance()->Save());
  EXPECT_EQ(Korvel::DataSaver_JSON::LoadData<GameSettings>("GameSettings"),
            std::optional(GameSettings{true, 0.5f, 1, true, true, false}));
}

TEST_F(SettingsManagerTest, AStoredFileIsWhatTheMusicSoundAndVibrationFollow) {
  auto vibrator = std::make_unique<engine::LogVibrator>();
  // Taken before the pointer is moved into the services. The move hands over ownership but leaves
  // the object where it is, so the reference remains usable for counting.
  engine::LogVibrator& motor = *vibrator;
  engine::PlatformServices::Get().SetVibrator(std::move(vibrator));
  // Only some keys: the others are false or 0, and the record is not marked initialized.
  WriteSettings("{ \"musicVolume\": 0.25, \"soundOn\": true, \"vibrationOn\": true }");
  MakeRoot();
  EXPECT_EQ(SettingsManager::gameSettings, (GameSettings{false, 0.25f, 0, false, true, true}));
  // `musicOn` is not in the file and so is false, yet the stored volume is still applied. The
  // effects are the reverse: on, but at volume 0, because `soundVolume` is missing.
  EXPECT_TRUE(music->mute) << "music off";
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  EXPECT_FALSE(effects->mute);
  EXPECT_FLOAT_EQ(effects->volume, 0);
  Korvel::Vibration::Vibrate(50);
  EXPECT_EQ(motor.count(), 1) << "vibration on, from the file";
}

TEST_F(SettingsManagerTest, TheSaveDumpReadsTheSettingsFile) {
  WriteSettings("{\n  \"soundVolume\": 0.5,\n  \"musicOn\": true\n}");
  std::ifstream in(File(), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  nlohmann::ordered_json json;
  std::string error;
  // Two keys in the file, seven in the dump: the bytes are mapped onto a settings record first,
  // which fills in the missing ones and puts them in the record's order.
  ASSERT_TRUE(Korvel::SaveFileDump::FromBytes(bytes, false, json, error)) << error;
  EXPECT_EQ(Korvel::SaveFileDump::ToText(json),
            "{\n  \"$type\": \"Korvel.GameSettings\",\n  \"initialized\": false,\n  \"musicVolume\": 0,\n"
            "  \"soundVolume\": 0.5,\n  \"musicOn\": true,\n  \"soundOn\": false,\n  \"vibrationOn\": false,\n"
            "  \"reducedMotion\": false\n}");
  const std::string broken = "{ \"musicOn\": 3 }";
  // A number where a flag belongs is refused and not taken as true; the message names the key.
  EXPECT_FALSE(Korvel::SaveFileDump::FromBytes({reinterpret_cast<const uint8_t*>(broken.data()), broken.size()}, false,
                                               json, error));
  EXPECT_EQ(error, "\"musicOn\" is not true or false");
}

}  // namespace
