/*
 * Loads whole files under a size limit, replaces files by way of a temporary neighbour, and
 * renames unusable ones out of the way. The operations share no state and report trouble through
 * their result and an error text. A read opens once, checks kind and size on that descriptor, then
 * loops to the end of the file. A write goes through write, flush, sync, close and rename in that
 * order, and the app layer is told only once the rename has succeeded.
 */
#include "engine/io/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/app/DataFolder.h"

namespace engine::io {
namespace fs = std::filesystem;

namespace {
std::string Describe(const char* what, const fs::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}
}  // namespace

bool SafeFile::Read(const fs::path& path, std::vector<uint8_t>& bytes, std::string& error, size_t maxBytes,
                    ReadFailure* failure) {
  bytes.clear();
  ReadFailure ignored;
  // Bound to a local when the caller passes no pointer, so the code below can set the reason
  // without testing for null.
  ReadFailure& why = failure ? *failure : ignored;
  why = ReadFailure::None;
  // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    // ENOTDIR means that a parent in the path is itself not a folder, so no file can exist there
    // either.
    why = err == ENOENT || err == ENOTDIR ? ReadFailure::Missing
          : err == EISDIR                 ? ReadFailure::NotAFile
                                          : ReadFailure::Unreadable;
    error = err == EISDIR ? "cannot read " + path.string() + ": it is a folder" : Describe("cannot open", path, err);
    return false;
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = ReadFailure::Unreadable;
    error = Describe("cannot examine", path, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = ReadFailure::NotAFile;
    error = "cannot read " + path.string() + ": " +
            (S_ISDIR(st.st_mode)    ? "it is a folder"
             : S_ISFIFO(st.st_mode) ? "it is a pipe, not a file"
                                    : "it is not a regular file");
    return false;
  }
  // The limit is inclusive: with a maximum of 100, a file of 100 bytes is read and one of 101
  // refused.
  if (uint64_t(st.st_size) > maxBytes) {
    why = ReadFailure::TooLarge;
    error = "cannot read " + path.string() + ": it holds " + std::to_string(st.st_size) + " bytes, more than the " +
            std::to_string(maxBytes) + " bytes such a file may hold";
    return false;
  }
  // Regular files never block; reads below wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Only saves reallocations; the loop trusts read's zero at the end of the file, so one that
  // shrinks or grows meanwhile is still read to its real end.
  bytes.reserve(size_t(st.st_size));
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // A signal arrived before any data did; nothing is lost by asking again.
      if (errno == EINTR) continue;
      why = ReadFailure::Unreadable;
      error = Describe("cannot read", path, errno);
      // Drops the part already read, so a failed read leaves no partial content with the caller.
      bytes.clear();
      return false;
    }
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + size_t(n) > maxBytes) {
      why = ReadFailure::TooLarge;
      error = "cannot read " + path.string() + ": it grew past the " + std::to_string(maxBytes) +
              " bytes such a file may hold";
      bytes.clear();
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return true;
}

bool SafeFile::Write(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
  fs::path temporary = path;
  // Appended to the full name ("a.json" becomes "a.json.tmp"), which keeps it in the target's
  // folder, as a rename cannot cross file systems.
  temporary += ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    const int err = errno;
    error = err == ENOENT ? "cannot create " + temporary.string() + ": its folder does not exist"
                          : Describe("cannot create", temporary, err);
    return false;
  }
  // The order matters: fflush hands stdio's buffer to the system, and only then can fsync push it
  // to the disk. An empty span passes, as 0 bytes written equals 0 asked for.
  bool ok =
      std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  // Saved now because fclose may overwrite errno.
  int err = errno;
  // Closes in every case, but its error counts only if nothing failed earlier, so the first cause
  // is the one reported.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The text is built before the temporary file is removed, while errno still belongs to the
    // rename.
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
  // Looks for a free name because rename would replace an existing file. An error in exists ends
  // the search as if the name were free; rename then sets ec anew, so its result alone decides.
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
