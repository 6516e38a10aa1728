#pragma once
// GlMeshPass: draws the RenderWorld's mesh renderers. Renderers with the same mesh and the same
// material become one instanced draw. Opaque batches draw first (depth written), then
// alpha-blended ones back to front, then additive ones (depth tested, not written).
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {
class RenderWorld;
}

namespace engine::gl {

class GlMeshPass {
 public:
  GlMeshPass(const Api& gl, GlTextureCache& textures) : gl_(gl), textures_(textures) {}
  ~GlMeshPass();

  bool Init(const std::string& versionLine);
  // Renderers on layers outside cullingMask are skipped.
  void Draw(const RenderWorld& world, const RenderView& view, float time, int64_t frame, RenderStats& stats,
            int cullingMask = -1);

 private:
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    int64_t lastUse = 0;
  };
  struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    BlendMode blend = BlendMode::Opaque;
    float depth = 0;  // farthest instance along the view, for sorting blended batches
    std::vector<Mat4> models;
  };

  GpuMesh& Upload(const Mesh& mesh, int64_t frame);
  void DrawBatch(const Batch& batch, const RenderWorld& world, const RenderView& view, float time, int64_t frame,
                 RenderStats& stats);
  GlProgram& ProgramFor(const Material& material);
  void ReleaseUnused(int64_t frame);

  const Api& gl_;
  GlTextureCache& textures_;
  GlProgram lit_, unlit_, hologram_;
  GLuint instanceBuffer_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::vector<Batch> batches_;
  std::map<std::pair<uint64_t, const Material*>, size_t> batchIndex_;
};

}  // namespace engine::gl
