#pragma once
// The game's one look, shared by every screen: a dark space palette, one accent colour per
// corporation, rounded panels, the Play font and Font Awesome icons, and type sizes that stay
// readable both on a phone held upright (390 x 844 points) and in the desktop window.
//
// Sizes are canvas units of the 1080 x 1920 reference that MakeCanvas sets up. The canvas
// scales between the width and the height ratio, so on a tall phone a canvas unit is about a
// third of a point: keep text at kCaptionSize or above, and touch targets at kTouchSize or above.
//
// The builders below make one widget each, under a parent, with the look applied; screens keep
// the returned components for their own wiring.
#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIResources.h"
#include "services/SoundType.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Button;
class RectTransform;
}
}  // namespace engine

namespace Korvel {
class UI_Touch;
}  // namespace Korvel

namespace Korvel::style {

using engine::Vec2;
using engine::Vec4;

// --- palette ---
inline constexpr Vec4 kSpaceDeep{0.02f, 0.03f, 0.07f, 1};        // behind everything
inline constexpr Vec4 kSpaceHigh{0.06f, 0.08f, 0.17f, 1};        // top of the background gradient
inline constexpr Vec4 kPanel{0.07f, 0.10f, 0.19f, 0.88f};        // panels and cards
inline constexpr Vec4 kPanelRaised{0.12f, 0.16f, 0.28f, 0.95f};  // buttons and rows on a panel
inline constexpr Vec4 kPanelEdge{0.45f, 0.62f, 0.95f, 0.35f};    // the thin outline of a panel
inline constexpr Vec4 kShade{0, 0, 0, 0.62f};                    // dimming behind a pop-up
inline constexpr Vec4 kText{0.93f, 0.96f, 1.0f, 1};
inline constexpr Vec4 kTextDim{0.62f, 0.70f, 0.84f, 1};
inline constexpr Vec4 kAccent{0.25f, 0.82f, 1.0f, 1};          // the game's own accent (cyan)
inline constexpr Vec4 kGold{1, 0.92156863f, 0.015686275f, 1};  // full power, stars, rewards
inline constexpr Vec4 kCredit{1.0f, 0.80f, 0.25f, 1};          // credit amounts
inline constexpr Vec4 kSuccess{0.30f, 0.95f, 0.50f, 1};
inline constexpr Vec4 kDanger{1.0f, 0.28f, 0.25f, 1};
inline constexpr Vec4 kClear{0, 0, 0, 0};
// A button that cannot be pressed: its plate greyed, its face (icon, caption, frame) tinted dim.
inline constexpr Vec4 kDisabledPlate{0.24f, 0.27f, 0.34f, 0.75f};
inline constexpr Vec4 kDisabledFace{0.55f, 0.58f, 0.64f, 0.55f};

inline Vec4 WithAlpha(Vec4 c, float a) { return {c.x, c.y, c.z, a}; }

// The accent of corporation `id` (the catalog's colour once it is loaded; the same colours are
// built in for screens drawn before, or without, a catalog). Unknown ids get kAccent.
Vec4 CorporationAccent(int corporationId);

// --- type and sizes (canvas units) ---
inline constexpr float kTitleSize = 110;   // screen titles ("VICTORY")
inline constexpr float kHeadingSize = 72;  // panel headings, big numbers
inline constexpr float kBodySize = 52;     // buttons, values
inline constexpr float kCaptionSize = 40;  // captions under values; the smallest text
inline constexpr float kTouchSize = 150;   // the smallest button side a thumb hits reliably
inline constexpr float kMargin = 44;       // between the screen's edge and what is on it
inline constexpr float kGap = 24;          // between widgets

// --- icons (Font Awesome) ---
namespace icon {
inline constexpr uint32_t kPause = 0xF04C;
inline constexpr uint32_t kPlay = 0xF04B;
inline constexpr uint32_t kHome = 0xF015;
inline constexpr uint32_t kRestart = 0xF01E;  // a turning arrow
inline constexpr uint32_t kHeart = 0xF004;
inline constexpr uint32_t kBolt = 0xF0E7;    // the laser beam
inline constexpr uint32_t kRocket = 0xF135;  // missiles
inline constexpr uint32_t kStar = 0xF005;
inline constexpr uint32_t kTrophy = 0xF091;
inline constexpr uint32_t kFlag = 0xF024;  // checkpoints
inline constexpr uint32_t kCrosshairs = 0xF05B;
inline constexpr uint32_t kShield = 0xF132;
inline constexpr uint32_t kDiamond = 0xF219;  // credits
inline constexpr uint32_t kCheck = 0xF00C;
inline constexpr uint32_t kClose = 0xF00D;
inline constexpr uint32_t kWarning = 0xF071;
inline constexpr uint32_t kWifi = 0xF1EB;  // the network
inline constexpr uint32_t kBell = 0xF0F3;  // notifications
inline constexpr uint32_t kVolume = 0xF028;
inline constexpr uint32_t kMute = 0xF026;
inline constexpr uint32_t kMusic = 0xF001;
inline constexpr uint32_t kCog = 0xF013;
inline constexpr uint32_t kLock = 0xF023;
inline constexpr uint32_t kEyeSlash = 0xF070;   // reduced motion
inline constexpr uint32_t kArrowLeft = 0xF060;  // back
inline constexpr uint32_t kMap = 0xF279;
inline constexpr uint32_t kPaint = 0xF1FC;   // the turret's paints
inline constexpr uint32_t kNews = 0xF1EA;    // newspaper
inline constexpr uint32_t kFuel = 0xF0C3;    // a flask: fuel units
inline constexpr uint32_t kWrench = 0xF0AD;  // the hangar
inline constexpr uint32_t kGlobe = 0xF0AC;
inline constexpr uint32_t kVolumeDown = 0xF027;
inline constexpr uint32_t kMobile = 0xF10B;      // vibration
inline constexpr uint32_t kUserSecret = 0xF21B;  // data privacy
inline constexpr uint32_t kUsers = 0xF0C0;       // credits
inline constexpr uint32_t kSignIn = 0xF090;
inline constexpr uint32_t kNewspaper = 0xF1EA;
inline constexpr uint32_t kEnvelope = 0xF0E0;
inline constexpr uint32_t kChevronLeft = 0xF053;
inline constexpr uint32_t kChevronRight = 0xF054;
}  // namespace icon

// The game's named pictures that are glyphs of the icon font: the missions' icons ("mission01"
// to "mission12") and the corporations' emblems ("corp_exploria", "corp_tekforce",
// "corp_velmora", "corp_cue"). Registered once per process, painted when first drawn.
void RegisterGamePictures();

// --- builders ---
// A screen-space canvas, scaled from 1080 x 1920 halfway between the width and the height ratio
// (a phone held upright and a desktop window both fit). Under a parent (another canvas, say) it
// is still its own root, but it is switched on and off with the parent.
engine::GameObject& MakeCanvas(engine::Scene& scene, const char* name, int sortOrder,
                               engine::GameObject* parent = nullptr);
// A child with a layout rectangle anchored at `anchor` of the parent (pivot the same point).
engine::GameObject& Anchored(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
// A child with a layout rectangle between anchorMin and anchorMax, inset by `inset` units.
engine::GameObject& Spanning(engine::GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                             float inset = 0);
// A child filling its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const char* name);
engine::ui::RectTransform& RectOf(engine::GameObject& object);

// A rounded panel (9-sliced) on the object; it takes touches unless told not to.
engine::ui::Image& Panel(engine::GameObject& object, Vec4 color = kPanel, bool takesTouches = true);
// The rounded outline that goes around a panel, as a child filling it.
engine::ui::Image& PanelFrame(engine::GameObject& panel, Vec4 color = kPanelEdge);
// A text label in Play, not taking touches.
engine::ui::Text& Label(engine::GameObject& object, const std::string& text, float size,
                        engine::ui::FontStyle font = engine::ui::FontStyle::Regular, Vec4 color = kText,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
// An icon of the icon font, tinted, kept square inside its rectangle, not taking touches.
engine::ui::Image& Icon(engine::GameObject& object, uint32_t codepoint, Vec4 color = kText);
// A gauge: a plain bar whose fill (0..1) grows from `origin` (Horizontal: 0 left, 1 right;
// Vertical: 0 bottom, 1 top), not taking touches.
engine::ui::Image& Gauge(engine::GameObject& object, engine::ui::Image::FillMethod method, int origin, Vec4 color);
// A round gauge filling clockwise from the top, on the "Circle" or "Ring" picture.
engine::ui::Image& RoundGauge(engine::GameObject& object, const char* sprite, Vec4 color);
// A picture of the registered sprites on the object, tinted, not taking touches.
engine::ui::Image& Picture(engine::GameObject& object, const char* sprite, Vec4 color);
// The touch control of a button on the object, with its click sound.
UI_Touch& Touchable(engine::GameObject& object, SoundType sound);
// The colour block of a button's plate in `color`: pressed a little darker, disabled greyed
// (kDisabledPlate). The plate's own colour stays white, the block paints it.
engine::ui::ColorBlock ButtonColors(Vec4 color);
// A button on `object` whose plate is `plate`, painted in `color`, and whose face (every other
// graphic below `object`, so build the icon and the caption first) looks disabled while it cannot
// be pressed (ButtonLook). Its touch control clicks only while it can be pressed; the touch itself
// still reaches the control's subscribers, which decide.
struct PlateButtonParts {
  engine::ui::Button* button;
  UI_Touch* touch;
};
PlateButtonParts PlateButton(engine::GameObject& object, engine::ui::Image& plate, Vec4 color, SoundType sound);
// A rounded button with an icon and a caption (or the icon alone, centred), with its click sound.
UI_Touch& Button(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& caption, uint32_t glyph, Vec4 color, SoundType sound = SoundType::Medium);

}  // namespace Korvel::style
