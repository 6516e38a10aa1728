#pragma once
// GlTextureCache: GPU copies of textures, made on first use and kept by texture id. Entries not
// used for a while are let go, so textures made and dropped while the game runs do not pile up.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GlTextureCache {
 public:
  explicit GlTextureCache(const Api& gl) : gl_(gl) {}
  ~GlTextureCache();

  // Binds the texture to unit 0.
  void Bind(const Texture& texture);
  // Lets go of textures unused for this many frames; call once a frame.
  void EndFrame(int64_t frame, int64_t keepFrames = 600);

  // A new texture object with linear filtering and the given wrap mode (also for other passes).
  static GLuint Create(const Api& gl, int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps);

 private:
  struct Entry {
    GLuint id = 0;
    int64_t lastUse = 0;
  };
  const Api& gl_;
  std::unordered_map<uint64_t, Entry> entries_;
  int64_t frame_ = 0;
};

}  // namespace engine::gl
