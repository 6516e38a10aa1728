// What the window backends show first.
//
// Until the game's own scenes are wired to the launcher, the browser shows the renderer's
// showcase; the player's record is read (or, on a first visit, written) so that the storage
// path a real session uses — the data folder, its sync to the browser's storage — runs from
// the first frame.
#include <string>

#include "app/Commands.h"
#include "core/PlayerData.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDemo.h"
#include "persistence/DataSaver_BinaryFormatter.h"

namespace korvel_app {

namespace {

void LoadOrCreatePlayerRecord() {
  using Korvel::DataSaver_BinaryFormatter;
  using Korvel::PlayerData;
  const std::string path = (engine::app::DataFolder() / "GameData.gd").string();
  if (auto record = DataSaver_BinaryFormatter::LoadData<PlayerData>(path)) {
    engine::log::Info("player record read from ", path, " (", record->credits, " credits)");
    return;
  }
  if (DataSaver_BinaryFormatter::SaveData(PlayerData{}, path)) engine::log::Info("new player record written to ", path);
}

}  // namespace

void SetUpPlay(engine::App& app) {
  LoadOrCreatePlayerRecord();
  engine::RegisterRenderDemoScenes(app.engine());
  app.engine().LoadScene("RenderShowcase");
}

}  // namespace korvel_app
