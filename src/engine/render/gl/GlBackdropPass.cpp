#include "engine/render/gl/GlBackdropPass.h"

#include "engine/render/Backdrop.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine::gl {

GlBackdropPass::~GlBackdropPass() {
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (nebula_) gl_.DeleteTextures(1, &nebula_);
}

bool GlBackdropPass::Init(const std::string& versionLine) {
  if (!program_.Build(gl_, "Backdrop", versionLine, shaders::kBackdropVertex, shaders::kBackdropFragment)) return false;
  gl_.GenVertexArrays(1, &vao_);
  TexturePtr nebula = NebulaTexture();
  nebula_ = GlTextureCache::Create(gl_, nebula->width(), nebula->height(), nebula->rgba().data(), true, false);
  return true;
}

void GlBackdropPass::Draw(int width, int height, float time, RenderStats& stats) {
  // Cover the screen with the portrait texture, keeping its aspect.
  const float screenAspect = float(width) / float(height), textureAspect = 0.5f;
  Vec2 uvScale = screenAspect > textureAspect ? Vec2(1, textureAspect / screenAspect) : Vec2(screenAspect / textureAspect, 1);
  if (!program_.Use()) return;
  program_.Set("uUvScale", uvScale);
  program_.Set("uScroll", time * 0.004f);
  program_.Set("uPixels", Vec2(float(width), float(height)));
  program_.Set("uTime", time);
  program_.Set("uNebula", 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, nebula_);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(vao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.BindVertexArray(0);
  gl_.DepthMask(GL_TRUE);
  stats.Count(1);
}

}  // namespace engine::gl
