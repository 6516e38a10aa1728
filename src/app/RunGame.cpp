#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "app/DesktopMain.h"
#include "app/MissionCommand.h"
#include "app/PlayOptions.h"
#include "core/content/ContentLoader.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "persistence/GameData.h"

namespace korvel_app {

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
  if (options.dataDir) engine::app::SetDataFolder(*options.dataDir);
  engine::log::SetFile((engine::app::DataFolder() / "korvel.log").string());

  // Started from outside the source tree (the content folder is looked for where it starts):
  // the tree's content is the one this program was built with.
#ifdef KORVEL_SOURCE_DIR
  std::error_code ec;
  if (!std::filesystem::exists(Korvel::ContentLoader::Folder() / Korvel::ContentLoader::kGameFile, ec))
    Korvel::ContentLoader::SetFolder(std::filesystem::path(KORVEL_SOURCE_DIR) / "content");
#endif

  if (options.mission) return RunMission(options);
  if (options.autoplay || options.bench) {
    std::fprintf(stderr, "korvel: --autoplay and --bench need --mission N\n%s", PlayUsage());
    return 2;
  }
  if (!options.headless) return RunDesktop(options);
  if (!options.rest.empty()) {
    std::fprintf(stderr, "korvel: unknown option \"%s\"\n%s", options.rest.front().c_str(), PlayUsage());
    return 2;
  }
  return RunHeadlessDemo(options.seconds);
}

}  // namespace korvel_app
