#include "persistence/DataSaver_BinaryFormatter.h"

#include <filesystem>
#include <set>
#include <vector>

#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/core/Engine.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"
#include "engine/serial/NrbfReader.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/ShopUDataGraph.h"

namespace Korvel {
namespace {
using engine::io::SafeFile;
using LoadStatus = DataSaver_BinaryFormatter::LoadStatus;

// Picks the graph mapping by record type at compile time. The primary template has no body, so a
// type without a specialization fails to compile.
template <class T>
struct Mapping;
template <>
struct Mapping<PlayerData> : PlayerDataGraph {};
template <>
struct Mapping<ShopUData> : ShopUDataGraph {};

// Paths whose file could not be read this session, as given and in absolute form.
std::set<std::string>& KeptUntouched() {
  static std::set<std::string> paths;
  return paths;
}
// Registered during static initialization for its side effect alone; nothing reads the constant.
[[maybe_unused]] const bool kResetRegistered =
    engine::Engine::RegisterClassReset(&DataSaver_BinaryFormatter::ResetClassValues);

// Gives different spellings of one path the same key: in the folder /a, both "b/../c.dat" and
// "/a/c.dat" become "/a/c.dat". The work is on the text alone, so links are not resolved. If no
// absolute path can be formed, the path as given is the key.
std::string Key(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// Read, but not the record: kept aside whole so the fresh record's save cannot destroy it.
void Damaged(const std::string& path, const std::string& failure) {
  engine::log::Error("ERROR ON LOADING DATA: ", failure, " (file ", path, ")");
  std::string error;
  std::filesystem::path aside = SafeFile::KeepAside(path, error);
  if (aside.empty())
    engine::log::Error("the unreadable file stays in place: ", error);
  else
    engine::log::Warning("the unreadable file is kept as ", aside.string());
}

template <class T>
std::optional<T> Finish(DataSaver_BinaryFormatter::LoadResult* result, LoadStatus status, std::string error,
                        std::optional<T> record = std::nullopt) {
  // Callers may pass no result, and then learn only whether there is a record.
  if (result) *result = {status, std::move(error)};
  return record;
}
}  // namespace

bool DataSaver_BinaryFormatter::IsKeptUntouched(const std::string& dataPath) {
  return KeptUntouched().count(Key(dataPath)) != 0;
}

void DataSaver_BinaryFormatter::ResetClassValues() { KeptUntouched().clear(); }

template <class T>
bool DataSaver_BinaryFormatter::SaveData(const T& data, const std::string& dataPath, std::string* errorOut) {
  std::string error;
  // Checked before anything is written, because even a successful replacement would destroy the
  // file the load chose to keep.
  if (IsKeptUntouched(dataPath)) {
    error = "the file " + dataPath + " could not be read when the game started, so it is not overwritten";
  } else {
    // Saves run on the main thread; one buffer serves them all, so a save allocates nothing once
    // the first has sized it.
    static std::vector<uint8_t> bytes;
    Mapping<T>::Write(data, bytes);
    if (SafeFile::Write(dataPath, bytes, error)) {
      engine::log::Info("BF SAVE DATA: SUCCESS!");
      return true;
    }
  }
  engine::log::Error("ERROR ON SAVING DATA: IOException: ", error);
  if (errorOut) *errorOut = error;
  return false;
}

template <class T>
std::optional<T> DataSaver_BinaryFormatter::LoadData(const std::string& dataPath, LoadResult* result) {
  std::vector<uint8_t> bytes;
  std::string error;
  SafeFile::ReadFailure failure;
  if (!SafeFile::Read(dataPath, bytes, error, kMaxFileBytes, &failure)) {
    switch (failure) {
      case SafeFile::ReadFailure::Missing:
        engine::log::Error("BF LOAD DATA: ERROR DATA NOT FOUND !");
        return Finish<T>(result, LoadStatus::Missing, {});
      case SafeFile::ReadFailure::TooLarge:
        // No record comes near the limit: this file is not one, and keeping it aside loses nothing.
        Damaged(dataPath, "SerializationException: " + error);
        return Finish<T>(result, LoadStatus::Damaged, error);
      default:
        // The file may hold the player's progress: it is left as it is and never overwritten.
        engine::log::Error("ERROR ON LOADING DATA: IOException: ", error, "; the file is left as it is");
        KeptUntouched().insert(Key(dataPath));
        return Finish<T>(result, LoadStatus::Unreadable, error);
    }
  }
  T record;
  const char* exception = "";
  const LoadStatus status = FromBytes(bytes, record, error, &exception);
  if (status == LoadStatus::Damaged) {
    Damaged(dataPath, exception + (": " + error));
    return Finish<T>(result, LoadStatus::Damaged, error);
  }
  engine::log::Info("BF LOAD DATA: SUCCESS!");
  if (status == LoadStatus::Empty) return Finish<T>(result, LoadStatus::Empty, {});
  return Finish<T>(result, LoadStatus::Loaded, {}, std::optional<T>(std::move(record)));
}

template <class T>
LoadStatus DataSaver_BinaryFormatter::FromBytes(std::span<const uint8_t> bytes, T& record, std::string& error,
                                                const char** exception) {
  error.clear();
  if (Mapping<T>::ReadDirect(bytes, record)) return LoadStatus::Loaded;
  // Another valid layout, or a fault to name. The graph lives only for this read: after a large
  // hostile file it holds far more than any record and is let go at once.
  engine::serial::Graph graph;
  if (!engine::serial::NrbfReader::Read(bytes, graph, error)) {
    if (exception) *exception = "SerializationException";
    return LoadStatus::Damaged;
  }
  if (!graph.Root()) return LoadStatus::Empty;
  if (!Mapping<T>::FromGraph(graph, record, error)) {
    if (exception) *exception = "InvalidCastException";
    return LoadStatus::Damaged;
  }
  return LoadStatus::Loaded;
}

template bool DataSaver_BinaryFormatter::SaveData<PlayerData>(const PlayerData&, const std::string&, std::string*);
template bool DataSaver_BinaryFormatter::SaveData<ShopUData>(const ShopUData&, const std::string&, std::string*);
template std::optional<PlayerData> DataSaver_BinaryFormatter::LoadData<PlayerData>(const std::string&, LoadResult*);
template std::optional<ShopUData> DataSaver_BinaryFormatter::LoadData<ShopUData>(const std::string&, LoadResult*);
template LoadStatus DataSaver_BinaryFormatter::FromBytes<PlayerData>(std::span<const uint8_t>, PlayerData&,
                                                                     std::string&, const char**);
template LoadStatus DataSaver_BinaryFormatter::FromBytes<ShopUData>(std::span<const uint8_t>, ShopUData&,
                                                                    std::string&, const char**);

}  // namespace Korvel
