#pragma once
// GlUiPass: the interface layer's draw list on top of the 3D frame, in screen pixels, with its
// atlas pages as textures (each new write to a page uploaded as its own rectangle) and clip
// rectangles as scissor boxes. A page's texture has only the rows the atlas has begun to fill
// (in steps of kRowStep) and grows, keeping what it holds, as the atlas fills more.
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
  static constexpr int kRowStep = 64;

  void SyncPages(ui::TextureAtlas& atlas);
  struct Page;
  // Gives the page's texture at least this many rows (of the atlas's kPageSize), copying over
  // what the old one held.
  void Grow(Page& page, int rows);

  struct Page {
    GLuint id = 0;
    int rows = 0;  // of the texture, from the atlas's row 0
    size_t taken = 0;  // the atlas's writes to the page uploaded so far
  };
  const Api& gl_;
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Page> pages_;
};

}  // namespace engine::gl
