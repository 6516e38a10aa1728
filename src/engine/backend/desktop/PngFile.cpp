/*
 * Encodes RGBA pixels as PNG straight into a C file; stb's output callback and the caller share a
 * Sink, which carries write errors back.
 */
#include "engine/backend/desktop/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {
namespace {

struct Sink {
  std::FILE* file;
  bool failed = false;
};

// The callback returns nothing to stb, so a short write is remembered in the sink and later chunks
// are skipped.
void WriteChunk(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  if (!sink->failed && std::fwrite(data, 1, size_t(size), sink->file) != size_t(size)) sink->failed = true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // A 2x2 image needs exactly 16 bytes; the encoder would read past the end of a shorter buffer.
  if (rgba.size() != size_t(width) * size_t(height) * 4) {
    log::Error("cannot write ", path, ": ", rgba.size(), " bytes are not ", width, "x", height, " RGBA pixels");
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log::Error("cannot write ", path, ": ", std::strerror(errno));
    return false;
  }
  Sink sink{f};
  const int ok = stbi_write_png_to_func(WriteChunk, &sink, width, height, 4, rgba.data(), width * 4);
  // fclose flushes buffered bytes, so a full disk may show only here.
  const bool closed = std::fclose(f) == 0;
  if (!ok || sink.failed || !closed) {
    log::Error("cannot write ", path, ": the disk refused the data (full?)");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

}  // namespace engine
