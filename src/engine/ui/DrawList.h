#pragma once
// What the interface layer hands the renderer each frame.
//
// Coordinates are screen pixels with the origin at the bottom-left (as touches are). The list is
// already in drawing order: draw the commands one after another, back to front, with straight
// (not premultiplied) alpha blending. Each command is a run of whole triangles (3 vertices each,
// no index buffer) that share one texture (an atlas page, see TextureAtlas) and one clip
// rectangle (use it as the scissor box). Vertex colours already include every tint, fade and
// group alpha; the texel is multiplied by the vertex colour.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct UIVertex {
  Vec2 position;  // screen pixels, origin bottom-left
  Vec2 uv;        // texture coordinates, (0, 0) the first texel row of the page's pixels
  Vec4 color;     // straight alpha
};

struct DrawCommand {
  int texture = 0;  // atlas page index (TextureAtlas::Page)
  Rect clip;        // scissor rectangle in screen pixels
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // a multiple of 3
};

struct DrawList {
  std::vector<UIVertex> vertices;
  std::vector<DrawCommand> commands;

  void Clear() {
    vertices.clear();
    commands.clear();
  }
  size_t triangleCount() const { return vertices.size() / 3; }
  // Starts a new command unless the last one has the same texture and clip.
  void Begin(int texture, const Rect& clip) {
    if (!commands.empty() && commands.back().texture == texture && commands.back().clip == clip) return;
    commands.push_back({texture, clip, uint32_t(vertices.size()), 0});
  }
  void Push(const UIVertex& v) {
    vertices.push_back(v);
    ++commands.back().vertexCount;
  }
  // Appends another list's commands after this one's.
  void Append(const DrawList& other) {
    uint32_t base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (DrawCommand c : other.commands) {
      c.firstVertex += base;
      commands.push_back(c);
    }
  }
};

}  // namespace engine::ui
