/*
 * Turns the command line into a folder and a mode, runs the content loader on that folder and
 * reports through one shared problem list. That list alone decides the outcome once the arguments
 * are accepted: empty gives exit 0, otherwise its lines are printed and the exit is 1. Wrong
 * arguments end in Usage with 2 before the folder is read.
 */
#include "app/ContentTool.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/content/ContentLoader.h"
#include "core/content/MissionScores.h"

namespace {
int Usage(const std::string& problem) {
  std::fprintf(stderr, "korvel content: %s\nusage: korvel content check [DIR] [--content DIR] [--fix-scores]\n",
               problem.c_str());
  return 2;
}

std::filesystem::path DefaultFolder() {
#ifdef KORVEL_SOURCE_DIR
  return std::filesystem::path(KORVEL_SOURCE_DIR) / "content";
#else
  return Korvel::ContentLoader::Folder();
#endif
}
}  // namespace

int RunContentTool(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command");
  if (args[0] != "check") return Usage("unknown command " + args[0]);
  bool fix = false;
  // DIR and --content DIR land in the same list, so "check a --content b" holds two entries and is
  // refused below.
  std::vector<std::string> folders;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--fix-scores")
      fix = true;
    else if (args[i] == "--content") {
      if (i + 1 >= args.size()) return Usage("--content needs a folder");
      folders.push_back(args[++i]);
    } else if (args[i].size() > 1 && args[i][0] == '-')
      return Usage("unknown option " + args[i]);
    else
      folders.push_back(args[i]);
  }
  if (folders.size() > 1) return Usage("give one content folder");
  const std::filesystem::path folder = folders.empty() ? DefaultFolder() : std::filesystem::path(folders[0]);

  Korvel::Content content;
  Korvel::ContentProblems problems;
  if (!fix) {
    Korvel::ContentLoader::Check(folder, content, problems);  // what the game refuses to start on
  } else if (Korvel::ContentLoader::Load(folder, content, problems)) {
    // Reached only after Load succeeds, so scores are not written from content that failed to
    // load. The count is printed only if the list is still empty afterwards.
    const int changed = Korvel::MissionScores::Fix(folder, content, problems);
    if (problems.empty()) std::printf("scores written into %d mission file(s)\n", changed);
  }
  if (problems.empty()) {
    std::printf("content ok\n");
    return 0;
  }
  for (const auto& line : problems.Lines()) std::printf("%s\n", line.c_str());
  std::printf("%zu problem(s) in %s\n", problems.size(), folder.string().c_str());
  return 1;
}
