/*
 * Starts a single mission straight from the command line. RunMission refuses flags that do not fit
 * together, loads the content once, turns the mission number into an index and then picks the
 * headless or the windowed path. The headless path plays its runs one after another on the shared
 * content and prints a line for each. The windowed path does its work in a callback that
 * RunInWindow gives an engine, and exists only in builds with a desktop backend.
 */
#include "app/MissionCommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/AutopilotBench.h"
#include "app/Commands.h"
#include "core/content/ContentLoader.h"
#include "scenes/HudAssembly.h"
#include "scenes/MissionRun.h"

#ifdef KORVEL_HAS_DESKTOP
#include "app/DesktopMain.h"
#include "core/SceneReferences.h"
#include "engine/app/App.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/GameStart.h"
#include "scenes/PersistentRoot.h"
#endif

namespace korvel_app {

namespace {

// An unfinished run sets the status to 1 but the remaining runs are still played. A run that
// cannot be carried out returns 2 at once, without the measurements.
int RunHeadless(const PlayOptions& options, std::shared_ptr<const Korvel::Content> content, int levelID) {
  int status = 0;
  MissionSpeed speed;
  // --runs counts only with the autopilot; without it there is one run.
  const int runs = options.autoplay ? options.runs : 1;
  for (int k = 0; k < runs; ++k) {
    Korvel::MissionRunSettings settings;
    settings.levelID = levelID;
    // With --seed 5 --runs 3 the runs use 5, 6 and 7. To play just the last one, give --seed 7
    // with a single run.
    settings.seed = options.seed + static_cast<unsigned long long>(k);
    settings.autoplay = options.autoplay;
    Korvel::MissionRunResult result;
    std::string error;
    if (!Korvel::RunHeadlessMission(content, settings, result, error)) {
      std::fprintf(stderr, "korvel: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", Korvel::MissionResultJson(result, levelID, settings.seed).c_str());
    std::fflush(stdout);
    if (!result.finished) status = 1;
    speed.Add(result);
  }
  // Comes after the loop because `speed` adds up all the runs.
  if (options.bench) {
    speed.Print(levelID);
    PrintBusiestWaveBench(content, options.seed);
  }
  return status;
}

#ifdef KORVEL_HAS_DESKTOP
int RunWindowed(const PlayOptions& options, std::shared_ptr<const Korvel::Content> content, int levelID) {
  return RunInWindow(options, [&](engine::Engine& e, engine::SoundBank& sounds, const DesktopFlags&) {
    // The player's own record: what the mission pays is kept, and home leads to their menu.
    Korvel::PrepareGame(e, sounds, content, Korvel::SceneReferences::GameScene);
    std::string error;
    if (!Korvel::StartMission(e, *content, levelID, error)) {
      std::fprintf(stderr, "korvel: %s\n", error.c_str());
      return 2;
    }
    // Added only once the mission has started, so a failed start leaves no autopilot behind.
    if (options.autoplay) Korvel::AddAutopilot(e, true);
    return 0;
  });
}
#endif

}  // namespace

int RunMission(const PlayOptions& options) {
  if ((options.autoplay || options.bench) && !options.headless) {
    // The autopilot may also watch-play in a window; the measurements need the headless clock.
    if (options.bench) {
      std::fputs("korvel: --bench goes with --headless --autoplay\n", stderr);
      return 2;
    }
  }
  if (options.bench && !options.autoplay) {
    std::fputs("korvel: --bench goes with --autoplay\n", stderr);
    return 2;
  }
  // In a window the unknown flags are left for the backend to read. A headless run has no such
  // reader, so the first one is refused here.
  if (options.headless && !options.rest.empty()) {
    std::fprintf(stderr, "korvel: unknown option \"%s\"\n%s", options.rest.front().c_str(), PlayUsage());
    return 2;
  }
  auto content = std::make_shared<Korvel::Content>();
  if (!Korvel::ContentLoader::LoadForGame(Korvel::ContentLoader::Folder(), *content)) {
    std::fputs("korvel: the content has problems (see the log); korvel content check lists them\n", stderr);
    return 1;
  }
  const int count = int(content->levelDatas.size());
  // `mission` must be set; RunGame calls this only when it is. Mission 1 becomes index 0. With 10
  // missions in the catalog, 0 gives -1 and 11 gives 10, and both are refused below.
  const int levelID = *options.mission - 1;
  if (levelID < 0 || levelID >= count) {
    std::fprintf(stderr, "korvel: there is no mission %d (the catalog has missions 1 to %d)\n", *options.mission,
                 count);
    return 2;
  }
  if (options.headless) return RunHeadless(options, content, levelID);
#ifdef KORVEL_HAS_DESKTOP
  return RunWindowed(options, content, levelID);
#else
  std::fputs("korvel: this build has no window backend; run with --headless\n", stderr);
  return 1;
#endif
}

}  // namespace korvel_app
