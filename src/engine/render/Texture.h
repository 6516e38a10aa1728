#pragma once
// Texture: RGBA8 pixels made by code (procedural surface patterns, skins, the backdrop). Row 0 is
// the bottom row, as GL expects. Shared by materials; the GPU side caches it by id().
//
// A texture is painted when the renderer uploads it (its Painter), and its pixels live on only
// in the renderer: a headless run, which never draws, never paints it, and a texture the
// renderer dropped and needs again is painted anew (painters are pure functions of what they
// captured).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  // Gives width * height * 4 bytes, row 0 first.
  using Painter = std::function<std::vector<uint8_t>()>;

  // Pixels painted when asked for (Pixels()), never kept here.
  Texture(std::string name, int width, int height, Painter paint, bool repeat = true);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool repeat() const { return repeat_; }
  // The pixels, width() * height() * 4 bytes, painted now. Pixels of the wrong size (or a size
  // that is not positive) log an error and give white texels, so a draw never reads past the
  // data.
  std::vector<uint8_t> Pixels() const;
  uint64_t id() const { return id_; }
  // How many times any painted texture has been painted in this process.
  static uint64_t paintedCount();

 private:
  std::string name_;
  int width_, height_;
  Painter paint_;  // none for a texture of no size: white
  bool repeat_;
  uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

// The texture `make` gives, shared under `key` by every caller while any holds it (one upload
// for every object that wears it), and made again once all have let go.
TexturePtr SharedTexture(const std::string& key, const std::function<TexturePtr()>& make);

}  // namespace engine
