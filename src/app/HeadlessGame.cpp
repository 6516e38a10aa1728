#include "app/HeadlessGame.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "core/PlayerData.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/GameStart.h"

namespace korvel_app {

int RunHeadlessGame(const PlayOptions& options) {
  engine::Engine::Options engineOptions;
  engineOptions.seed = options.seed;
  engine::App app(std::make_unique<engine::HeadlessBackend>(), engineOptions);
  if (!app.Init()) return 1;
  engine::Engine& e = app.engine();
  std::vector<std::string> scenes;
  e.sceneLoaded.Subscribe([&](const std::string& name) {
    scenes.push_back(name);
    std::printf("  t=%7.2fs scene %s\n", e.time().unscaledTime, name.c_str());
    std::fflush(stdout);
  });
  std::printf("korvel headless: the game from its launcher for %.1f simulated seconds (data in %s)\n", options.seconds,
              engine::app::DataFolder().string().c_str());
  if (!Korvel::StartGame(e, {.gated = options.gate, .sounds = nullptr, .visuals = false})) {
    std::fputs("korvel: the content has problems (see the log); korvel content check lists them\n", stderr);
    return 1;
  }
  if (options.autoplay) Korvel::AddAutopilot(e, true);
  app.RunSeconds(options.seconds);
  const bool quitByItself = app.quitRequested();
  app.NotifyQuit();  // as a closed window: the records are saved

  std::string path;
  for (const std::string& name : scenes) path += (path.empty() ? "" : " -> ") + name;
  std::printf("done: %lld frames%s; scenes: %s\n", static_cast<long long>(app.frames()),
              quitByItself ? ", the game quit by itself" : "", path.empty() ? "none" : path.c_str());
  const auto& missions = Korvel::PlayerData::current.levelDatas;
  int completed = 0, unlocked = 0;
  for (const auto& m : missions) {
    completed += m.completed;
    unlocked += m.unlocked;
  }
  std::printf("record: %d credits, %d of %zu missions completed, %d unlocked\n", Korvel::PlayerData::current.credits,
              completed, missions.size(), unlocked);
  return SessionExitCode(0);
}

}  // namespace korvel_app
