/*
 * Draws particles as instanced quads. Init builds the program and a vertex array that pairs six
 * fixed corners with a buffer of per-particle data. Draw collects the visible particles of all
 * emitters into data_, uploads them in one go and issues a single additive draw.
 */
#include "engine/render/gl/GlParticlePass.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemUpdater.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

GlParticlePass::~GlParticlePass() {
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (corners_) gl_.DeleteBuffers(1, &corners_);
  if (instances_) gl_.DeleteBuffers(1, &instances_);
}

bool GlParticlePass::Init(const std::string& versionLine) {
  if (!program_.Build(gl_, "Particles", versionLine, shaders::kParticleVertex, shaders::kParticleFragment))
    return false;
  // Two triangles covering the square from -1 to 1, as x, y pairs.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  gl_.GenVertexArrays(1, &vao_);
  gl_.BindVertexArray(vao_);
  gl_.GenBuffers(1, &corners_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, corners_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl_.GenBuffers(1, &instances_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  auto attrib = [&](GLuint loc, GLint size, size_t offset) {
    gl_.EnableVertexAttribArray(loc);
    gl_.VertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
    // The corners advance per vertex and these per particle, so three particles run the vertex
    // shader's six corners three times.
    gl_.VertexAttribDivisor(loc, 1);
  };
  attrib(1, 4, offsetof(Instance, centerSize));
  attrib(2, 4, offsetof(Instance, color));
  attrib(3, 1, offsetof(Instance, rotation));
  gl_.BindVertexArray(0);
  return true;
}

void GlParticlePass::Draw(const RenderView& view, int cullingMask, RenderStats& stats) {
  // Cleared before the early returns, so no particles linger from an earlier call. The capacity
  // stays for reuse.
  data_.clear();
  if (!Engine::HasCurrent()) return;
  for (ParticleSystem* ps : ParticleSystemUpdater::Get().Emitters()) {
    if (!(cullingMask & (1 << ps->gameObject().layer()))) continue;
    for (const Particle& p : ps->particles())
      if (p.color.w > 0 && p.size > 0) data_.push_back({Vec4(p.position, p.size), p.color, p.rotation});
  }
  stats.particles = int(data_.size());
  if (data_.empty()) return;

  // The camera's right and up in world space: rows of the view's rotation (undoing the mirror).
  const Mat4 inv = glm::inverse(view.view);
  if (!program_.Use()) return;
  program_.Set("uViewProjection", view.viewProjection());
  program_.Set("uCameraRight", Vec3(inv[0]));
  program_.Set("uCameraUp", Vec3(inv[1]));
  gl_.BindBuffer(GL_ARRAY_BUFFER, instances_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(Instance)), data_.data(), GL_STREAM_DRAW);
  gl_.Enable(GL_BLEND);
  // Plain addition gives the same sum in any order, so the particles need no sorting. Blending
  // ignores alpha here, which leaves any fading to the colour the shader puts out.
  gl_.BlendFunc(GL_ONE, GL_ONE);
  gl_.Enable(GL_DEPTH_TEST);
  // Particles are tested against the depth already drawn but do not hide one another.
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(vao_);
  gl_.DrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(data_.size()));
  gl_.BindVertexArray(0);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  // Two triangles per quad.
  stats.Count(int64_t(data_.size()) * 2);
}

}  // namespace engine::gl
