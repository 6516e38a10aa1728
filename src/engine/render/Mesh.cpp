/*
 * Checks the index list and measures bounds and radius while constructing; the low-detail
 * constructor delegates to the plain one, so both kinds of mesh go through the same steps.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/log/Log.h"

namespace engine {
namespace {
// Atomic, so meshes built on several threads at once still get different ids.
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)), id_(gNextMeshId++) {
  // A broken index would read outside the vertex buffer on the GPU: drop the whole index list
  // rather than draw garbage.
  bool valid = indices_.size() % 3 == 0;
  for (uint32_t i : indices_) valid = valid && i < vertices_.size();
  if (!valid) {
    log::Error("mesh \"", name_, "\" has indices outside its ", vertices_.size(),
               " vertices or a partial triangle; it draws nothing");
    indices_.clear();
  }
  if (!vertices_.empty()) {
    // Starts from a real vertex: with zero as the start, a mesh spanning x 5 to 7 would get a
    // minimum of 0.
    min_ = max_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
      min_ = glm::min(min_, v.position);
      max_ = glm::max(max_, v.position);
      radius_ = std::max(radius_, glm::length(v.position));
    }
  }
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
           std::shared_ptr<const Mesh> lowDetail, float belowPixels)
    : Mesh(std::move(name), std::move(vertices), std::move(indices)) {
  lowDetail_ = std::move(lowDetail);
  // Without a coarse mesh the threshold is 0, whatever was passed.
  lowDetailBelow_ = lowDetail_ ? belowPixels : 0;
}

}  // namespace engine
