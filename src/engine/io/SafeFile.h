#pragma once
// File access that never loses a good file: writes go to a temporary file in the same folder,
// are flushed to the disk and then renamed over the old file, so a failed or interrupted write
// leaves the previous file as it was; a file that cannot be used is moved aside under a dated
// name rather than overwritten.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine::io {

class SafeFile {
 public:
  // The whole file; false with `error` set when it cannot be read.
  static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error);
  // Replaces the file with `bytes`; false with `error` set, the old file untouched, on failure.
  static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
  // Renames the file to "NAME.unreadable-YYYYMMDD-HHMMSS" (local time; "-2", "-3", … if taken).
  // Returns the new path, or an empty path with `error` set.
  static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine::io
