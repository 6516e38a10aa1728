/*
 * Looks up corporation colours, registers code-painted pictures, and assembles canvases, panels,
 * labels, gauges and buttons from engine components. The layout helpers create a child object with
 * its rectangle, the graphic helpers add one image or text to an object they are given, and the
 * button helpers combine both with touch and click sound. Builders return references or pointers
 * to what they made and keep no record of it; the one state held here is the run-once flag of the
 * picture registration.
 */
#include "ui/style/Style.h"

#include <algorithm>
#include <iterator>

#include "core/GlobalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/style/ButtonLook.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel::style {

namespace ui = engine::ui;

// Tries the loaded catalog first, then the built-in table, then kAccent. A catalog that is loaded
// but lacks the id also falls through to the table.
Vec4 CorporationAccent(int corporationId) {
  if (const GlobalData* global = GlobalData::Instance(); global && global->corporationsData)
    for (const auto& corporation : global->corporationsData->corporationDatas)
      if (corporation.id == corporationId) return corporation.corporationColor;
  // The catalog's colours, for screens drawn without one.
  static constexpr Vec4 kBuiltIn[] = {
      {0.2f, 0.75f, 1.0f, 1}, {1.0f, 0.55f, 0.1f, 1}, {0.6f, 0.35f, 0.95f, 1}, {0.3f, 0.95f, 0.5f, 1}};
  // The array size is cast to int so the comparison stays signed. Ids 0 to 3 index the table; -1
  // or 4 goes on to kAccent.
  if (corporationId >= 0 && corporationId < int(std::size(kBuiltIn))) return kBuiltIn[corporationId];
  return kAccent;
}

// The work sits in the initializer of a function-local static, so the first call does it and later
// calls return at once.
void RegisterGamePictures() {
  static const bool done = [] {
    ui::UIResources& resources = ui::UIResources::Get();
    // The contract types' pictures the catalogs name: a ring with a disc inside, smaller from one
    // type to the next, tinted by whoever shows them (the briefing, the report, the menu's panel).
    const char* types[] = {"contract_asteroid", "contract_crystal", "contract_find_probe", "contract_destroy_probe",
                           "contract_clear_sector"};
    // The disc radius runs 36, 31, 26, 21, 16. It is captured by value because the painter can run
    // after this loop has ended. The bound must match the length of the types array.
    for (int i = 0; i < 5; ++i)
      resources.Register(types[i], 128, 128, [inner = 36.0f - 5.0f * float(i)](ui::SpritePainter& p) {
        p.StrokeCircle({64, 64}, 58, 10, Vec4(1));
        p.FillCircle({64, 64}, inner, Vec4(1));
      });
    // The contract pictures above need no font, so they are registered before this test. Since the
    // initializer runs once, the icon font has to be loaded before the first call for the glyph
    // pictures below to be registered.
    ui::Font* icons = resources.font(ui::FontStyle::Icons);
    if (!icons) return true;  // said when the fonts loaded
    struct Named {
      const char* name;
      uint32_t glyph;
    };
    // What each mission's sector looks like on the chart.
    static constexpr Named kPictures[] = {
        {"mission01", 0xF135},
        {"mission02", 0xF186},
        {"mission03", 0xF219},
        {"mission04", 0xF0E7},
        {"mission05", 0xF069},
        {"mission06", 0xF2DC},
        {"mission07", 0xF06D},
        {"mission08", 0xF1B3},
        {"mission09", 0xF0C3},
        {"mission10", 0xF185},
        {"mission11", 0xF140},
        {"mission12", 0xF197},
        {"corp_exploria", 0xF14E},
        {"corp_tekforce", 0xF0AD},
        {"corp_velmora", 0xF1B2},
        {"corp_cue", 0xF0AC},
        // The expeditions: the rock belt, the crystal and probe field, the storm.
        {"expedition_alpha", 0xF1B3},
        {"expedition_beta", 0xF219},
        {"expedition_gamma", 0xF0E7},
    };
    // A glyph the font lacks is skipped, leaving its name unregistered here. The painter copies
    // the glyph but holds only a pointer to the font, so the font must outlive it.
    for (const Named& picture : kPictures)
      if (icons->HasGlyph(picture.glyph))
        resources.Register(picture.name, 96, 96, [icons, glyph = picture.glyph](ui::SpritePainter& p) {
          p.DrawGlyph(*icons, glyph, {4, 4, 88, 88}, Vec4(1));
        });
    return true;
  }();
  (void)done;
}

engine::GameObject& MakeCanvas(engine::Scene& scene, const char* name, int sortOrder, engine::GameObject* parent) {
  engine::GameObject& go = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  go.AddComponent<ui::RectTransform>();
  auto& canvas = go.AddComponent<ui::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortOrder = sortOrder;
  return go;
}

// Reuses the rectangle the object already has and adds one only when there is none.
ui::RectTransform& RectOf(engine::GameObject& object) {
  ui::RectTransform* r = object.GetComponent<ui::RectTransform>();
  return r ? *r : object.AddComponent<ui::RectTransform>();
}

// Both anchors coincide, so the size delta is the plain size. With the pivot on the same point,
// the position is a distance between matching edges: anchor {1, 0.5} with position {-44, 0} keeps
// the child's right edge 44 units inside the parent's.
engine::GameObject& Anchored(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  engine::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
  auto& r = go.AddComponent<ui::RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return go;
}

engine::GameObject& Spanning(engine::GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                             float inset) {
  engine::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
  auto& r = go.AddComponent<ui::RectTransform>();
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot({0.5f, 0.5f});
  r.SetOffsetMin(Vec2(inset));
  // Negative because this offset is measured from the upper anchor: an inset of 10 under a parent
  // 300 wide, anchored 0 to 1, leaves 280.
  r.SetOffsetMax(Vec2(-inset));
  return go;
}

engine::GameObject& Stretched(engine::GameObject& parent, const char* name) {
  return Spanning(parent, name, {0, 0}, {1, 1});
}

ui::Image& Panel(engine::GameObject& object, Vec4 color, bool takesTouches) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite("Panel");
  image.SetType(ui::Image::Type::Sliced);
  image.SetColor(color);
  image.SetRaycastTarget(takesTouches);
  return image;
}

// The outline gets its own child object, apart from the panel's image, and ignores touches so that
// it does not take them from the panel beneath.
ui::Image& PanelFrame(engine::GameObject& panel, Vec4 color) {
  auto& image = Stretched(panel, "Frame").AddComponent<ui::Image>();
  image.SetSprite("PanelFrame");
  image.SetType(ui::Image::Type::Sliced);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

ui::Text& Label(engine::GameObject& object, const std::string& text, float size, ui::FontStyle font, Vec4 color,
                ui::TextAnchor alignment) {
  auto& label = object.AddComponent<ui::Text>();
  label.SetText(text);
  label.SetFont(font);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // Long text runs past the rectangle instead of wrapping, so callers must leave enough width.
  label.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Overflow);
  label.SetRaycastTarget(false);
  return label;
}

ui::Image& Icon(engine::GameObject& object, uint32_t codepoint, Vec4 color) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite(ui::UIResources::Get().Icon(codepoint));
  image.SetPreserveAspect(true);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// The fill amount is not set here; the caller drives it through the returned image.
ui::Image& Gauge(engine::GameObject& object, ui::Image::FillMethod method, int origin, Vec4 color) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite("Panel");
  image.SetType(ui::Image::Type::Filled);
  image.SetFillMethod(method);
  image.SetFillOrigin(origin);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

ui::Image& RoundGauge(engine::GameObject& object, const char* sprite, Vec4 color) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite(sprite);
  image.SetType(ui::Image::Type::Filled);
  image.SetFillMethod(ui::Image::FillMethod::Radial360);
  image.SetFillOrigin(2);  // from the top
  image.SetFillClockwise(true);
  image.SetPreserveAspect(true);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

ui::Image& Picture(engine::GameObject& object, const char* sprite, Vec4 color) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// Uses the plain AudioTouch, whose MayPlay is always true, so no button state silences the click.
UI_Touch& Touchable(engine::GameObject& object, SoundType sound) {
  auto& touch = object.AddComponent<UI_Touch>();
  auto& click = object.AddComponent<AudioTouch>();
  click.uiTouch = &touch;
  click.soundType = sound;
  return touch;
}

ui::ColorBlock ButtonColors(Vec4 color) {
  ui::ColorBlock colors;
  colors.normalColor = colors.highlightedColor = colors.selectedColor = color;
  // Darkens the colour channels but keeps the alpha: 0.5 becomes 0.4.
  colors.pressedColor = {color.x * 0.8f, color.y * 0.8f, color.z * 0.8f, color.w};
  colors.disabledColor = kDisabledPlate;
  return colors;
}

PlateButtonParts PlateButton(engine::GameObject& object, ui::Image& plate, Vec4 color, SoundType sound) {
  // The button's tint multiplies the plate's own colour, so a coloured plate would be tinted
  // twice: 0.5 times 0.5 gives 0.25.
  plate.SetColor(Vec4(1));
  auto& button = object.AddComponent<ui::Button>();
  button.SetTargetGraphic(&plate);
  button.SetColors(ButtonColors(color));
  auto& look = object.AddComponent<ButtonLook>();
  look.button = &button;
  // The face is collected once, inactive children included, so graphics added later are not
  // dimmed. The plate is left out because the colour block already greys it.
  for (ui::Graphic* graphic : object.GetComponentsInChildren<ui::Graphic>(true))
    if (graphic != &plate) look.face.emplace_back(graphic);
  auto& touch = object.AddComponent<UI_Touch>();
  auto& click = object.AddComponent<AudioTouchWithButton>();
  click.uiTouch = &touch;
  click.button = &button;
  click.soundType = sound;
  return {&button, &touch};
}

UI_Touch& Button(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& caption, uint32_t glyph, Vec4 color, SoundType sound) {
  engine::GameObject& go = Anchored(parent, name, anchor, position, size);
  Panel(go, color, true);
  PanelFrame(go, WithAlpha(kText, 0.25f));
  // 45 % of the height, capped at 80: a height of 150 gives 67.5, while 200 would give 90 and is
  // held to 80.
  const float iconSize = std::min(size.y * 0.45f, 80.0f);
  if (caption.empty()) {
    Icon(Anchored(go, "Icon", {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize}), glyph, kText);
  } else {
    // The icon's left edge sits 50 units in from the button's, while the caption is centred on the
    // whole button, not on the space beside the icon.
    Icon(Anchored(go, "Icon", {0, 0.5f}, {50, 0}, {iconSize, iconSize}), glyph, kText);
    Label(Spanning(go, "Caption", {0, 0}, {1, 1}, 0), caption, kBodySize, engine::ui::FontStyle::Bold, kText);
  }
  // No ui::Button is added here, so this kind has no pressed or disabled colours; PlateButton
  // provides those.
  return Touchable(go, sound);
}

}  // namespace Korvel::style
