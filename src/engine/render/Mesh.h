#pragma once
// Mesh: triangles in the object's local space. Vertices carry a normal, texture coordinates and
// a colour (generated art paints its faces with vertex colours instead of textures). Meshes are
// immutable once built and shared between renderers; the GPU side caches them by id().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Vec4 color{1};
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  // The same with a coarser version of itself, drawn instead while the mesh covers fewer than
  // `belowPixels` pixels across on screen (small rocks need not cost hundreds of facets).
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
       std::shared_ptr<const Mesh> lowDetail, float belowPixels);

  const std::string& name() const { return name_; }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Distinct for every mesh built in this process (GPU caches key on it).
  uint64_t id() const { return id_; }
  // Local-space bounds.
  const Vec3& boundsMin() const { return min_; }
  const Vec3& boundsMax() const { return max_; }
  // How far the farthest vertex lies from the origin.
  float radius() const { return radius_; }

  const std::shared_ptr<const Mesh>& lowDetail() const { return lowDetail_; }
  float lowDetailBelowPixels() const { return lowDetailBelow_; }

 private:
  std::string name_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t id_;
  Vec3 min_{0}, max_{0};
  float radius_ = 0;
  std::shared_ptr<const Mesh> lowDetail_;
  float lowDetailBelow_ = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
