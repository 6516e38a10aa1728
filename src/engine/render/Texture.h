#pragma once
// Texture: RGBA8 pixels made by code (procedural surface patterns, the backdrop). Row 0 is the
// bottom row, as GL expects. Shared by materials; the GPU side caches it by id().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  // pixels must hold width * height * 4 bytes; anything else logs an error and gives a 1×1
  // white texture so a draw never reads past the data.
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, bool repeat = true);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool repeat() const { return repeat_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> rgba_;
  bool repeat_;
  uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
