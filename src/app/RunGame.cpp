/*
 * Chooses the mode the program runs in and returns its exit status. RunGame parses the flags,
 * settles the data folder, the log and the content folder, and then tests the modes in a fixed
 * order: campaign, menu panel, expedition, mission, window, demo, headless game. The first that
 * fits takes over, so the order decides which message a wrong combination gets. In a browser build
 * RunWeb takes over before any flag is read.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "app/DesktopMain.h"
#include "app/ExpeditionCommand.h"
#include "app/HeadlessGame.h"
#include "app/MenuOpen.h"
#include "app/MissionCommand.h"
#include "app/PlayOptions.h"
#include "core/content/ContentLoader.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "persistence/GameData.h"

namespace korvel_app {

// A failure code is kept and only success is changed: with a progress problem 0 becomes 1, while 3
// stays 3. Call it after the last save, as it sees only problems known by then.
int SessionExitCode(int code) {
  const std::string& problem = Korvel::GameData::ProgressProblem();
  if (problem.empty()) return code;
  std::fprintf(stderr, "korvel: %s\n", problem.c_str());
  return code ? code : 1;
}

int RunGame(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  return RunWeb();
#endif
  PlayOptions options;
  std::string error;
  if (!ParsePlayOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "korvel: %s\n%s", error.c_str(), PlayUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(PlayUsage(), stdout);
    return 0;
  }
#ifdef KORVEL_GATED
  // Set after parsing and before the mode tests, so in a gated build --mission, --expedition,
  // --open and --campaign are all refused by their own checks.
  options.gate = true;  // a gated build always starts behind its gate
#endif
  // A campaign chooses its folder and log itself, after making sure the record is fresh. Setting
  // them here would put its log in the player's folder. In the other modes the folder comes first,
  // since the log's path is made from it.
  if (options.dataDir && !options.campaign) engine::app::SetDataFolder(*options.dataDir);
  if (!options.campaign) engine::log::SetFile((engine::app::DataFolder() / "korvel.log").string());

    // Started from outside the source tree (the content folder is looked for where it starts):
    // the tree's content is the one this program was built with.
#ifdef KORVEL_SOURCE_DIR
  std::error_code ec;
  // The game file decides, not the folder: a content folder without it counts as not found. An
  // error during the lookup gives false too, and does not throw.
  if (!std::filesystem::exists(Korvel::ContentLoader::Folder() / Korvel::ContentLoader::kGameFile, ec))
    Korvel::ContentLoader::SetFolder(std::filesystem::path(KORVEL_SOURCE_DIR) / "content");
#endif

  if (options.campaign) {
    if (!options.headless || !options.autoplay || options.mission || options.expedition || options.gate ||
        options.bench) {
      std::fputs(
          "korvel: --campaign goes with --headless --autoplay only (not --mission, --expedition, --gate or --bench)\n",
          stderr);
      return 2;
    }
    return RunHeadlessCampaign(options);
  }
  // Tested before the mission, so that --open with --mission reaches RunMenuPanel, which explains
  // why they do not go together.
  if (options.open) return RunMenuPanel(options);
  if (options.expedition) {
    if (options.mission || options.gate) {
      std::fputs("korvel: --expedition N goes neither with --mission nor with the access gate\n", stderr);
      return 2;
    }
    return RunExpedition(options);
  }
  if (options.mission) {
    // A direct start skips the launcher, and with it the gate.
    if (options.gate) {
      std::fputs("korvel: --mission N skips the launcher, so it cannot go with the access gate\n", stderr);
      return 2;
    }
    return RunMission(options);
  }
  if (options.bench) {
    std::fprintf(stderr, "korvel: --bench needs --mission N\n%s", PlayUsage());
    return 2;
  }
  // A window start passes on unknown flags unread. Below, only --demo is known, and any other flag
  // ends the run with 2 even when --demo came first.
  if (!options.headless) return RunDesktop(options);
  bool demo = false;
  for (const std::string& flag : options.rest) {
    if (flag == "--demo") {
      demo = true;
      continue;
    }
    std::fprintf(stderr, "korvel: unknown option \"%s\"\n%s", flag.c_str(), PlayUsage());
    return 2;
  }
  if (demo) return RunHeadlessDemo(options.seconds);
  return RunHeadlessGame(options);
}

}  // namespace korvel_app
