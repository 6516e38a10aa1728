#pragma once
// Writes, reads and deletes one record as a JSON text file "NAME.txt" in the folder "data" of the
// persistent data folder (the game settings). Writes replace the file through a temporary file;
// a file that cannot be read or parsed is moved aside as "NAME.txt.unreadable-YYYYMMDD-HHMMSS".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Korvel {

class DataSaver_JSON {
 public:
  // Far above any settings file (a few hundred bytes): a larger file is refused before it is
  // read, as one that cannot be parsed.
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  // Pretty-printed, 7-bit ASCII. On failure logs the warnings "Failed To PlayerInfo Data to: …"
  // and "Error: …" and returns false; success is not logged.
  template <class T>
  static bool SaveData(const T& dataToSave, const std::string& dataFileName);

  // The record, or nothing when the folder or file is missing or the file cannot be read.
  template <class T>
  static std::optional<T> LoadData(const std::string& dataFileName);

  // The file's text for the record: pretty-printed JSON, 7-bit ASCII.
  template <class T>
  static std::string Format(const T& record);
  // The file's bytes as the record: decoded as ASCII, parsed, mapped. False with `error` set.
  template <class T>
  static bool Parse(std::span<const uint8_t> bytes, T& out, std::string& error);

  static bool DeleteData(const std::string& dataFileName);

  // DataFolder()/data/NAME.txt
  static std::filesystem::path PathOf(const std::string& dataFileName);
};

}  // namespace Korvel
