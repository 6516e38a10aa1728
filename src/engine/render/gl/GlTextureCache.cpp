/*
 * Uploads a texture's pixels the first time it is bound and deletes the GL copy once it has gone
 * unbound for too long. Bind stamps an entry with the frame number last given to EndFrame, and
 * EndFrame measures age against that stamp. Create stays outside the map, so its caller owns the
 * texture it returns.
 */
#include "engine/render/gl/GlTextureCache.h"

namespace engine::gl {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : entries_) gl_.DeleteTextures(1, &e.id);
}

GLuint GlTextureCache::Create(const Api& gl, int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps) {
  GLuint id = 0;
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A mipmap filter on a texture with only level 0 would leave it incomplete, and it would not
  // sample properly.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
  return id;
}

void GlTextureCache::Bind(const Texture& texture) {
  Entry& e = entries_[texture.id()];
  // GL never hands out the name 0, so 0 marks an entry the map has just made.
  if (!e.id) {
    const std::vector<uint8_t> rgba = texture.Pixels();  // painted now; uploaded, they are let go
    e.id = Create(gl_, texture.width(), texture.height(), rgba.data(), texture.repeat(), true);
  }
  e.lastUse = frame_;
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, e.id);
}

void GlTextureCache::EndFrame(int64_t frame, int64_t keepFrames) {
  frame_ = frame;
  std::erase_if(entries_, [&](auto& kv) {
    // With keepFrames 600, an entry last used in frame 100 survives frame 700 and goes in frame
    // 701.
    if (frame - kv.second.lastUse <= keepFrames) return false;
    gl_.DeleteTextures(1, &kv.second.id);
    return true;
  });
}

}  // namespace engine::gl
