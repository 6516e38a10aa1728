#include "scenes/GameStart.h"

#include <memory>
#include <string>

#include "core/SceneReferences.h"
#include "core/content/ContentLoader.h"
#include "engine/app/DataFolder.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Engine.h"
#include "scenes/LauncherScene.h"
#include "scenes/PersistentRoot.h"

namespace Korvel {

namespace {
void LoadSounds(engine::SoundBank& sounds) {
  // The long music loops are kept in the data folder, so later starts read them back.
  sounds.Load(ContentLoader::Folder() / "sounds.json", engine::app::DataFolder() / "music");
}
}  // namespace

bool StartGame(engine::Engine& e, const GameStartSettings& settings) {
  auto content = std::make_shared<Content>();
  if (!ContentLoader::LoadForGame(ContentLoader::Folder(), *content)) return false;
  if (settings.sounds) LoadSounds(*settings.sounds);
  RegisterGameScenes(e, content, {.gated = settings.gated, .sounds = settings.sounds, .visuals = settings.visuals});
  e.LoadScene(SceneReferences::LauncherScene);
  return true;
}

void PrepareGame(engine::Engine& e, engine::SoundBank& sounds, std::shared_ptr<const Content> content) {
  LoadSounds(sounds);
  CreatePersistentRoot(e, content, &sounds);
  LoadPlayerRecords();
  RegisterGameScenes(e, content, {.sounds = &sounds});
}

}  // namespace Korvel
