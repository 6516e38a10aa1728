/*
 * Plays the real game on a backend without a window, either for a fixed simulated time or as a
 * whole campaign. RunHeadlessGame starts the game, runs the clock and sums up the player's record.
 * RunHeadlessCampaign only settles the data folder and the log, then hands over to
 * PlayHeadlessCampaign, which ticks until its pilot is finished or the clock limit is reached.
 * Both runs call NotifyQuit before SessionExitCode, so that trouble with the last save still
 * reaches the exit status.
 */
#include "app/HeadlessGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "core/PlayerData.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "scenes/Autopilot.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/CampaignPilot.h"
#include "scenes/GameStart.h"

namespace korvel_app {

int RunHeadlessGame(const PlayOptions& options) {
  engine::Engine::Options engineOptions;
  engineOptions.seed = options.seed;
  engine::App app(std::make_unique<engine::HeadlessBackend>(), engineOptions);
  if (!app.Init()) return 1;
  engine::Engine& e = app.engine();
  std::vector<std::string> scenes;
  // Subscribed before StartGame so that the first scene is caught too. The handler holds
  // references to locals of this function.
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
  // Read before NotifyQuit, so it tells only whether the game asked to quit during the run.
  const bool quitByItself = app.quitRequested();
  app.NotifyQuit();  // as a closed window: the records are saved

  std::string path;
  // Joins the names in load order: scenes A, B and A again give "A -> B -> A".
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

namespace korvel_app {

namespace {

// A folder of its own under the system's temporary folder, removed when this goes.
struct TemporaryFolder {
  std::filesystem::path path;
  // `path` stays empty when the user gave a folder, and then nothing is removed. The error_code
  // form keeps a failed removal from throwing out of a destructor.
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int RunHeadlessCampaign(const PlayOptions& options) {
  // Declared first so that it goes last: the folder is removed only after PlayHeadlessCampaign has
  // returned and its App, with the final save, is done.
  TemporaryFolder temporary;
  std::error_code ec;
  if (options.dataDir) {
    const std::filesystem::path folder = *options.dataDir;
    // Either file alone is enough to refuse. The test comes before the folder is set and the log
    // opened, so a refused folder gets no new files.
    for (const char* record : {"GameData.gd", "Shop.data"})
      if (std::filesystem::exists(folder / record, ec)) {
        std::fprintf(stderr, "korvel: --campaign starts from a fresh record, and %s already holds %s\n",
                     folder.string().c_str(), record);
        return 2;
      }
    engine::app::SetDataFolder(folder);
  } else {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and `pattern`
    // names the real folder afterwards. An error from temp_directory_path is tested first, which
    // keeps mkdtemp from running on a bad path.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "korvel-campaign-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
      std::fputs("korvel: --campaign could not make a temporary data folder\n", stderr);
      return 1;
    }
    temporary.path = pattern;
    engine::app::SetDataFolder(temporary.path);
  }
  engine::log::SetFile((engine::app::DataFolder() / "korvel.log").string());
  // `runs` is 1 by default, so its value cannot show whether --runs was given. Without the flag
  // the bound is 60, while an explicit --runs 1 stays 1.
  return PlayHeadlessCampaign(options.seed, options.runsGiven ? options.runs : 60, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
}

int PlayHeadlessCampaign(unsigned long long seed, int maxRuns, const std::function<void(const std::string&)>& print) {
  engine::Engine::Options engineOptions;
  engineOptions.seed = seed;
  engine::App app(std::make_unique<engine::HeadlessBackend>(), engineOptions);
  if (!app.Init()) return 1;
  engine::Engine& e = app.engine();
  std::shared_ptr<const Korvel::Content> content;
  if (!Korvel::StartGame(e, {.gated = false, .sounds = nullptr, .visuals = false}, &content)) {
    std::fputs("korvel: the content has problems (see the log); korvel content check lists them\n", stderr);
    return 1;
  }
  // Both components sit on one object, which is kept across scene loads because the campaign goes
  // back and forth between menu and missions. A normal object would go with the first scene
  // change.
  engine::GameObject& bot = e.CreateGameObject("Campaign");
  bot.AddComponent<Korvel::Autopilot>();
  auto& pilot = bot.AddComponent<Korvel::CampaignPilot>();
  // These fields have to be filled before the first Tick, when the pilot starts to work.
  pilot.content = content;
  pilot.seed = seed;
  pilot.maxRuns = maxRuns;
  pilot.print = print;
  engine::DontDestroyOnLoad(bot);
  // A bound on the clock too: the longest campaign the run bound allows, with room for the menus.
  const double limit = double(pilot.maxRuns) * 1200 + 600;
  while (!pilot.Finished() && e.time().unscaledTime < limit) app.Tick();
  // The loop ends when the pilot is finished or the clock runs out. With 60 runs the limit is 60 *
  // 1200 + 600 = 72600 simulated seconds; a pilot still busy then is reported as stuck.
  const bool finished = pilot.Finished();
  bool complete = false;
  if (!finished) print("{\"campaign\": \"stuck\", \"reason\": \"the simulated clock ran out\"}");
  app.NotifyQuit();  // as a closed window: the records are saved
  int completed = 0;
  for (const auto& m : Korvel::PlayerData::current.levelDatas) completed += m.completed;
  // Finishing is not enough: a pilot that stops with one mission still open gives status 3, as the
  // clock limit does.
  complete = finished && completed == int(Korvel::PlayerData::current.levelDatas.size());
  return SessionExitCode(complete ? 0 : 3);
}

}  // namespace korvel_app
