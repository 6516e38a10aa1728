/*
 * Draws the interface's triangles from one vertex buffer, after bringing its own textures level
 * with the atlas. Draw calls SyncPages, which enlarges a page through Grow before uploading the
 * new rectangles into it. Init has to succeed before the first Draw, since it builds the program
 * and the vertex layout. The entries of `pages_` follow the atlas's page numbers, which draw
 * commands use to pick a texture.
 */
#include "engine/render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextureAtlas.h"

namespace engine::gl {

GlUiPass::~GlUiPass() {
  for (Page& p : pages_) gl_.DeleteTextures(1, &p.id);
  // Both names stay 0 if Init never ran or its program failed to build.
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (buffer_) gl_.DeleteBuffers(1, &buffer_);
}

bool GlUiPass::Init(const std::string& versionLine) {
  if (!program_.Build(gl_, "Interface", versionLine, shaders::kUiVertex, shaders::kUiFragment)) return false;
  gl_.GenVertexArrays(1, &vao_);
  gl_.BindVertexArray(vao_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(ui::UIVertex);
  gl_.EnableVertexAttribArray(0);
  // The vertex array remembers `buffer_` along with each attribute, so Draw can refill the buffer
  // without describing the layout again.
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UIVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ui::UIVertex, uv)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UIVertex, color)));
  gl_.BindVertexArray(0);
  return true;
}

// Makes a taller texture and copies the old rows into it, so `p.id` changes whenever the page
// grows.
void GlUiPass::Grow(Page& p, int rows) {
  const int size = ui::TextureAtlas::kPageSize;
  // Without framebuffers to copy through, the page is made whole at once.
  if (!gl_.hasTargets()) rows = size;
  // Rounds up to a whole step, capped at the page: 65 rows become 128, while 64 stay 64.
  rows = std::min(size, (rows + kRowStep - 1) / kRowStep * kRowStep);
  if (rows <= p.rows) return;
  // Clear rows first (the padding between regions must stay transparent), in one go.
  const std::vector<uint8_t> clear(size_t(size) * size_t(rows) * 4, 0);
  const GLuint id = GlTextureCache::Create(gl_, size, rows, clear.data(), false, false);
  if (p.id) {
    GLuint framebuffer = 0;
    gl_.GenFramebuffers(1, &framebuffer);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.id, 0);
    // Copies from the read framebuffer, where the old texture is attached, into the bound texture,
    // which is the new one because Create left it bound.
    gl_.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size, p.rows);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl_.DeleteFramebuffers(1, &framebuffer);
    gl_.DeleteTextures(1, &p.id);
  }
  p.id = id;
  p.rows = rows;
}

void GlUiPass::SyncPages(ui::TextureAtlas& atlas) {
  for (int i = 0; i < atlas.pageCount(); ++i) {
    if (size_t(i) >= pages_.size()) pages_.push_back({});
    Page& p = pages_[size_t(i)];
    const ui::TextureAtlas::Page& page = atlas.page(i);
    if (p.taken == page.writes.size()) continue;
    // Must come before the bind and the uploads: it may replace the texture, and the rectangles
    // need their rows to exist.
    Grow(p, page.rowsUsed());
    // The atlas keeps no pixels: each write is made now and goes up as its own rectangle.
    gl_.BindTexture(GL_TEXTURE_2D, p.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const ui::TextureAtlas::PageWrite& w : atlas.WritesSince(i, p.taken))
      gl_.TexSubImage2D(GL_TEXTURE_2D, 0, w.region.x, w.region.y, w.region.width, w.region.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, w.rgba.data());
  }
}

void GlUiPass::Draw(const ui::DrawList& list, ui::TextureAtlas& atlas, int width, int height, RenderStats& stats) {
  // Atlas writes made meanwhile are not lost; they wait for the next list that has commands.
  if (list.commands.empty()) return;
  SyncPages(atlas);
  if (!program_.Use()) return;
  program_.Set("uScreen", Vec2(float(width), float(height)));
  program_.Set("uTexture", 0);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(ui::UIVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
  // Commands are painted in list order, later ones on top, so depth plays no part.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Enable(GL_BLEND);
  // Straight alpha for colour; the frame's alpha keeps what coverage says.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vao_);
  // Matches no page, so the first command drawn sets its own texture and row scale, whatever
  // SyncPages left bound.
  int bound = -1;
  for (const ui::DrawCommand& c : list.commands) {
    if (c.vertexCount == 0 || c.texture < 0 || size_t(c.texture) >= pages_.size()) continue;
    // Rounds outwards so that partly covered pixels are kept: a clip from 10.4 to 20.2 becomes 10
    // to 21, 11 pixels wide.
    const GLint x0 = GLint(std::floor(c.clip.xMin())), y0 = GLint(std::floor(c.clip.yMin()));
    const GLint x1 = GLint(std::ceil(c.clip.xMax())), y1 = GLint(std::ceil(c.clip.yMax()));
    // GL rejects a negative scissor size and would keep the previous command's box.
    if (x1 <= x0 || y1 <= y0) continue;
    gl_.Scissor(x0, y0, x1 - x0, y1 - y0);
    const Page& page = pages_[size_t(c.texture)];
    // A page with no rows yet has no texture, and its zero `rows` would be the divisor below.
    if (!page.id) continue;
    if (c.texture != bound) {
      // Atlas UVs count the whole page; the texture has its first `rows` rows.
      program_.Set("uRowScale", float(ui::TextureAtlas::kPageSize) / float(page.rows));
      gl_.BindTexture(GL_TEXTURE_2D, page.id);
      bound = c.texture;
    }
    gl_.DrawArrays(GL_TRIANGLES, GLint(c.firstVertex), GLsizei(c.vertexCount));
    stats.Count(c.vertexCount / 3);
  }
  gl_.BindVertexArray(0);
  // A scissor box left on would also limit later clears. The depth test stays off, so a pass that
  // needs it has to enable it.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Disable(GL_BLEND);
}

}  // namespace engine::gl
