/*
 * Assembles the one tree of managers the game runs on, fills it from the content, and starts
 * missions and expeditions. CreatePersistentRoot comes first, since the other functions find the
 * managers through their instances and skip or refuse what is absent. LoadPlayerRecords then reads
 * the player's records, for which the data manager gets its catalogs from CatalogsOfManagers.
 * StartMission and StartExpedition leave the player's choice in class-wide state, reset the
 * progress and load the game scene.
 */
#include "scenes/PersistentRoot.h"

#include "core/GlobalData.h"
#include "core/GlobalObjects.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "economy/AchievementManager.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/LocalUsageStatistics.h"
#include "engine/services/PlatformServices.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionManager.h"
#include "expedition/ExpeditionProgress.h"
#include "flow/GameModeController.h"
#include "flow/LoadingScreen.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "obstacles/Asteroid.h"
#include "obstacles/AsteroidCollision.h"
#include "persistence/DataManager.h"
#include "persistence/GameData.h"
#include "persistence/SettingsManager.h"
#include "scenes/AdvertScreens.h"
#include "scenes/ConnectionNotice.h"
#include "scenes/UsageStatisticsAssembly.h"
#include "services/AudioCatalog.h"
#include "services/NotificationManager.h"

namespace Korvel {

namespace {
// The mission controller raises these once it has booked the run's rewards into the records;
// saving then keeps them when the window or the page is simply closed.
void SaveWhenRunsEnd(DataManager& data) {
  // A run ends in one of these three ways, and each saves everything whatever the event's
  // arguments say. The events are class-wide and the handlers hold a reference to `data`, so the
  // subscriptions must not outlive it.
  GameController::OnLevelCompleted.Subscribe(&data, [&data](const std::string&, float, int) { data.SaveData(); });
  GameController::OnLevelFailed.Subscribe(&data, [&data](const std::string&, int) { data.SaveData(); });
  GameController::OnLevelQuit.Subscribe(&data, [&data](const std::string&, int) { data.SaveData(); });
}

// What each achievement listens to, by id: the mission controller's and the asteroids'
// class-wide events, and the mission being played for the tenth-mission achievement.
void ConnectAchievementEvents(AchievementManager& achievements) {
  // The position in the list is the achievement's id, so an entry put in the middle would shift
  // those after it. The last event appears three times to keep one entry for each id from 7 to 9.
  achievements.achievementEvents = {
      &GameController::CompleteLevelWithNoDamageEvent,         // 0: a victory untouched
      &GameController::CompleteLevelWithFullDamageEvent,       // 1: the last wave with the hull at zero
      &AsteroidCollision::AsteroidKilledByOtherAsteroidEvent,  // 2
      &Asteroid::DestroyedByEnergyParticleEvent,               // 3
      &Asteroid::DestroyedByElectricCloudEvent,                // 4
      &Asteroid::DestoyedByCrystalEvent,                       // 5
      &GameController::CompleteLevelWithoutCheckpointEvent,    // 6: with levelID 9
      &GameController::CompleteLevelEvent,                     // 7 to 9: the star counts
      &GameController::CompleteLevelEvent,
      &GameController::CompleteLevelEvent,
  };
  // A function rather than a value, so the mission is looked up when asked for. Ids count from 0,
  // which makes the tenth mission 9 and leaves -1 free for no mission.
  achievements.currentLevelID = [] { return LevelManager::currentLevel ? LevelManager::currentLevel->levelID : -1; };
}

// The local usage statistics answer the data-privacy page from the game's settings; a real
// service installed by a backend knows its own page.
void GivePrivacyPage(const std::string& address) {
  // The pointer form of the cast gives null for another kind of service, and the address is then
  // simply not passed on.
  if (auto* local = dynamic_cast<engine::LocalUsageStatistics*>(&engine::PlatformServices::Get().usageStatistics()))
    local->SetPersonalDataAddress(address);
}
}  // namespace

engine::Template PersistentRootTemplate(std::shared_ptr<const Content> content, const engine::SoundBank* sounds) {
  // Every manager's authored fields are set here, before the tree awakes (a component added to a
  // live object awakes at once).
  return {"GlobalObjects", [content, sounds](engine::GameObject& go) {
            go.SetName("GlobalObjects");
            go.AddComponent<GlobalObjects>();
            auto& global = go.AddComponent<GlobalData>();
            global.gameData = content->gamePData;
            global.corporationsData = content->corporationsData;
            global.contractsData = content->contractsData;
            global.obstaclesData = content->obstaclesData;
            global.onBeforeSaveData = &GameData::OnBeforeSaveData;  // the session stamp before every save
            auto& levels = go.AddComponent<LevelManager>();
            // Copies the catalog in its order. StartMission takes a level id as an index into the
            // content's list, so the order there matters.
            levels.levelDatas.assign(content->levelDatas.begin(), content->levelDatas.end());
            auto& achievements = go.AddComponent<AchievementManager>();
            achievements.achievementDatas.assign(content->achievementDatas.begin(), content->achievementDatas.end());
            ConnectAchievementEvents(achievements);
            go.AddComponent<ExpeditionManager>().expeditionDatas.assign(content->expeditionDatas.begin(),
                                                                        content->expeditionDatas.end());
            go.AddComponent<ShopDataManager>().turretSkinDatas.assign(content->turretSkinDatas.begin(),
                                                                      content->turretSkinDatas.end());
            go.AddComponent<ShopManager>();
            auto& data = go.AddComponent<DataManager>();
            // Handed over as a function, so the catalogs are gathered when the data manager asks,
            // not here, where the tree is still being built.
            data.catalogs = &CatalogsOfManagers;
            SaveWhenRunsEnd(data);
            go.AddComponent<SettingsManager>();
            GivePrivacyPage(content->gamePData->dataPrivacyPage);
            // Without a sound bank the root is built with no audio managers.
            if (sounds) AddAudioManagers(go, *sounds);
            AddSceneLoading(go);
            AddAdverts(go, content->gamePData->googlePlayStoreId, content->gamePData->advertTestMode);
            AddUsageStatistics(go);
            AddConnectionWatch(go);
            auto& notifications = go.AddComponent<NotificationManager>();
            // Looks the manager up at each call instead of keeping a pointer, and answers false
            // while there is none.
            notifications.hasPlayerUncompletedMission = [] {
              const LevelManager* catalog = LevelManager::Instance();
              return catalog && catalog->HasPlayerUncompletedMission();
            };
            notifications.hasPlayerNotStartedExpeditionAvailable = [] {
              const ExpeditionManager* expeditions = ExpeditionManager::Instance();
              return expeditions && expeditions->HasPlayerNotStartedExpeditionAvailable();
            };
          }};
}

// The progress objects are made apart from the root's tree, so each can be present or absent on
// its own.
engine::Template LevelProgressTemplate() {
  return {"LevelProgress", [](engine::GameObject& go) { go.AddComponent<LevelProgress>(); }};
}

engine::Template ExpeditionProgressTemplate() {
  return {"ExpeditionProgress", [](engine::GameObject& go) { go.AddComponent<ExpeditionProgress>(); }};
}

engine::GameObject& CreatePersistentRoot(engine::Engine& engine, std::shared_ptr<const Content> content,
                                         const engine::SoundBank* sounds) {
  // A second call returns the root already there and ignores the content and sounds it was given.
  if (GlobalObjects* existing = GlobalObjects::Instance()) return existing->gameObject();
  engine::GameObject* made = engine.Instantiate(PersistentRootTemplate(std::move(content), sounds));
  // A progress object that exists already is kept, together with the progress in it.
  if (!LevelProgress::instance()) engine.Instantiate(LevelProgressTemplate());
  if (!ExpeditionProgress::instance()) engine.Instantiate(ExpeditionProgressTemplate());
  return *made;
}

// Collects what the records need to know of the catalogs. A manager that is absent leaves its
// fields at their defaults, so a call before the root exists yields catalogs with nothing filled
// in.
RecordCatalogs CatalogsOfManagers() {
  RecordCatalogs catalogs;
  if (const LevelManager* levels = LevelManager::Instance()) catalogs.levelDatas = levels->levelDatas;
  if (const AchievementManager* achievements = AchievementManager::Instance())
    catalogs.achievementCount = achievements->AchievementDic().size();
  if (ExpeditionManager* expeditions = ExpeditionManager::Instance()) {
    catalogs.expeditionCount = expeditions->expeditionDatas.size();
    // Holds a plain pointer to the manager, so the returned catalogs should be used while it lives
    // and not stored beyond that.
    catalogs.loadExpeditionContractsTime = [expeditions] { expeditions->LoadExpeditionContractsTime(); };
  }
  if (const GlobalData* global = GlobalData::Instance()) {
    catalogs.corporationCount = global->CorporationsDataDic().size();
    catalogs.playerDataVersion = global->GameData().playerDataVersion;
  }
  if (const ShopDataManager* shop = ShopDataManager::Instance())
    for (const auto& skin : shop->TurretSkinDatas()) catalogs.turretSkinIds.push_back(skin->id);
  return catalogs;
}

void LoadPlayerRecords() {
  if (DataManager* data = DataManager::instance()) data->LoadData();
  // Comes after the load so that the achievements start from the loaded records and not from the
  // state before them.
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Init();
}

// Works from the managers' catalogs, so the persistent root has to exist before this is called.
void PreparePlayerRecord(const Content&) { GameData::LoadFresh(CatalogsOfManagers()); }

// Checks the id before touching anything: on false only `error` has changed, on true `error` is
// left as it was. Ids count from 0 but the message counts from 1, so with 12 missions id 12 is
// reported as mission 13.
bool StartMission(engine::Engine& engine, const Content& content, int levelID, std::string& error) {
  if (levelID < 0 || size_t(levelID) >= content.levelDatas.size()) {
    error = "there is no mission " + std::to_string(levelID + 1) + " (the catalog has missions 1 to " +
            std::to_string(content.levelDatas.size()) + ")";
    return false;
  }
  // LoadScene is given only the scene's name, so the mission, the mode and the cleared progress
  // must be in place before it.
  LevelManager::currentLevel = content.levelDatas[size_t(levelID)];
  GameModeController::currentGameMode = GameMode::Mission;
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  engine.LoadScene(SceneReferences::GameScene);
  return true;
}

bool StartExpedition(engine::Engine& engine, const Content& content, int id, std::string& error) {
  ExpeditionManager* manager = ExpeditionManager::Instance();
  // A missing manager is refused with the same message as an id out of range, because the contract
  // below comes from the manager.
  if (!manager || id < 0 || size_t(id) >= content.expeditionDatas.size()) {
    error = "there is no expedition " + std::to_string(id + 1) + " (the catalog has expeditions 1 to " +
            std::to_string(content.expeditionDatas.size()) + ")";
    return false;
  }
  ExpeditionManager::SelectExepedition(id);
  ExpeditionManager::SelectContract(manager->ContractOf(id));
  // Missions and expeditions load the same scene; this mode is what tells them apart.
  GameModeController::currentGameMode = GameMode::Expedition;
  if (ExpeditionProgress* progress = ExpeditionProgress::instance()) progress->ResetProgress();
  // The contract's progress is reset through the class itself, so unlike the expedition's it needs
  // no instance check.
  ContractProgress::ResetProgress();
  engine.LoadScene(SceneReferences::GameScene);
  return true;
}

}  // namespace Korvel
