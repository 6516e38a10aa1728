// What the browser shows first: the game, from the player's record of an earlier visit (or a
// fresh one written now, so the storage path a real session uses runs from the first frame).
#include <memory>
#include <string>

#include "app/Commands.h"
#include "core/PlayerData.h"
#include "core/content/ContentLoader.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDemo.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

namespace korvel_app {

namespace {

void LoadOrCreatePlayerRecord() {
  using Korvel::DataSaver_BinaryFormatter;
  using Korvel::PlayerData;
  const std::string path = (engine::app::DataFolder() / "GameData.gd").string();
  if (auto record = DataSaver_BinaryFormatter::LoadData<PlayerData>(path)) {
    PlayerData::current = *record;
    engine::log::Info("player record read from ", path, " (", record->credits, " credits)");
    return;
  }
  PlayerData::current = PlayerData{};
  if (DataSaver_BinaryFormatter::SaveData(PlayerData::current, path))
    engine::log::Info("new player record written to ", path);
}

}  // namespace

void SetUpPlay(engine::App& app) {
  engine::Engine& e = app.engine();
  auto content = std::make_shared<Korvel::Content>();
  if (!Korvel::ContentLoader::LoadForGame(Korvel::ContentLoader::Folder(), *content)) {
    // The problems are in the log; the showcase at least shows the page works.
    engine::RegisterRenderDemoScenes(e);
    e.LoadScene("RenderShowcase");
    return;
  }
  LoadOrCreatePlayerRecord();
  // Synthesised once; the music loops are kept in the data folder for later visits.
  static engine::SoundBank sounds;
  sounds.Load(Korvel::ContentLoader::Folder() / "sounds.json", engine::app::DataFolder() / "music");
  Korvel::CreatePersistentRoot(e, content, &sounds);
  Korvel::PreparePlayerRecord(*content);
  Korvel::RegisterGameScene(e, content);
  std::string error;
  if (!Korvel::StartMission(e, *content, 0, error)) engine::log::Error("the first mission cannot start: ", error);
}

}  // namespace korvel_app
