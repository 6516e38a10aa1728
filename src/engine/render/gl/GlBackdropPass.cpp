/*
 * Draws the backdrop as a single triangle with no vertex buffer, from a nebula texture uploaded
 * once in Init, which must succeed before Draw. Draw turns depth writes back on but leaves the
 * depth test off.
 */
#include "engine/render/gl/GlBackdropPass.h"

#include "engine/render/Backdrop.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine::gl {

GlBackdropPass::~GlBackdropPass() {
  // Both names stay 0 until Init makes them, so a pass that was never set up deletes nothing.
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (nebula_) gl_.DeleteTextures(1, &nebula_);
}

bool GlBackdropPass::Init(const std::string& versionLine) {
  if (!program_.Build(gl_, "Backdrop", versionLine, shaders::kBackdropVertex, shaders::kBackdropFragment)) return false;
  gl_.GenVertexArrays(1, &vao_);
  TexturePtr nebula = NebulaTexture();
  // The temporary pixel vector lives until this statement ends, long enough for the upload.
  nebula_ = GlTextureCache::Create(gl_, nebula->width(), nebula->height(), nebula->Pixels().data(), true, false);
  return true;
}

void GlBackdropPass::Draw(int width, int height, float time, RenderStats& stats) {
  const BackdropMapping m = MapBackdrop(width, height, time);
  if (!program_.Use()) return;
  program_.Set("uNebulaOrigin", m.nebulaOrigin);
  program_.Set("uNebulaPerPixel", m.nebulaPerPixel);
  program_.Set("uStarOrigin", m.starOrigin);
  program_.Set("uStarPerPixel", m.starPerPixel);
  program_.Set("uTime", time);
  program_.Set("uNebula", 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, nebula_);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  // Core profile draws need a bound vertex array, even one without attributes.
  gl_.BindVertexArray(vao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.BindVertexArray(0);
  gl_.DepthMask(GL_TRUE);
  stats.Count(1);
}

}  // namespace engine::gl
