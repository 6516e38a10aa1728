/*
 * Gathers the visible lines and trails of the active and the persistent scene into one list of
 * triangles and draws it with additive blending. Draw() empties vertices_, Collect() turns each
 * renderer into parallel lists of points, widths and colours, and AddRibbon() appends the
 * triangles. The ribbons are rebuilt for each camera, since their sideways direction depends on
 * the view.
 */
#include "engine/render/gl/GlStripPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

GlStripPass::~GlStripPass() {
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (buffer_) gl_.DeleteBuffers(1, &buffer_);
}

// The attribute pointers record the buffer bound at that moment, so buffer_ is bound before them.
// The result is always true; a shader that does not build shows up at Use() in Draw().
bool GlStripPass::Init(const std::string& versionLine) {
  // Built when a trail or line is first drawn: the menu draws none.
  program_.Define(gl_, "Strips", versionLine, shaders::kStripVertex, shaders::kStripFragment);
  gl_.GenVertexArrays(1, &vao_);
  gl_.BindVertexArray(vao_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
  gl_.BindVertexArray(0);
  return true;
}

// widths and colors need an entry for each point. The direction at a point runs from its previous
// to its next neighbour, which softens corners; an end point uses the one neighbour it has.
void GlStripPass::AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                            const std::vector<Vec4>& colors, const RenderView& view) {
  const size_t n = points.size();
  if (n < 2) return;
  std::vector<Vec3> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
    Vec3 side = glm::cross(along, view.forward);
    float len = glm::length(side);
    // The cross product vanishes where the line runs straight along the view or the points
    // coincide; the fixed axis avoids a division by zero.
    side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
    left[i] = points[i] - side * widths[i] * 0.5f;
    right[i] = points[i] + side * widths[i] * 0.5f;
  }
  // Three points give two quads, so 12 vertices. Neighbouring quads share their edge points, which
  // leaves no gaps at bends.
  for (size_t i = 0; i + 1 < n; ++i) {
    Vertex a{left[i], colors[i]}, b{right[i], colors[i]}, c{right[i + 1], colors[i + 1]}, d{left[i + 1], colors[i + 1]};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
}

void GlStripPass::Collect(Scene& scene, const RenderView& view, int cullingMask) {
  std::vector<float> widths;
  std::vector<Vec4> colors;
  std::vector<Vec3> points;
  for (Transform* root : scene.roots()) {
    for (LineRenderer* line : root->gameObject().GetComponentsInChildren<LineRenderer>()) {
      // Layer 3 tests bit 8 of the mask.
      if (!line->isActiveAndEnabled() || !(cullingMask & (1 << line->gameObject().layer()))) continue;
      points = line->WorldPositions();
      widths.clear();
      colors.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        // Five points get t = 0, 0.25, 0.5, 0.75 and 1; a single point gets 0 instead of dividing
        // by zero.
        float t = points.size() > 1 ? float(i) / float(points.size() - 1) : 0;
        widths.push_back(line->WidthAt(t));
        colors.push_back(line->ColorAt(t));
      }
      AddRibbon(points, widths, colors, view);
    }
    for (TrailRenderer* trail : root->gameObject().GetComponentsInChildren<TrailRenderer>()) {
      if (!trail->isActiveAndEnabled() || !(cullingMask & (1 << trail->gameObject().layer()))) continue;
      points.clear();
      widths.clear();
      colors.clear();
      for (const TrailPoint& p : trail->points()) {
        points.push_back(p.position);
        widths.push_back(trail->WidthAt(p.time));
        colors.push_back(trail->ColorAt(p.time));
      }
      // The head follows the object between recorded points.
      points.push_back(trail->transform().position());
      // The added head needs its own width and colour to keep the three lists equally long.
      widths.push_back(trail->startWidth);
      colors.push_back(trail->startColor);
      AddRibbon(points, widths, colors, view);
    }
  }
}

void GlStripPass::Draw(const RenderView& view, int cullingMask, RenderStats& stats) {
  vertices_.clear();
  if (!Engine::HasCurrent()) return;
  Collect(Engine::Current().activeScene(), view, cullingMask);
  Collect(Engine::Current().persistentScene(), view, cullingMask);
  if (vertices_.empty()) return;
  // Reached only with something to draw, which is what delays the build.
  if (!program_.Use()) return;
  program_.Set("uViewProjection", view.viewProjection());
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_ONE, GL_ONE);
  gl_.Enable(GL_DEPTH_TEST);
  // Ribbons are tested against depth but do not write it, so they do not hide each other and their
  // order does not matter.
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(vao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  gl_.BindVertexArray(0);
  // Depth writes go back on for whatever is drawn next.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  stats.Count(int64_t(vertices_.size() / 3));
}

}  // namespace engine::gl
