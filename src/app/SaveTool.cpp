/*
 * Parses the `save` command line and runs one of four jobs on a single path: print a save file as
 * JSON, write a fresh player record, write a fresh shop record, or save in a loop. The job's
 * return value becomes the tool's exit code unchanged. The JSON and the loop's counts go to
 * stdout, problems and notes to stderr, so a dump can be piped. The loop overwrites the
 * process-wide current records, while the two new-file commands build their own.
 */
#include "app/SaveTool.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/DataFolder.h"
#include "engine/io/SafeFile.h"
#include "persistence/DataSaver_BinaryFormatter.h"
#include "persistence/DataSaver_JSON.h"
#include "persistence/GameData.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/SaveFileDump.h"
#include "persistence/ShopUDataGraph.h"

namespace {
int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "korvel save: %s\nusage: korvel save dump FILE [--meta] | new-player FILE | new-shop FILE | soak DIR\n"
               "  dump reads GameData.gd, Shop.data and data/GameSettings.txt\n",
               problem.c_str());
  return 2;
}

int Dump(const std::string& path, bool meta) {
  std::vector<uint8_t> bytes;
  std::string error, text;
  std::vector<std::string> notes;
  if (!engine::io::SafeFile::Read(path, bytes, error, Korvel::DataSaver_BinaryFormatter::kMaxFileBytes)) {
    std::fprintf(stderr, "korvel save dump: %s\n", error.c_str());  // the text names the file
    return 1;
  }
  if (!Korvel::SaveFileDump::Dump(bytes, meta, text, notes, error)) {
    std::fprintf(stderr, "korvel save dump: cannot read %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  // Notes are not failures: the record is still printed and the exit code stays 0.
  for (const std::string& note : notes) std::fprintf(stderr, "korvel save dump: %s: %s\n", path.c_str(), note.c_str());
  std::printf("%s\n", text.c_str());
  return 0;
}

// Record is deduced from the argument, so a call names only Mapping, whose static Write fills the
// bytes before the file is touched.
template <class Mapping, class Record>
int Write(const std::string& path, const Record& record) {
  std::vector<uint8_t> bytes;
  Mapping::Write(record, bytes);
  std::string error;
  if (!engine::io::SafeFile::Write(path, bytes, error)) {
    std::fprintf(stderr, "korvel save: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
// Saves the three files in `folder` through the game's own save, over and over, each time with one
// more credit and fuel unit, and prints each count once it is on disk. For trying what an
// interrupted save leaves (kill it at any moment: every file still loads, as the last or the one
// before).
int Soak(const std::string& folder) {
  // The saves below take no path, so the folder has to be set first.
  engine::app::SetDataFolder(folder);
  Korvel::PlayerData::current = Korvel::PlayerData();
  Korvel::ShopUData::current = Korvel::ShopUData();
  for (int i = 0; i < 20; ++i) Korvel::PlayerData::current.levelDatas.Add({true, false, 0, 0});
  Korvel::GameSettings settings;
  for (int32_t n = 1;; ++n) {
    Korvel::PlayerData::current.credits = n;
    Korvel::ShopUData::current->fuelUnit = n;
    // Runs through 0.00 to 0.99 so that the settings change each round too: n = 250 gives 0.5.
    settings.musicVolume = float(n % 100) / 100.0f;
    if (!Korvel::GameData::Save() || !Korvel::DataSaver_JSON::SaveData(settings, "GameSettings")) return 1;
    std::printf("%d\n", n);
    // Without the flush, a killed process could lose counts that were already saved.
    std::fflush(stdout);
    // Leaves before ++n, because incrementing INT32_MAX overflows a signed integer.
    if (n == INT32_MAX) return 0;
  }
}
}  // namespace

int RunSaveTool(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command");
  const std::string command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  bool meta = false;
  std::vector<std::string> files;
  for (auto& a : rest) {
    // With another command, --meta falls through to the unknown-option case. A lone "-" has size 1
    // and counts as a file name.
    if (a == "--meta" && command == "dump")
      meta = true;
    else if (a.size() > 1 && a[0] == '-')
      return Usage("unknown option " + a);
    else
      files.push_back(a);
  }
  // Checked before the command's name, so a misspelt command without a path reports the missing
  // FILE.
  if (files.size() != 1) return Usage("expected one FILE");
  if (command == "dump") return Dump(files[0], meta);
  if (command == "soak") return Soak(files[0]);
  if (command == "new-player") return Write<Korvel::PlayerDataGraph>(files[0], Korvel::PlayerData());
  if (command == "new-shop") return Write<Korvel::ShopUDataGraph>(files[0], Korvel::ShopUData());
  return Usage("unknown command " + command);
}
