#pragma once
// File access that never loses a good file: writes go to a temporary file in the same folder,
// are flushed to the disk and then renamed over the old file, so a failed or interrupted write
// leaves the previous file as it was; a file that cannot be used is moved aside under a dated
// name rather than overwritten.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine::io {

class SafeFile {
 public:
  // Why a read failed.
  enum class ReadFailure {
    None,
    Missing,     // there is no file at the path
    NotAFile,    // a folder, a pipe, a device: refused before reading (a pipe would block)
    TooLarge,    // a regular file larger than the caller's limit: refused before reading
    Unreadable,  // permission denied, an I/O error: the file itself may be fine
  };
  static constexpr size_t kNoLimit = SIZE_MAX;

  // The whole of a regular file of at most `maxBytes`; false with `error` set (and `failure`,
  // when given) when it cannot be read. The file is opened once and examined through that same
  // descriptor, so what is checked is what is read.
  static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error,
                   size_t maxBytes = kNoLimit, ReadFailure* failure = nullptr);
  // Replaces the file with `bytes`; false with `error` set, the old file untouched, on failure.
  static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
  // Renames the file to "NAME.unreadable-YYYYMMDD-HHMMSS" (local time; "-2", "-3", … if taken).
  // Returns the new path, or an empty path with `error` set.
  static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine::io
