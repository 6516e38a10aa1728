#include "engine/io/SafeFile.h"

#include "engine/app/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace engine::io {
namespace fs = std::filesystem;

namespace {
std::string Describe(const char* what, const fs::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}
}  // namespace

bool SafeFile::Read(const fs::path& path, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "cannot read " + path.string() + ": it is a folder";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = Describe("cannot open", path, errno);
    return false;
  }
  uint8_t chunk[16384];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  bool failed = std::ferror(f) != 0;
  int err = errno;
  std::fclose(f);
  if (failed) {
    error = Describe("cannot read", path, err);
    return false;
  }
  return true;
}

bool SafeFile::Write(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
  fs::path temporary = path;
  temporary += ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    error = Describe("cannot create", temporary, errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
            ::fsync(fileno(f)) == 0;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe("cannot replace", path, errno);
    std::remove(temporary.c_str());
    return false;
  }
  if (!ok) {
    error = Describe("cannot write", temporary, err);
    std::remove(temporary.c_str());
    return false;
  }
#ifndef __EMSCRIPTEN__
  // The rename itself reaches the disk with the folder's entry: without this, a power cut soon
  // after could bring back the old file (never a broken one). Best effort.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#endif
  app::NotifyDataWritten();
  return true;
}

fs::path SafeFile::KeepAside(const fs::path& path, std::string& error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".unreadable-%Y%m%d-%H%M%S", &local);
  fs::path aside = path;
  aside += stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = path;
    aside += std::string(stamp) + "-" + std::to_string(n);
  }
  fs::rename(path, aside, ec);
  if (ec) {
    error = "cannot move " + path.string() + " aside: " + ec.message();
    return {};
  }
  return aside;
}

}  // namespace engine::io
