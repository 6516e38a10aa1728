#pragma once
// Writes and reads one record as an MS-NRBF file (the player and shop records).
//
// Beyond the plain create-and-write: a save goes to a temporary file that then replaces the old
// one, so a failed or interrupted save leaves the previous file readable; a file that exists but
// cannot be read as the record is moved aside as "NAME.unreadable-YYYYMMDD-HHMMSS" before the
// caller's fresh record can overwrite it.
#include <optional>
#include <string>

namespace Korvel {

class DataSaver_BinaryFormatter {
 public:
  // Logs "BF SAVE DATA: SUCCESS!" or "ERROR ON SAVING DATA: …"; true on success.
  template <class T>
  static bool SaveData(const T& data, const std::string& dataPath);

  // The record, or nothing when there is no file ("BF LOAD DATA: ERROR DATA NOT FOUND !"), when
  // the stream's root is empty, or when it cannot be read ("ERROR ON LOADING DATA: …").
  template <class T>
  static std::optional<T> LoadData(const std::string& dataPath);
};

}  // namespace Korvel
