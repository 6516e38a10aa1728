#pragma once
// The interface's shared pictures and fonts: one atlas, the three fonts and every generated
// sprite. They are built once per process, the first time anything asks (fonts and pictures
// do not change between games or tests), and live until the process ends.
//
// A sprite gets its place in the atlas only when it is first drawn (an image builds its
// triangles with it), once, and is painted when the renderer takes it: a headless run, which
// never draws, paints nothing, and a window paints, and holds pages for, only what it shows (a
// renderer that starts later in the same process has it painted again). Until then its texture
// coordinates are zero (a transparent corner of page 0).
//
// Fonts are looked for, in order, in $KORVEL_FONT_DIR, in the build's "fonts" folder, in
// "fonts" beside the working folder, and in the Debian packages' folders. A missing font logs
// an error naming the file; text in that font then draws nothing.
//
// Built-in sprites (names): "White", "Panel" (rounded, sliced), "PanelFrame" (rounded outline,
// sliced), "Circle", "Ring", "Glow", "Gradient" (white, opaque at the top), "Star",
// "StarOutline", "Lock", "Check". Icons of the icon font come from Icon(codepoint). The game
// registers its own pictures (emblems, mission icons) with Register.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/TextureAtlas.h"

namespace engine::ui {

enum class FontStyle { Regular, Bold, Icons };

class UIResources {
 public:
  static UIResources& Get();

  TextureAtlas& atlas() { return atlas_; }
  // Null when the font file could not be loaded.
  Font* font(FontStyle style) { return fonts_[size_t(style)].get(); }
  const std::filesystem::path& fontFolder() const { return fontFolder_; }

  // A named sprite, or null (with a warning naming it) when there is none.
  const Sprite* FindSprite(const std::string& name) const;
  // A picture under this name, painted by `paint` once it is drawn (replacing nothing: a name
  // already taken keeps its first picture and logs a warning). `paint` runs later, and once for
  // each renderer that shows it, so it must own what it uses (capture by value) and paint the
  // same each time. border: left, bottom, right, top in pixels.
  const Sprite* Register(const std::string& name, int width, int height, std::function<void(SpritePainter&)> paint,
                         Vec4 border = Vec4(0));
  // A white picture of one icon-font glyph (tint it with the image colour), made on first use.
  const Sprite* Icon(uint32_t codepoint);
  // Places the sprite in the atlas if it has not been placed yet, for the renderer to paint
  // (drawing calls this).
  void Paint(const Sprite& sprite);
  bool IsPainted(const Sprite& sprite) const { return pending_.count(&sprite) == 0; }
  // Sprites placed for painting so far in this process, and those registered but not yet.
  int paintedSprites() const { return painted_; }
  int unpaintedSprites() const { return int(pending_.size()); }

 private:
  UIResources();
  void LoadFonts();
  void BuildSprites();

  TextureAtlas atlas_;
  std::unique_ptr<Font> fonts_[3];
  std::filesystem::path fontFolder_;
  struct PendingPaint {
    Sprite* sprite;  // in sprites_: placed in the atlas when painted
    std::function<void(SpritePainter&)> paint;
  };

  std::map<std::string, Sprite> sprites_;  // a map: the Sprite pointers handed out stay valid
  std::unordered_map<const Sprite*, PendingPaint> pending_;
  int painted_ = 0;
};

}  // namespace engine::ui
