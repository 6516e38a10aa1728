#include "engine/render/Texture.h"

#include <atomic>
#include <map>
#include <mutex>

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
  }
}

std::vector<uint8_t> Texture::Pixels() const {
  const size_t bytes = size_t(width_) * size_t(height_) * 4;
  if (!paint_) return std::vector<uint8_t>(bytes, 255);
  std::vector<uint8_t> rgba = paint_();
  ++gPainted;
  if (rgba.size() != bytes) {
    // The size is fixed when the texture is made (materials and the renderer rely on it), so
    // the pixels keep it, all white.
    log::Error("texture \"", name_, "\" was painted with ", rgba.size(), " bytes for ", width_, "x", height_,
               " pixels; white texels stand in");
    rgba.assign(bytes, 255);
  }
  return rgba;
}

TexturePtr SharedTexture(const std::string& key, const std::function<TexturePtr()>& make) {
  static std::mutex mutex;  // scenes may be built on several threads (tests)
  static std::map<std::string, std::weak_ptr<const Texture>> kept;
  const std::lock_guard lock(mutex);
  std::weak_ptr<const Texture>& slot = kept[key];
  if (TexturePtr texture = slot.lock()) return texture;
  TexturePtr texture = make();
  slot = texture;
  return texture;
}

}  // namespace engine
