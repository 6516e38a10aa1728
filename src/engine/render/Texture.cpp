/*
 * Checks the pixel data against the size once, at construction, and gives each texture the next id
 * from an atomic counter.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextTextureId{1};
}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, bool repeat)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      repeat_(repeat),
      id_(gNextTextureId++) {
  // Widening before multiplying keeps large sizes from overflowing int; a 2x2 texture needs 16
  // bytes.
  if (width_ <= 0 || height_ <= 0 || rgba_.size() != size_t(width_) * size_t(height_) * 4) {
    log::Error("texture \"", name_, "\" has ", rgba_.size(), " bytes for ", width_, "x", height_,
               " pixels; a white texel stands in");
    width_ = height_ = 1;
    rgba_ = {255, 255, 255, 255};
  }
}

}  // namespace engine
