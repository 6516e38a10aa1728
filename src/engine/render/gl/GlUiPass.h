#pragma once
// GlUiPass: the interface layer's draw list on top of the 3D frame, in screen pixels, with its
// atlas pages as textures (each new write to a page uploaded as its own rectangle) and clip
// rectangles as scissor boxes.
#include <cstdint>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::ui {
struct DrawList;
class TextureAtlas;
}  // namespace engine::ui

namespace engine::gl {

class GlUiPass {
 public:
  explicit GlUiPass(const Api& gl) : gl_(gl) {}
  ~GlUiPass();

  bool Init(const std::string& versionLine);
  void Draw(const ui::DrawList& list, ui::TextureAtlas& atlas, int width, int height, RenderStats& stats);

 private:
  void SyncPages(ui::TextureAtlas& atlas);

  struct Page {
    GLuint id = 0;
  };
  const Api& gl_;
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Page> pages_;
};

}  // namespace engine::gl
