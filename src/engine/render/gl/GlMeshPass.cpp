/*
 * Draws the mesh renderers of a world in three steps: Draw gathers them into batches by mesh and
 * material, sorts the batches, then sends each through DrawBatch as one instanced call. Upload
 * puts a mesh on the GPU the first time a batch needs it, and ReleaseUnused drops it again after a
 * long idle spell. One instance buffer serves every batch and is refilled just before each draw.
 * Init must come before the first Draw, because each vertex array made by Upload records that
 * buffer's name.
 */
#include "engine/render/gl/GlMeshPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

GlMeshPass::~GlMeshPass() {
  for (auto& [id, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vertices);
    gl_.DeleteBuffers(1, &m.indices);
  }
  if (instanceBuffer_) gl_.DeleteBuffers(1, &instanceBuffer_);
}

// The instance buffer is made even if a program fails. The chain stops at the first program that
// does not build, so those after it are then not tried.
bool GlMeshPass::Init(const std::string& versionLine) {
  gl_.GenBuffers(1, &instanceBuffer_);
  return lit_.Build(gl_, "Lit", versionLine, shaders::kMeshVertex, shaders::kLitFragment) &&
         unlit_.Build(gl_, "Unlit", versionLine, shaders::kMeshVertex, shaders::kUnlitFragment) &&
         hologram_.Build(gl_, "Hologram", versionLine, shaders::kMeshVertex, shaders::kHologramFragment);
}

// Returns the mesh's GPU copy and marks it used in this frame, which keeps ReleaseUnused away from
// it. The map is keyed by mesh id and a non-zero vao means already uploaded, so the vertex and
// index arrays are read once per entry, not compared again later.
GlMeshPass::GpuMesh& GlMeshPass::Upload(const Mesh& mesh, int64_t frame) {
  GpuMesh& m = meshes_[mesh.id()];
  m.lastUse = frame;
  if (m.vao) return m;
  gl_.GenVertexArrays(1, &m.vao);
  gl_.BindVertexArray(m.vao);
  gl_.GenBuffers(1, &m.vertices);
  gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertices);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(),
                 GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  auto attrib = [&](GLuint loc, GLint size, size_t offset) {
    gl_.EnableVertexAttribArray(loc);
    gl_.VertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(MeshVertex, position));
  attrib(1, 3, offsetof(MeshVertex, normal));
  attrib(2, 2, offsetof(MeshVertex, uv));
  attrib(3, 4, offsetof(MeshVertex, color));
  // The model matrix comes from the shared instance buffer, one column per location.
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A mat4 attribute takes four locations. Columns 0 to 3 go to locations 4 to 7 at byte offsets
  // 0, 16, 32 and 48, and the divisor of 1 moves to the next matrix per instance rather than per
  // vertex.
  for (GLuint c = 0; c < 4; ++c) {
    gl_.EnableVertexAttribArray(4 + c);
    gl_.VertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<const void*>(size_t(c) * sizeof(Vec4)));
    gl_.VertexAttribDivisor(4 + c, 1);
  }
  // The vertex array remembers the index buffer binding, so this has to happen while it is bound,
  // and it must be unbound before any other index buffer is bound.
  gl_.GenBuffers(1, &m.indices);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(),
                 GL_STATIC_DRAW);
  m.indexCount = GLsizei(mesh.indices().size());
  gl_.BindVertexArray(0);
  return m;
}

GlProgram& GlMeshPass::ProgramFor(const Material& material) {
  const std::string& s = material.shader();
  if (s == "Unlit") return unlit_;
  if (s == "Hologram") return hologram_;
  if (s != "Lit") {
    // Unknown names are authoring slips; say so once per name and shade them lit.
    static std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), s) == warned.end()) {
      warned.push_back(s);
      log::Warning("unknown shader \"", s, "\"; drawing it with \"Lit\"");
    }
  }
  return lit_;
}

// Draws all instances of one batch. Blend and depth state are left as Draw set them. A mesh
// without indices, or a program that does not build, ends it before anything is drawn or counted.
void GlMeshPass::DrawBatch(const Batch& b, const RenderWorld& world, const RenderView& view, float time, int64_t frame,
                           RenderStats& stats) {
  GpuMesh& m = Upload(*b.mesh, frame);
  if (m.indexCount == 0) return;
  const Material& mat = *b.material;
  GlProgram& p = ProgramFor(mat);
  if (!p.Use()) return;
  p.Set("uViewProjection", view.viewProjection());
  p.Set("uViewDirection", view.forward);
  p.Set("uColor", mat.color());
  p.Set("uEmission", Vec3(mat.GetColor("_EmissionColor")));
  p.Set("uGlow", mat.GetFloat("_GlowIntensity"));
  p.Set("uGlitch", mat.GetFloat("_GlitchIntensity"));
  p.Set("uMetallic", mat.GetFloat("_Metallic"));
  p.Set("uSmoothness", mat.GetFloat("_Smoothness"));
  p.Set("uEmissionMask", mat.GetFloat("_EmissionMask"));
  p.Set("uOpacity", mat.opacity());
  p.Set("uTime", time);
  // With no main light, a white light from mostly overhead is used. The shader gets the direction
  // towards the light, hence the minus on the light's forward.
  Vec3 toLight = glm::normalize(Vec3(0.3f, 1.0f, -0.4f)), lightColor(1);
  if (const Light* light = world.mainLight()) {
    toLight = -light->transform().forward();
    lightColor = light->color * light->intensity;
  }
  p.Set("uLightDirection", toLight);
  p.Set("uLightColor", lightColor);
  p.Set("uAmbient", world.ambient);
  p.Set("uHasTexture", mat.texture() ? 1.0f : 0.0f);
  p.Set("uTexture", 0);
  if (mat.texture()) textures_.Bind(*mat.texture());

  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphan the buffer so the driver need not wait for the previous batch's draw.
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.models.size() * sizeof(Mat4)), nullptr, GL_STREAM_DRAW);
  // The vertex arrays refer to this buffer by name, so giving it new storage leaves their matrix
  // attributes valid.
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(b.models.size() * sizeof(Mat4)), b.models.data());
  gl_.BindVertexArray(m.vao);
  gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.models.size()));
  gl_.BindVertexArray(0);
  stats.Count(int64_t(b.mesh->triangleCount()) * int64_t(b.models.size()));
  stats.instances += int(b.models.size());
}

void GlMeshPass::Draw(const RenderWorld& world, const RenderView& view, float time, int64_t frame, RenderStats& stats,
                      int cullingMask) {
  // Batches are kept between calls so their matrix vectors keep their capacity. Only the first
  // "used" entries belong to this call; those beyond it are left over from busier ones.
  for (Batch& b : batches_) b.models.clear();
  batchIndex_.clear();
  size_t used = 0;
  const Mat4 viewProjection = view.viewProjection();
  // Pixels across the picture per world unit at clip w = 1 (w is the depth for perspective).
  const float pixelsPerUnit = view.projection[1][1] * view.pixelHeight * 0.5f;
  for (MeshRenderer* r : world.renderers()) {
    const Mesh* mesh = r->mesh();
    const Material* mat = r->sharedMaterial().get();
    if (!mesh || !mat || mesh->triangleCount() == 0) continue;
    if (!(cullingMask & (1 << r->gameObject().layer()))) continue;
    const Transform& t = r->transform();
    // Small on screen: the coarser version, if the mesh has one.
    while (mesh->lowDetail() && pixelsPerUnit > 0) {
      // Estimates the diameter in pixels from the largest scale axis. With radius 1, scale 1, 540
      // pixels per unit and w = 20 it is 2 * 540 / 20 = 54, so a mesh with a limit of 60 gives way
      // to its coarser one, which is then tested against its own limit.
      const Vec3 s = glm::abs(t.lossyScale());
      // At or behind the camera w is zero or negative. The floor makes the estimate huge instead,
      // which keeps the detailed mesh.
      const float w = std::max((viewProjection * Vec4(t.position(), 1)).w, 1e-3f);
      if (2 * mesh->radius() * std::max({s.x, s.y, s.z}) * pixelsPerUnit / w >= mesh->lowDetailBelowPixels()) break;
      mesh = mesh->lowDetail().get();
    }
    // The key uses the mesh chosen above, so near and far copies of one model can land in
    // different batches. The value is the slot in batches_, stored only when the key is new.
    auto [it, added] = batchIndex_.try_emplace({mesh->id(), mat}, used);
    if (added) {
      if (used == batches_.size()) batches_.emplace_back();
      Batch& b = batches_[used++];
      b.mesh = mesh;
      b.material = mat;
      b.blend = mat->EffectiveBlend();
      b.depth = -1e30f;
    }
    // Looked up by index, since emplace_back may have moved the whole vector.
    Batch& b = batches_[it->second];
    b.models.push_back(t.localToWorldMatrix());
    b.depth = std::max(b.depth, glm::dot(t.position() - view.position, view.forward));
  }
  // Pointers into batches_ hold from here on because it no longer grows.
  std::vector<const Batch*> order;
  for (size_t i = 0; i < used; ++i) order.push_back(&batches_[i]);
  // Opaque first; blended passes back to front.
  std::stable_sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
    // Modes draw in the numeric order of the enum. Opaque batches compare equal and, the sort
    // being stable, stay in the order they were found; blended ones at depths 12 and 5 draw 12
    // first. Sorting is per batch, so instances inside one are not ordered among themselves.
    if (a->blend != b->blend) return int(a->blend) < int(b->blend);
    if (a->blend == BlendMode::Opaque) return false;
    return a->depth > b->depth;
  });

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  // The view mirrors z, so faces wound counter-clockwise in world space show clockwise.
  gl_.FrontFace(GL_CW);
  for (const Batch* b : order) {
    switch (b->blend) {
      case BlendMode::Opaque:
        gl_.Disable(GL_BLEND);
        gl_.DepthMask(GL_TRUE);
        break;
      case BlendMode::Alpha:
        gl_.Enable(GL_BLEND);
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by nearer opaque ones, but must not write depth or
        // they would cut out blended surfaces drawn after them.
        gl_.DepthMask(GL_FALSE);
        break;
      case BlendMode::Additive:
        gl_.Enable(GL_BLEND);
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        gl_.DepthMask(GL_FALSE);
        break;
    }
    DrawBatch(*b, world, view, time, frame, stats);
  }
  // Depth writes go back on because a depth clear obeys this mask too.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  ReleaseUnused(frame);
}

// Looks only on every 300th frame and drops meshes idle for 600 or more. One last used in frame 50
// survives the check at 600 (550 idle) and goes at 900 (850 idle). If it is wanted again, Upload
// makes a new entry.
void GlMeshPass::ReleaseUnused(int64_t frame) {
  if (frame % 300 != 0) return;
  std::erase_if(meshes_, [&](auto& kv) {
    const GpuMesh& m = kv.second;
    if (frame - m.lastUse < 600) return false;
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vertices);
    gl_.DeleteBuffers(1, &m.indices);
    return true;
  });
}

}  // namespace engine::gl
