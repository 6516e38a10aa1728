#include "app/ExpeditionCommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "scenes/ExpeditionRun.h"

namespace korvel_app {

int RunExpedition(const PlayOptions& options) {
  // Flying an expedition in a window comes with the menu's expedition panel.
  if (!options.headless || !options.autoplay) {
    std::fputs("korvel: --expedition N goes with --headless --autoplay\n", stderr);
    return 2;
  }
  if (options.bench || !options.rest.empty()) {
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
  const int id = *options.expedition - 1;
  if (id < 0 || id >= count) {
    std::fprintf(stderr, "korvel: there is no expedition %d (the catalog has expeditions 1 to %d)\n",
                 *options.expedition, count);
    return 2;
  }
  int status = 0;
  for (int k = 0; k < options.runs; ++k) {
    Korvel::ExpeditionRunSettings settings;
    settings.expeditionId = id;
    settings.seed = options.seed + static_cast<unsigned long long>(k);
    if (options.secondsGiven) settings.maxSimSeconds = options.seconds;
    Korvel::ExpeditionRunResult result;
    std::string error;
    if (!Korvel::RunHeadlessExpedition(content, settings, result, error)) {
      std::fprintf(stderr, "korvel: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", Korvel::ExpeditionResultJson(result, id, settings.seed).c_str());
    std::fflush(stdout);
    if (!result.finished) status = 1;
  }
  return status;
}

}  // namespace korvel_app
