#include "engine/ui/UIResources.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/log/Log.h"

namespace engine::ui {

namespace {

// In the order of FontStyle, whose values index fonts_.
const char* const kFontFiles[3] = {"Play-Regular.ttf", "Play-Bold.ttf", "fontawesome-webfont.ttf"};

// Earlier folders win, and each font is searched for separately, so the three may come from
// different places.
std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> out;
  if (const char* env = std::getenv("KORVEL_FONT_DIR")) out.emplace_back(env);
#ifdef KORVEL_FONT_DIR
  out.emplace_back(KORVEL_FONT_DIR);
#endif
  out.emplace_back("fonts");
  out.emplace_back("/fonts");  // the web build's packed files
  out.emplace_back("/usr/share/fonts/truetype/play");
  out.emplace_back("/usr/share/fonts/truetype/font-awesome");
  return out;
}

}  // namespace

UIResources& UIResources::Get() {
  // The object behind this pointer is never destroyed, so sprites and fonts stay valid even while
  // other statics are torn down.
  static UIResources* instance = new UIResources();  // lives to the end of the process
  return *instance;
}

UIResources::UIResources() {
  LoadFonts();
  BuildSprites();
}

void UIResources::LoadFonts() {
  const auto folders = FontFolders();
  for (int i = 0; i < 3; ++i) {
    std::filesystem::path found;
    for (const auto& folder : folders) {
      // With the error code, a missing or unreadable folder counts as not found instead of
      // throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(folder / kFontFiles[i], ec)) {
        found = folder / kFontFiles[i];
        break;
      }
    }
    if (found.empty()) {
      log::Error("font ", kFontFiles[i], " not found (set KORVEL_FONT_DIR to the folder that holds it)");
      continue;
    }
    if (fontFolder_.empty()) fontFolder_ = found.parent_path();
    fonts_[i] = Font::Load(found, atlas_);
  }
  // Icons may sit inside ordinary text.
  for (int i = 0; i < 2; ++i)
    if (fonts_[i]) fonts_[i]->SetFallback(fonts_[2].get());
}

const Sprite* UIResources::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return &it->second;
  log::Warning("no sprite named ", name);
  return nullptr;
}

const Sprite* UIResources::Register(const std::string& name, int width, int height,
                                    std::function<void(SpritePainter&)> paint, Vec4 border) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    log::Warning("sprite ", name, " is already registered");
    return &it->second;
  }
  if (!TextureAtlas::Fits(width, height)) {
    log::Error("sprite ", name, " (", width, "x", height, ") does not fit an atlas page");
    return nullptr;
  }
  Sprite s;
  s.name = name;
  s.size = {float(width), float(height)};
  s.border = border;
  Sprite* sprite = &sprites_.emplace(name, s).first->second;
  pending_.emplace(sprite, PendingPaint{sprite, std::move(paint)});
  return sprite;
}

void UIResources::Paint(const Sprite& sprite) {
  auto it = pending_.find(&sprite);
  if (it == pending_.end()) return;
  const PendingPaint job = std::move(it->second);
  pending_.erase(it);
  // The sprite takes its place in the atlas now: pictures that are never drawn take none.
  Sprite& placed = *job.sprite;
  const int width = int(placed.size.x), height = int(placed.size.y);
  const std::optional<AtlasRegion> region = atlas_.Allocate(width, height);
  if (!region) return;  // Register let through only sizes that fit a page
  placed.texture = region->page;
  placed.uvMin = atlas_.Uv(region->page, float(region->x), float(region->y));
  placed.uvMax = atlas_.Uv(region->page, float(region->x + width), float(region->y + height));
  // Painted when a renderer takes it (again for any renderer that starts later).
  atlas_.WriteLater(*region, [paint = std::move(job.paint), width, height](uint8_t* rgba) {
    SpritePainter painter(width, height);
    if (paint) paint(painter);
    painter.WriteRgba8(rgba);
  });
  ++painted_;
}

const Sprite* UIResources::Icon(uint32_t codepoint) {
  // The decimal codepoint makes the name, so 0xF023 is stored as icon:61475 and later calls find
  // it there.
  std::string name = "icon:" + std::to_string(codepoint);
  if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
  Font* icons = font(FontStyle::Icons);
  if (!icons || !icons->HasGlyph(codepoint)) {
    log::Warning("the icon font has no glyph ", codepoint);
    return nullptr;
  }
  // The font pointer is captured for a later call; it holds because fonts_ is not reloaded after
  // construction.
  return Register(name, 96, 96, [icons, codepoint](SpritePainter& p) {
    p.DrawGlyph(*icons, codepoint, {4, 4, 88, 88}, Vec4(1));
  });
}

void UIResources::BuildSprites() {
  const Vec4 white(1);
  Register("White", 4, 4, [=](SpritePainter& p) { p.FillRoundedRect({0, 0, 4, 4}, 0, white); });
  // The border of 24 takes in the inset of 1 and the rounding of 20, so slicing keeps the corners
  // whole and stretches the 16 pixels between.
  Register(
      "Panel", 64, 64,
      [=](SpritePainter& p) {
        p.FillRoundedRect({1, 1, 62, 62}, 20, white);
      },
      Vec4(24));
  Register(
      "PanelFrame", 64, 64,
      [=](SpritePainter& p) {
        p.StrokeRoundedRect({1, 1, 62, 62}, 20, 4, white);
      },
      Vec4(24));
  Register("Circle", 128, 128, [=](SpritePainter& p) { p.FillCircle({64, 64}, 62, white); });
  Register("Ring", 128, 128, [=](SpritePainter& p) { p.StrokeCircle({64, 64}, 62, 8, white); });
  Register("Glow", 128, 128, [=](SpritePainter& p) { p.RadialGlow({64, 64}, 64, 2, white); });
  Register("Gradient", 8, 128, [=](SpritePainter& p) { p.VerticalGradient(Vec4(1, 1, 1, 0), white); });
  Register("Star", 128, 128, [=](SpritePainter& p) { p.FillStar({64, 60}, 62, 26, 5, white); });
  Register("StarOutline", 128, 128, [=](SpritePainter& p) {
    p.StrokePolygon(SpritePainter::StarPoints({64, 60}, 62, 26, 5), 8, white);
  });
  // Both branches register the same names, so callers of FindSprite need not know whether the icon
  // font was found.
  if (font(FontStyle::Icons)) {
    Font* icons = font(FontStyle::Icons);
    Register("Lock", 96, 96, [=](SpritePainter& p) { p.DrawGlyph(*icons, 0xF023, {8, 4, 80, 88}, white); });
    Register("Check", 96, 96, [=](SpritePainter& p) { p.DrawGlyph(*icons, 0xF00C, {4, 4, 88, 88}, white); });
  } else {
    // Without the icon font, plain shapes stand in so screens still show something.
    Register("Lock", 96, 96, [=](SpritePainter& p) {
      p.FillRoundedRect({16, 4, 64, 52}, 8, white);
      p.StrokeRoundedRect({28, 40, 40, 48}, 20, 10, white);
    });
    Register("Check", 96, 96, [=](SpritePainter& p) {
      p.FillPolygon({{10, 50}, {36, 20}, {86, 76}, {76, 86}, {36, 40}, {20, 60}}, white);
    });
  }
}

}  // namespace engine::ui
