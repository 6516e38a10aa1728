#include "scenes/PersistentRoot.h"

#include "core/GlobalData.h"
#include "core/GlobalObjects.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "flow/GameModeController.h"
#include "flow/LoadingScreen.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "persistence/GameData.h"
#include "scenes/PlayerRecordFile.h"
#include "services/AudioCatalog.h"

namespace Korvel {

engine::GameObject& CreatePersistentRoot(engine::Engine& engine, std::shared_ptr<const Content> content,
                                         const engine::SoundBank* sounds, const std::string& recordPath) {
  if (GlobalObjects* existing = GlobalObjects::Instance()) return existing->gameObject();
  // Built from a template so that every manager's authored fields are in place before the tree
  // awakes (a component added to a live object awakes at once).
  const engine::Template root{"GlobalObjects", [content, sounds, recordPath](engine::GameObject& go) {
                                go.SetName("GlobalObjects");
                                go.AddComponent<GlobalObjects>();
                                auto& global = go.AddComponent<GlobalData>();
                                global.gameData = content->gamePData;
                                global.corporationsData = content->corporationsData;
                                global.contractsData = content->contractsData;
                                global.obstaclesData = content->obstaclesData;
                                global.onBeforeSaveData = &GameData::OnBeforeSaveData;
                                auto& levels = go.AddComponent<LevelManager>();
                                levels.levelDatas.assign(content->levelDatas.begin(), content->levelDatas.end());
                                if (sounds) AddAudioManagers(go, *sounds);
                                AddSceneLoading(go);
                                go.AddComponent<PlayerRecordSaver>().path = recordPath;
                              }};
  engine::GameObject* made = engine.Instantiate(root);
  // The mission's progress keeper lives on an object of its own, which marks itself to survive
  // scene changes (as the launcher creates it once the records are loaded).
  if (!LevelProgress::instance()) engine.CreateGameObject("LevelProgress").AddComponent<LevelProgress>();
  return *made;
}

void PreparePlayerRecord(const Content& content) {
  auto& entries = PlayerData::current.levelDatas;
  while (entries.size() < content.levelDatas.size()) entries.push_back(PlayerData::PlayerLevelData{});
  if (!entries.empty()) entries[0].unlocked = true;
  if (LevelManager* levels = LevelManager::Instance()) levels->UpdateData();
}

bool StartMission(engine::Engine& engine, const Content& content, int levelID, std::string& error) {
  if (levelID < 0 || size_t(levelID) >= content.levelDatas.size()) {
    error = "there is no mission " + std::to_string(levelID + 1) + " (the catalog has missions 1 to " +
            std::to_string(content.levelDatas.size()) + ")";
    return false;
  }
  LevelManager::currentLevel = content.levelDatas[size_t(levelID)];
  GameModeController::currentGameMode = GameMode::Mission;
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  engine.LoadScene(SceneReferences::GameScene);
  return true;
}

}  // namespace Korvel
