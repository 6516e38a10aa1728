#include "scenes/GameStart.h"

#include <memory>
#include <string>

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

void PrepareGame(engine::Engine& e, engine::SoundBank& sounds, std::shared_ptr<const Content> content) {
  const std::string record = GameData::playerDataPath();
  LoadPlayerRecord(record);
  // The long music loops are kept in the data folder, so later starts read them back.
  sounds.Load(ContentLoader::Folder() / "sounds.json", engine::app::DataFolder() / "music");
  CreatePersistentRoot(e, content, &sounds, record);
  PreparePlayerRecord(*content);
  RegisterGameScene(e, content);
}

bool StartGame(engine::Engine& e, engine::SoundBank& sounds) {
  auto content = std::make_shared<Content>();
  if (!ContentLoader::LoadForGame(ContentLoader::Folder(), *content)) return false;
  PrepareGame(e, sounds, content);
  e.LoadScene(SceneReferences::MenuScene);
  return true;
}

}  // namespace Korvel
