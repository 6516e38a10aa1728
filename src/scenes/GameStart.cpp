#include "scenes/GameStart.h"

#include <memory>
#include <string>
#include <vector>

#include "core/SceneReferences.h"
#include "core/content/ContentLoader.h"
#include "engine/app/DataFolder.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Engine.h"
#include "persistence/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"
#include "scenes/PlayerRecordFile.h"

namespace Korvel {

namespace {

// What a scene plays first: its buttons' clicks and panels, its music, and in play the shots
// and the hits. The rest of the sounds follow.
std::vector<std::string> FirstSounds(const std::string& scene) {
  std::vector<std::string> names = {"touch_small", "touch_medium", "touch_big", "touch_confirm", "open_panel", "close_panel"};
  if (scene == SceneReferences::GameScene) {
    names.insert(names.end(), {"laser_shot", "laser_impact", "rock_break", "crystal_break", "game"});
  } else {
    names.push_back("menu");
  }
  return names;
}

}  // namespace

void PrepareGame(engine::Engine& e, engine::SoundBank& sounds, std::shared_ptr<const Content> content,
                 const char* firstScene) {
  const std::string record = GameData::playerDataPath();
  LoadPlayerRecord(record);
  // The long music loops are kept in the data folder, so later starts read them back.
  sounds.Load(ContentLoader::Folder() / "sounds.json", engine::app::DataFolder() / "music",
              engine::SoundBank::Making::Later);
  sounds.Prefer(FirstSounds(firstScene));
  CreatePersistentRoot(e, content, &sounds, record);
  PreparePlayerRecord(*content);
  RegisterGameScene(e, content);
}

bool StartGame(engine::Engine& e, engine::SoundBank& sounds) {
  auto content = std::make_shared<Content>();
  if (!ContentLoader::LoadForGame(ContentLoader::Folder(), *content)) return false;
  PrepareGame(e, sounds, content, SceneReferences::MenuScene);
  e.LoadScene(SceneReferences::MenuScene);
  return true;
}

}  // namespace Korvel
