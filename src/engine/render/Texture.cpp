#include "engine/render/Texture.h"

#include <atomic>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextTextureId{1};
std::atomic<uint64_t> gPainted{0};
}  // namespace

uint64_t Texture::paintedCount() { return gPainted.load(); }

Texture::Texture(std::string name, int width, int height, Painter paint, bool repeat)
    : name_(std::move(name)), width_(width), height_(height), paint_(std::move(paint)), repeat_(repeat),
      id_(gNextTextureId++) {
  if (width_ <= 0 || height_ <= 0) {
    log::Error("texture \"", name_, "\" is ", width_, "x", height_, " pixels; a white texel stands in");
    width_ = height_ = 1;
    paint_ = nullptr;
    rgba_ = {255, 255, 255, 255};
  }
}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, bool repeat)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), repeat_(repeat),
      id_(gNextTextureId++) {
  if (width_ <= 0 || height_ <= 0 || rgba_.size() != size_t(width_) * size_t(height_) * 4) {
    log::Error("texture \"", name_, "\" has ", rgba_.size(), " bytes for ", width_, "x", height_,
               " pixels; a white texel stands in");
    width_ = height_ = 1;
    rgba_ = {255, 255, 255, 255};
  }
}

std::vector<uint8_t> Texture::Pixels() const {
  if (!paint_) return rgba_;
  std::vector<uint8_t> rgba = paint_();
  ++gPainted;
  const size_t bytes = size_t(width_) * size_t(height_) * 4;
  if (rgba.size() != bytes) {
    // The size is fixed when the texture is made (materials and the renderer rely on it), so
    // the pixels keep it, all white.
    log::Error("texture \"", name_, "\" was painted with ", rgba.size(), " bytes for ", width_, "x", height_,
               " pixels; white texels stand in");
    rgba.assign(bytes, 255);
  }
  return rgba;
}

}  // namespace engine
