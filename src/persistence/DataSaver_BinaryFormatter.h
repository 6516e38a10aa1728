#pragma once
// Writes and reads one record as an MS-NRBF file (the player and shop records).
//
// Beyond the plain create-and-write: a save goes to a temporary file that then replaces the old
// one, so a failed or interrupted save leaves the previous file readable; a file that was read but
// does not hold the record (damaged) is moved aside as "NAME.unreadable-YYYYMMDD-HHMMSS" before the
// caller's fresh record can overwrite it; and a file that could not be read at all (permission
// denied, an I/O error, a folder or a pipe in its place) may well hold the player's progress, so
// it is left exactly as it is and every save to that path is refused for the rest of the session.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Korvel {

class DataSaver_BinaryFormatter {
 public:
  // Far above any real record (a few kilobytes): a larger file is refused before it is read.
  static constexpr size_t kMaxFileBytes = size_t(16) << 20;

  enum class LoadStatus {
    Loaded,      // the record
    Empty,       // a readable stream whose root is empty: no record, no error
    Missing,     // no file at the path
    Damaged,     // read, but not the record (or larger than kMaxFileBytes): moved aside
    Unreadable,  // could not be read: left untouched, and saves to the path are refused
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::string error;  // what went wrong, for Damaged and Unreadable
  };
  // What a file's bytes hold, as LoadData reads them once the file is read: Loaded (with `record`
  // set), Empty, or Damaged with `error` set and `exception` naming its kind as .NET would
  // ("SerializationException": not a stream; "InvalidCastException": a stream, but not the record).
  // A file laid out as the game writes it is read straight into the record; any other stream
  // through its object graph.
  template <class T>
  static LoadStatus FromBytes(std::span<const uint8_t> bytes, T& record, std::string& error,
                              const char** exception = nullptr);

  // Logs "BF SAVE DATA: SUCCESS!" or "ERROR ON SAVING DATA: …"; true on success. `error`, when
  // given, receives the failure's text.
  template <class T>
  static bool SaveData(const T& data, const std::string& dataPath, std::string* error = nullptr);

  // The record, or nothing when there is no file ("BF LOAD DATA: ERROR DATA NOT FOUND !"), when
  // the stream's root is empty, or when it cannot be read ("ERROR ON LOADING DATA: …").
  template <class T>
  static std::optional<T> LoadData(const std::string& dataPath, LoadResult* result = nullptr);

  // True once a load found the file at the path unreadable: saves to it are refused.
  static bool IsKeptUntouched(const std::string& dataPath);
  // Forgets those paths (a new session).
  static void ResetClassValues();
};

}  // namespace Korvel
