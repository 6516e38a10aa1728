#include "scenes/GameStart.h"

#include <memory>
#include <string>
#include <vector>

#include "core/SceneReferences.h"
#include "core/content/ContentLoader.h"
#include "engine/app/DataFolder.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Engine.h"
#include "scenes/LauncherScene.h"
#include "scenes/PersistentRoot.h"

namespace Korvel {

namespace {

// What a scene plays first: its buttons' clicks and panels, its music, and in play the shots
// and the hits. The rest of the sounds follow.
std::vector<std::string> FirstSounds(const std::string& scene) {
  std::vector<std::string> names = {"touch_small",   "touch_medium", "touch_big",
                                    "touch_confirm", "open_panel",   "close_panel"};
  if (scene == SceneReferences::GameScene) {
    names.insert(names.end(), {"laser_shot", "laser_impact", "rock_break", "crystal_break", "game"});
  } else {
    names.push_back("menu");
  }
  return names;
}

void LoadSounds(engine::SoundBank& sounds, const std::vector<std::string>& first) {
  sounds.Load(ContentLoader::Folder() / "sounds.json", engine::SoundBank::Making::Later);
  // The music is made as it plays now; the whole tracks earlier starts kept are not needed.
  engine::SoundBank::RemoveOldMusicCache(engine::app::DataFolder() / "music");
  sounds.Prefer(first);
}

}  // namespace

bool StartGame(engine::Engine& e, const GameStartSettings& settings, std::shared_ptr<const Content>* loaded) {
  auto content = std::make_shared<Content>();
  if (!ContentLoader::LoadForGame(ContentLoader::Folder(), *content)) return false;
  if (loaded) *loaded = content;
  if (settings.sounds) {
    // The launcher leads to the menu, or on the very first start into mission 1: both scenes'
    // first sounds come first.
    std::vector<std::string> first = FirstSounds(SceneReferences::GameScene);
    first.push_back("menu");
    LoadSounds(*settings.sounds, first);
  }
  RegisterGameScenes(e, content, {.gated = settings.gated, .sounds = settings.sounds, .visuals = settings.visuals});
  e.LoadScene(SceneReferences::LauncherScene);
  return true;
}

void PrepareGame(engine::Engine& e, engine::SoundBank& sounds, std::shared_ptr<const Content> content,
                 const char* firstScene) {
  LoadSounds(sounds, FirstSounds(firstScene));
  CreatePersistentRoot(e, content, &sounds);
  LoadPlayerRecords();
  RegisterGameScenes(e, content, {.sounds = &sounds});
}

}  // namespace Korvel
