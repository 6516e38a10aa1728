/*
 * Plays every mission and expedition headless on seeds 1 to K, and one campaign per seed, then
 * prints the averages and a verdict as tables or as JSON lines. Options and content are checked
 * before anything is played. Each run's result is added to a row that holds sums and extremes, and
 * means are formed only when printing. The log and the campaigns' data live in a temporary folder
 * that goes when the tool returns. The status is 0 for a good balance, 1 for faults or a failed
 * run, and 2 for wrong usage.
 */
#include "app/BalanceTool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "core/content/StarGates.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"
#include "scenes/ExpeditionRun.h"
#include "scenes/MissionRun.h"

namespace korvel_app {

namespace {

// Each seed plays all the missions, all the expeditions and a campaign, so the running time grows
// in step with the number of seeds.
constexpr int kMaxSeeds = 100;
// Expeditions are endless: a run is cut after this much play (a long sitting), which is enough to
// see how deep the waves go.
constexpr double kExpeditionSeconds = 600;

// Returns the exit status, so that the option parser can report and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "korvel balance: %s\nusage: korvel balance [--seeds K] [--json] [--content DIR]\n",
               problem.c_str());
  return 2;
}

// Prefers the loader's current folder if it holds the game file, then the source tree's content
// when its path was built in. Otherwise the loader's folder is returned anyway, and the content
// check reports what is wrong with it. The error_code overload keeps a failed lookup from
// throwing.
std::filesystem::path DefaultFolder() {
  std::error_code ec;
  const std::filesystem::path& set = Korvel::ContentLoader::Folder();
  if (std::filesystem::exists(set / Korvel::ContentLoader::kGameFile, ec)) return set;
#ifdef KORVEL_SOURCE_DIR
  return std::filesystem::path(KORVEL_SOURCE_DIR) / "content";
#else
  return set;
#endif
}

// A folder of its own under the system's temporary folder, removed when this goes.
struct TemporaryFolder {
  // Empty until Make succeeds, which is how the destructor knows there is nothing to remove.
  std::filesystem::path path;
  bool Make() {
    std::error_code ec;
    // mkdtemp overwrites the X's in place, so the string must be writable, and it holds the real
    // folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "korvel-balance-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return false;
    path = pattern;
    return true;
  }
  // Runs on every return from the tool, early failures included. Errors are swallowed because a
  // destructor must not throw.
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// One mission over every seed.
struct MissionRow {
  // Counts from zero, as in the content. The reports add one.
  int levelID = 0;
  int runs = 0;
  int victories = 0;
  int starsTotal = 0;
  // Starts at three stars, as lowestHull starts at a full hull, so that the first run can only
  // lower it.
  int starsLowest = 3;
  int starsBest = 0;
  double scoreShare = 0;  // summed over runs: score ÷ level score
  int hits = 0;
  int hitsMost = 0;
  float lowestHull = 1;  // of the hull's maximum
  double seconds = 0;
  int credits = 0;

  void Add(const Korvel::MissionRunResult& r) {
    ++runs;
    victories += r.victory;
    starsTotal += r.stars;
    starsLowest = std::min(starsLowest, r.stars);
    starsBest = std::max(starsBest, r.stars);
    // A run worth 450 of a level score of 600 adds 0.75. A level score of zero adds nothing
    // instead of dividing by zero.
    scoreShare += r.levelScore > 0 ? double(r.score) / r.levelScore : 0;
    hits += r.hits;
    hitsMost = std::max(hitsMost, r.hits);
    // minHealth is turned into a share of that run's own maximum, which makes runs comparable. A
    // run without a maximum leaves the figure alone.
    if (r.maxHealth > 0) lowestHull = std::min(lowestHull, r.minHealth / r.maxHealth);
    seconds += r.simSeconds;
    credits += r.creditsEarned;
  }
  // Takes any of the sums above and gives zero for a row without runs.
  double Mean(double total) const { return runs ? total / runs : 0; }
};

struct ExpeditionRow {
  int id = 0;
  int runs = 0;
  // Runs whose result says finished; the reports show them as ships lost.
  int lost = 0;
  double waves = 0;
  double scorePercentage = 0;
  double seconds = 0;
  int credits = 0;
  int contractsDone = 0;

  void Add(const Korvel::ExpeditionRunResult& r) {
    ++runs;
    lost += r.finished;
    waves += r.waves;
    scorePercentage += r.scorePercentage;
    seconds += r.runSeconds;
    credits += r.creditsEarned;
    contractsDone += r.contractDone;
  }
  double Mean(double total) const { return runs ? total / runs : 0; }
};

// One full campaign on one seed. An empty summary means that the pilot gave no summary line.
struct CampaignLine {
  unsigned long long seed = 0;
  bool complete = false;
  std::string summary;  // the pilot's summary line
};

// Puts a backslash before quotes and backslashes, so that a quoted name inside a fault does not
// end its JSON string early.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The row widths must add up to those of the header: victories over seeds takes 6 + 1 + 2 columns
// under a heading of 9. Change both formats together.
void PrintMissionTable(const std::vector<MissionRow>& rows, int seeds) {
  std::printf("%-8s %9s %10s %12s %13s %11s %12s %9s %8s\n", "mission", "victories", "stars mean", "stars lowest",
              "score/level", "hits mean", "lowest hull", "seconds", "credits");
  for (const MissionRow& r : rows)
    std::printf("%-8d %6d/%-2d %10.2f %12d %13.3f %11.1f %12.2f %9.1f %8.0f\n", r.levelID + 1, r.victories, seeds,
                r.Mean(r.starsTotal), r.starsLowest, r.Mean(r.scoreShare), r.Mean(r.hits), r.lowestHull,
                r.Mean(r.seconds), r.Mean(r.credits));
}

// Prints nothing, not even the heading, for content without expeditions.
void PrintExpeditionTable(const std::vector<ExpeditionRow>& rows, int seeds) {
  if (rows.empty()) return;
  std::printf("\n%-10s %10s %10s %12s %9s %8s %10s  (runs cut at %.0f s)\n", "expedition", "ship lost", "waves mean",
              "score % mean", "seconds", "credits", "contracts", kExpeditionSeconds);
  for (const ExpeditionRow& r : rows)
    std::printf("%-10d %7d/%-2d %10.1f %12.1f %9.1f %8.0f %7d/%-2d\n", r.id + 1, r.lost, seeds, r.Mean(r.waves),
                r.Mean(r.scorePercentage), r.Mean(r.seconds), r.Mean(r.credits), r.contractsDone, seeds);
}

// Gives one JSON object without a line break, which the caller adds. snprintf cuts a row at the
// buffer's size, so enlarge the buffer when adding many fields.
std::string MissionRowJson(const MissionRow& r) {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"mission\": %d, \"runs\": %d, \"victories\": %d, \"starsMean\": %.3f, \"starsLowest\": %d, "
                "\"starsBest\": %d, \"scoreShare\": %.4f, \"hitsMean\": %.2f, \"hitsMost\": %d, \"lowestHull\": %.3f, "
                "\"secondsMean\": %.2f, \"creditsMean\": %.1f}",
                r.levelID + 1, r.runs, r.victories, r.Mean(r.starsTotal), r.starsLowest, r.starsBest,
                r.Mean(r.scoreShare), r.Mean(r.hits), r.hitsMost, double(r.lowestHull), r.Mean(r.seconds),
                r.Mean(r.credits));
  return line;
}

std::string ExpeditionRowJson(const ExpeditionRow& r) {
  char line[384];
  std::snprintf(line, sizeof line,
                "{\"expedition\": %d, \"runs\": %d, \"shipLost\": %d, \"wavesMean\": %.2f, \"scorePercentageMean\": "
                "%.2f, \"secondsMean\": %.2f, \"creditsMean\": %.1f, \"contractsDone\": %d}",
                r.id + 1, r.runs, r.lost, r.Mean(r.waves), r.Mean(r.scorePercentage), r.Mean(r.seconds),
                r.Mean(r.credits), r.contractsDone);
  return line;
}

}  // namespace

// Parses the options, checks the content, plays, judges and reports, in that order. Problems go to
// stderr and the report to stdout, which keeps JSON output free of other text.
int RunBalanceTool(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int seeds = 3;
  bool json = false;
  std::filesystem::path folder = DefaultFolder();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--seeds") {
      if (i + 1 >= args.size()) return Usage("--seeds needs a number");
      const std::string& text = args[++i];
      char* end = nullptr;
      const long k = std::strtol(text.c_str(), &end, 10);
      // end must reach the end of the text, so "3x" is refused, as are an empty text, 0 and 101. A
      // number too large for long comes back as the largest long and fails the range test.
      if (text.empty() || *end != '\0' || k < 1 || k > kMaxSeeds)
        return Usage("--seeds takes a whole number from 1 to " + std::to_string(kMaxSeeds) + ", not \"" + text + "\"");
      seeds = int(k);
    } else if (args[i] == "--content") {
      if (i + 1 >= args.size()) return Usage("--content needs a folder");
      folder = args[++i];
    } else {
      return Usage("unknown option " + args[i]);
    }
  }

  // Shared by all the mission and expedition runs, so the content is read only once for them.
  auto content = std::make_shared<Korvel::Content>();
  Korvel::ContentProblems problems;
  // Any problem stops the tool, since figures from content read in part would say nothing about
  // the balance.
  if (!Korvel::ContentLoader::Check(folder, *content, problems) || !problems.empty()) {
    for (const auto& line : problems.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "korvel balance: %zu problem(s) in %s (korvel content check lists them)\n", problems.size(),
                 folder.string().c_str());
    return 1;
  }
  Korvel::ContentLoader::SetFolder(folder);  // the campaign starts the game, which reads it again

  // Must stay in scope until the last run is over, because the log file and the campaigns' data
  // lie inside it.
  TemporaryFolder temporary;
  if (!temporary.Make()) {
    std::fputs("korvel balance: could not make a temporary data folder\n", stderr);
    return 1;
  }
  // The runs' own log goes to a file: the report is the output.
  engine::log::SetFile((temporary.path / "korvel.log").string());
  // Every return before the runs are over has to switch this on again, as the failure branches
  // below do.
  engine::log::SetStderrEnabled(false);
  const auto start = std::chrono::steady_clock::now();

  std::vector<MissionRow> missions;
  for (size_t m = 0; m < content->levelDatas.size(); ++m) {
    MissionRow row;
    // The position in levelDatas serves as the level's ID, both here and in the run's settings.
    row.levelID = int(m);
    // Fixed seeds from 1 up let two calls be compared: a call with 5 seeds includes the seeds of a
    // call with 3.
    for (int s = 1; s <= seeds; ++s) {
      Korvel::MissionRunSettings settings;
      settings.levelID = int(m);
      settings.seed = uint64_t(s);
      Korvel::MissionRunResult result;
      std::string error;
      // A run that cannot be played ends the whole tool. A lost mission is no error and simply
      // counts in the row without a victory.
      if (!Korvel::RunHeadlessMission(content, settings, result, error)) {
        engine::log::SetStderrEnabled(true);
        std::fprintf(stderr, "korvel balance: %s\n", error.c_str());
        return 1;
      }
      row.Add(result);
    }
    missions.push_back(row);
  }

  std::vector<ExpeditionRow> expeditions;
  for (size_t x = 0; x < content->expeditionDatas.size(); ++x) {
    ExpeditionRow row;
    row.id = int(x);
    for (int s = 1; s <= seeds; ++s) {
      Korvel::ExpeditionRunSettings settings;
      settings.expeditionId = int(x);
      settings.seed = uint64_t(s);
      // Without this limit an expedition could go on for as long as the ship survives.
      settings.maxSimSeconds = kExpeditionSeconds;
      Korvel::ExpeditionRunResult result;
      std::string error;
      if (!Korvel::RunHeadlessExpedition(content, settings, result, error)) {
        engine::log::SetStderrEnabled(true);
        std::fprintf(stderr, "korvel balance: %s\n", error.c_str());
        return 1;
      }
      row.Add(result);
    }
    expeditions.push_back(row);
  }

  std::vector<CampaignLine> campaigns;
  for (int s = 1; s <= seeds; ++s) {
    // Each seed gets a data folder of its own, so that progress saved by one campaign does not
    // carry over into the next. It must be set before the campaign starts.
    const std::filesystem::path data = temporary.path / ("campaign-" + std::to_string(s));
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    engine::app::SetDataFolder(data);
    CampaignLine line;
    line.seed = uint64_t(s);
    // Of the lines the campaign reports, only one that starts with the campaign key is kept, and a
    // later one replaces an earlier one.
    const int status = PlayHeadlessCampaign(line.seed, 60, [&](const std::string& text) {
      if (text.rfind("{\"campaign\"", 0) == 0) line.summary = text;
    });
    line.complete = status == 0;
    campaigns.push_back(line);
  }
  engine::log::SetStderrEnabled(true);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The verdict.
  std::vector<std::string> faults;
  for (const MissionRow& r : missions) {
    const std::string name = "Mission " + std::to_string(r.levelID + 1);
    // Compares victories / runs with 2/3 in whole numbers, free of rounding. Of 3 runs, 2
    // victories pass (6 < 6 is false) and 1 fails; of 4 runs, 3 are needed.
    if (3 * r.victories < 2 * r.runs)
      faults.push_back(name + " is won on " + std::to_string(r.victories) + " of " + std::to_string(r.runs) +
                       " seeds (two thirds needed)");
    // One seed with three stars is enough, as this asks whether they can be had at all, not how
    // often.
    if (r.starsBest < 3) faults.push_back(name + ": no seed reaches three stars");
  }
  const std::vector<Korvel::StarGate> gates = Korvel::CheckStarGates(content->levelDatas);
  // Only a gate that cannot be reached is a fault. One that asks more than two stars a mission
  // just gets a remark in the text report.
  for (const Korvel::StarGate& g : gates)
    if (!g.reachable) faults.push_back(g.problem);

  // One object a line, with the verdict last, so a reader can take the rows as they come and find
  // the result at the end.
  if (json) {
    for (const MissionRow& r : missions) std::printf("%s\n", MissionRowJson(r).c_str());
    for (const ExpeditionRow& r : expeditions) std::printf("%s\n", ExpeditionRowJson(r).c_str());
    for (const Korvel::StarGate& g : gates)
      if (g.starsNeeded >= 0 || !g.reachable)
        std::printf(
            "{\"gate\": %d, \"reachable\": %s, \"starsNeeded\": %d, \"bestStars\": %d, \"twoStarPlayer\": %d}\n",
            g.levelID + 1, g.reachable ? "true" : "false", g.starsNeeded, g.bestStars, g.twoStarPlayer);
    // A campaign without a summary still gets a line, which keeps one line for each seed.
    for (const CampaignLine& c : campaigns)
      std::printf("%s\n", c.summary.empty() ? "{\"campaign\": \"stuck\"}" : c.summary.c_str());
    std::string list;
    // The first fault opens with a quote and later ones with a comma before it, so two faults give
    // "a", "b" and none leaves the list empty.
    for (const std::string& f : faults) list += (list.empty() ? "\"" : ", \"") + Escaped(f) + "\"";
    std::printf("{\"balance\": \"%s\", \"seeds\": %d, \"wallSeconds\": %.2f, \"faults\": [%s]}\n",
                faults.empty() ? "ok" : "failed", seeds, wall, list.c_str());
  } else {
    std::printf("korvel balance: %zu missions and %zu expeditions on %d seed(s), content %s\n\n",
                content->levelDatas.size(), content->expeditionDatas.size(), seeds, folder.string().c_str());
    PrintMissionTable(missions, seeds);
    PrintExpeditionTable(expeditions, seeds);
    std::printf("\nstar gates:\n");
    bool anyGate = false;
    for (const Korvel::StarGate& g : gates) {
      // Skips levels with a negative star need, unless they are unreachable, by the same test as
      // the JSON branch. Keep the two alike.
      if (g.starsNeeded < 0 && g.reachable) continue;
      anyGate = true;
      if (g.reachable)
        std::printf("  mission %d needs %d stars: at most %d before it, %d at two stars a mission%s\n", g.levelID + 1,
                    g.starsNeeded, g.bestStars, g.twoStarPlayer,
                    g.twoStarPlayer < g.starsNeeded ? " (a two-star player must better some missions)" : "");
      else
        std::printf("  %s\n", g.problem.c_str());
    }
    if (!anyGate) std::printf("  none\n");
    std::printf("\ncampaign:\n");
    for (const CampaignLine& c : campaigns)
      std::printf("  seed %llu: %s\n    %s\n", c.seed, c.complete ? "complete" : "not complete",
                  c.summary.empty() ? "(no summary)" : c.summary.c_str());
    std::printf("\n%s (%.1f s)\n", faults.empty() ? "balance ok" : "balance FAILED:", wall);
    for (const std::string& f : faults) std::printf("  %s\n", f.c_str());
  }
  // Both report forms give the same status, so a script can rely on it without reading the output.
  return faults.empty() ? 0 : 1;
}

}  // namespace korvel_app
