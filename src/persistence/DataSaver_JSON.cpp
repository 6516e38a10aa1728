/*
 * Stores a record as JSON text, with the conversion between record and text kept apart from the
 * file handling. Saving formats first and then writes; loading reads the bytes, parses them and
 * maps the result onto a new record. Expected failures come back as false or an empty optional
 * with a log line, and a file that exists but cannot be used is moved aside on the way.
 */
#include "persistence/DataSaver_JSON.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "core/GameSettings.h"
#include "engine/app/DataFolder.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"
#include "persistence/GameSettingsJson.h"

namespace Korvel {
namespace fs = std::filesystem;

namespace {
// Left undefined so that a record type without its own JSON mapping is rejected at compile time.
template <class T>
struct Mapping;
template <>
struct Mapping<GameSettings> : GameSettingsJson {};

fs::path Folder() { return engine::app::DataFolder() / "data"; }

// The path as the log texts show it, with "\" separators.
std::string Shown(const fs::path& path) {
  std::string s = path.string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// Serves both an unreadable and an unparsable file. An empty path from KeepAside means the move
// failed, and the load still ends normally without a record.
void LoadFailed(const fs::path& path, const std::string& message) {
  engine::log::Warning("Failed To Load Data from: ", Shown(path));
  engine::log::Warning("Error: ", message);
  std::string error;
  fs::path aside = engine::io::SafeFile::KeepAside(path, error);
  if (aside.empty())
    engine::log::Warning("the unreadable file stays in place: ", error);
  else
    engine::log::Warning("the unreadable file is kept as ", aside.string());
}
}  // namespace

fs::path DataSaver_JSON::PathOf(const std::string& dataFileName) { return Folder() / (dataFileName + ".txt"); }

template <class T>
bool DataSaver_JSON::SaveData(const T& dataToSave, const std::string& dataFileName) {
  fs::path path = PathOf(dataFileName);
  std::string text = Format(dataToSave);
  std::error_code ec;
  // A folder that already exists is no error here, so ec is set only when the folder cannot be
  // made, and the write is then not tried.
  fs::create_directories(Folder(), ec);
  std::string error;
  if (ec) {
    error = "cannot create the folder " + Folder().string() + ": " + ec.message();
  } else if (engine::io::SafeFile::Write(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error)) {
    return true;
  }
  engine::log::Warning("Failed To PlayerInfo Data to: ", Shown(path));
  engine::log::Warning("Error: ", error);
  return false;
}

template <class T>
std::optional<T> DataSaver_JSON::LoadData(const std::string& dataFileName) {
  std::error_code ec;
  if (!fs::is_directory(Folder(), ec)) {
    engine::log::Warning("Directory does not exist");
    return std::nullopt;
  }
  fs::path path = PathOf(dataFileName);
  if (!fs::exists(path, ec)) {
    engine::log::Info("File does not exist");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!engine::io::SafeFile::Read(path, bytes, error, kMaxFileBytes)) {
    LoadFailed(path, error);
    return std::nullopt;
  }
  T record;
  if (!Parse(bytes, record, error)) {
    LoadFailed(path, error);
    return std::nullopt;
  }
  return record;
}

template <class T>
std::string DataSaver_JSON::Format(const T& record) {
  return Mapping<T>::ToJson(record).dump(4, ' ', true);  // ensure_ascii: 7-bit only
}

template <class T>
bool DataSaver_JSON::Parse(std::span<const uint8_t> bytes, T& out, std::string& error) {
  // Decoded as ASCII: a byte outside it reads as '?', as the platform's decoder does.
  std::string text(bytes.begin(), bytes.end());
  // The cast is needed because plain char may be signed, and such a byte would then be negative
  // and never exceed 127.
  for (char& c : text)
    if (static_cast<unsigned char>(c) > 127) c = '?';
  // The false turns exceptions off, so bad text gives a discarded value to test instead of a
  // throw.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "the text is not valid JSON";
    return false;
  }
  return Mapping<T>::FromJson(json, out, error);
}

bool DataSaver_JSON::DeleteData(const std::string& dataFileName) {
  std::error_code ec;
  if (!fs::is_directory(Folder(), ec)) {
    engine::log::Warning("Directory does not exist");
    return false;
  }
  fs::path path = PathOf(dataFileName);
  if (!fs::exists(path, ec)) {
    engine::log::Info("File does not exist");
    return false;
  }
  // remove also returns false, with no error set, when the file vanished after the check above;
  // the log then needs its own text.
  if (!fs::remove(path, ec) || ec) {
    engine::log::Warning("Failed To Delete Data: ", ec ? ec.message() : std::string("the file could not be removed"));
    return false;
  }
  engine::log::Info("Data deleted from: ", Shown(path));
  return true;
}

// Only the types listed here can be linked from other files, as the template bodies are not in the
// header.
template bool DataSaver_JSON::SaveData<GameSettings>(const GameSettings&, const std::string&);
template std::optional<GameSettings> DataSaver_JSON::LoadData<GameSettings>(const std::string&);
template std::string DataSaver_JSON::Format<GameSettings>(const GameSettings&);
template bool DataSaver_JSON::Parse<GameSettings>(std::span<const uint8_t>, GameSettings&, std::string&);

}  // namespace Korvel
