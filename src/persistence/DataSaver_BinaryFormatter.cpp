#include "persistence/DataSaver_BinaryFormatter.h"

#include <filesystem>
#include <vector>

#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/ShopUDataGraph.h"

namespace Korvel {
namespace {
template <class T>
struct Mapping;
template <>
struct Mapping<PlayerData> : PlayerDataGraph {};
template <>
struct Mapping<ShopUData> : ShopUDataGraph {};

void LoadFailed(const std::string& path, const std::string& failure) {
  engine::log::Error("ERROR ON LOADING DATA: ", failure, " (file ", path, ")");
  std::string error;
  std::filesystem::path aside = engine::io::SafeFile::KeepAside(path, error);
  if (aside.empty())
    engine::log::Error("the unreadable file stays in place: ", error);
  else
    engine::log::Warning("the unreadable file is kept as ", aside.string());
}
}  // namespace

template <class T>
bool DataSaver_BinaryFormatter::SaveData(const T& data, const std::string& dataPath) {
  std::vector<uint8_t> bytes = engine::serial::NrbfWriter::Write(Mapping<T>::ToGraph(data));
  std::string error;
  if (!engine::io::SafeFile::Write(dataPath, bytes, error)) {
    engine::log::Error("ERROR ON SAVING DATA: IOException: ", error);
    return false;
  }
  engine::log::Info("BF SAVE DATA: SUCCESS!");
  return true;
}

template <class T>
std::optional<T> DataSaver_BinaryFormatter::LoadData(const std::string& dataPath) {
  std::error_code ec;
  if (!std::filesystem::exists(dataPath, ec)) {
    engine::log::Error("BF LOAD DATA: ERROR DATA NOT FOUND !");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!engine::io::SafeFile::Read(dataPath, bytes, error)) {
    LoadFailed(dataPath, "IOException: " + error);
    return std::nullopt;
  }
  engine::serial::Graph graph;
  if (!engine::serial::NrbfReader::Read(bytes, graph, error)) {
    LoadFailed(dataPath, "SerializationException: " + error);
    return std::nullopt;
  }
  if (!graph.Root()) {
    engine::log::Info("BF LOAD DATA: SUCCESS!");
    return std::nullopt;
  }
  T record;
  if (!Mapping<T>::FromGraph(graph, record, error)) {
    LoadFailed(dataPath, "InvalidCastException: " + error);
    return std::nullopt;
  }
  engine::log::Info("BF LOAD DATA: SUCCESS!");
  return record;
}

template bool DataSaver_BinaryFormatter::SaveData<PlayerData>(const PlayerData&, const std::string&);
template bool DataSaver_BinaryFormatter::SaveData<ShopUData>(const ShopUData&, const std::string&);
template std::optional<PlayerData> DataSaver_BinaryFormatter::LoadData<PlayerData>(const std::string&);
template std::optional<ShopUData> DataSaver_BinaryFormatter::LoadData<ShopUData>(const std::string&);

}  // namespace Korvel
