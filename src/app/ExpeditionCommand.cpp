/*
 * Plays one expedition, either headless as a series of seeded runs that each print a JSON line, or
 * in a window through RunInWindow. RunExpedition first refuses flags that do not fit together,
 * then loads the content once and checks the number against the catalog before choosing the path.
 * Both paths share that one loaded content and use a zero-based id, while messages show the number
 * the player typed.
 */
#include "app/ExpeditionCommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "scenes/ExpeditionRun.h"

#ifdef KORVEL_HAS_DESKTOP
#include "app/DesktopMain.h"
#include "core/SceneReferences.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Engine.h"
#include "expedition/ExpeditionManager.h"
#include "scenes/AutoplayOnwards.h"
#include "scenes/GameStart.h"
#include "scenes/PersistentRoot.h"
#include "ui/toolkit/UI_Tool.h"
#endif

namespace korvel_app {

namespace {

#ifdef KORVEL_HAS_DESKTOP
int RunWindowed(const PlayOptions& options, std::shared_ptr<const Korvel::Content> content, int id) {
  return RunInWindow(options, [&](engine::Engine& e, engine::SoundBank& sounds, const DesktopFlags&) {
    // The game is prepared before the manager is looked up and before the expedition starts, since
    // both work on the player's record. With no manager, the waiting check is skipped.
    Korvel::PrepareGame(e, sounds, content, Korvel::SceneReferences::GameScene);
    // As the menu's panel: no launch while the next contract waits (the premium edition waits not).
    const Korvel::ExpeditionManager* manager = Korvel::ExpeditionManager::Instance();
    if (manager && !manager->CanLaunchExpedition(id)) {
      std::fprintf(stderr,
                   "korvel: expedition %d's next contract is offered in %s; the menu's panel can skip the wait\n",
                   id + 1, Korvel::UI_Tool::TimeFromSeconds(manager->GetContractWaitTimeInSeconds(id)).c_str());
      return 2;
    }
    std::string error;
    if (!Korvel::StartExpedition(e, *content, id, error)) {
      std::fprintf(stderr, "korvel: %s\n", error.c_str());
      return 2;
    }
    if (options.autoplay) Korvel::AddAutopilot(e, true);
    return 0;
  });
}
#endif

}  // namespace

int RunExpedition(const PlayOptions& options) {
  if (options.autoplay && !options.headless && options.secondsGiven) {
    std::fputs("korvel: --seconds goes with --headless\n", stderr);
    return 2;
  }
  if (options.bench || (options.headless && !options.autoplay)) {
    std::fputs("korvel: --expedition N goes with --headless --autoplay, or plays in a window\n", stderr);
    return 2;
  }
  // Leftover options are window flags, which mean nothing without a window. For windowed play they
  // pass through untouched and RunInWindow parses them.
  if (options.headless && !options.rest.empty()) {
    std::fprintf(stderr, "korvel: unknown option \"%s\"\n%s", options.bench ? "--bench" : options.rest.front().c_str(),
                 PlayUsage());
    return 2;
  }
  auto content = std::make_shared<Korvel::Content>();
  if (!Korvel::ContentLoader::LoadForGame(Korvel::ContentLoader::Folder(), *content)) {
    std::fputs("korvel: the content has problems (see the log); korvel content check lists them\n", stderr);
    return 1;
  }
  const int count = int(content->expeditionDatas.size());
  // Expedition 1 is index 0, so with a catalog of 5 the accepted numbers are 1 to 5, and 0 becomes
  // -1 and is refused.
  const int id = *options.expedition - 1;
  if (id < 0 || id >= count) {
    std::fprintf(stderr, "korvel: there is no expedition %d (the catalog has expeditions 1 to %d)\n",
                 *options.expedition, count);
    return 2;
  }
  if (!options.headless) {
#ifdef KORVEL_HAS_DESKTOP
    return RunWindowed(options, content, id);
#else
    std::fputs("korvel: this build has no window backend; run with --headless --autoplay\n", stderr);
    return 1;
#endif
  }
  int status = 0;
  for (int k = 0; k < options.runs; ++k) {
    Korvel::ExpeditionRunSettings settings;
    settings.expeditionId = id;
    // Each run gets the next seed: --seed 7 --runs 3 flies 7, 8 and 9, so a single run can be
    // repeated by giving its own seed.
    settings.seed = options.seed + static_cast<unsigned long long>(k);
    if (options.secondsGiven) settings.maxSimSeconds = options.seconds;
    Korvel::ExpeditionRunResult result;
    std::string error;
    // A run that cannot start ends the whole series, and the runs left are not tried.
    if (!Korvel::RunHeadlessExpedition(content, settings, result, error)) {
      std::fprintf(stderr, "korvel: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", Korvel::ExpeditionResultJson(result, id, settings.seed).c_str());
    // Flushed per run so a reader on a pipe sees each result as soon as it exists.
    std::fflush(stdout);
    // One unfinished run marks the series as failed, but the remaining seeds are still flown.
    if (!result.finished) status = 1;
  }
  return status;
}

}  // namespace korvel_app
