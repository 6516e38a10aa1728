/*
 * Builds the settings window in code and hands its parts to UI_Settings, which runs it.
 * BuildSettingsScreen takes the shared pop-up frame, fills its card with a header, a tab strip and
 * a pages area, and stores a pointer to each control in the component. The helpers above it each
 * build one kind of row or tab and return the control to be wired. The audio page and the credits
 * lie over each other in the pages area, and only the first starts visible.
 */
#include "scenes/SettingsScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/PopUpWindow.h"
#include "ui/menus/UI_Settings.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_CustomToggle.h"
#include "ui/toolkit/UI_PanelSelection.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

constexpr float kWidth = 900;
constexpr float kSwitchRow = 120, kSliderRow = 96, kLinkRow = 150, kTabRow = 120;
// Seven rows (four switches, two sliders, the links) need six gaps, so the seventh is slack. That
// makes 480 + 192 + 150 = 822 plus the gaps. The sign-in row is not counted.
constexpr float kPageHeight = 4 * kSwitchRow + 2 * kSliderRow + kLinkRow + 7 * kGap;

// The switch pictures: a pill with its knob at the right (on) or the left (off). White, tinted
// by the toggle's on and off colours.
void RegisterSwitchSprites() {
  // The static runs the registration once per process, however often the screen is built.
  static const bool done = [] {
    ui::UIResources& res = ui::UIResources::Get();
    for (bool on : {true, false})
      res.Register(on ? "SwitchOn" : "SwitchOff", 176, 96, [on](ui::SpritePainter& p) {
        // The corner radius of 40 is half the pill's height of 80, which makes its ends full half
        // circles.
        p.FillRoundedRect({4, 8, 168, 80}, 40, {1, 1, 1, on ? 0.55f : 0.28f});
        p.StrokeRoundedRect({4, 8, 168, 80}, 40, 3, {1, 1, 1, 0.9f});
        // The knob's two centres, 48 and 128, lie 40 to either side of the picture's middle at 88.
        // With a radius of 30 the knob stays inside the pill, which spans 4 to 172.
        p.FillCircle({on ? 128.0f : 48.0f, 48}, 30, {1, 1, 1, 1});
      });
    return true;
  }();
  (void)done;
}

// "MUSIC" with its icon on the left and the switch on the right.
UI_CustomToggle& SwitchRow(GameObject& page, const char* name, const char* caption, uint32_t glyph) {
  GameObject& row = ColumnRow(page, name, kSwitchRow);
  Panel(row, kPanelRaised, false);
  Icon(Anchored(row, "Icon", {0, 0.5f}, {36, 0}, {64, 64}), glyph, kAccent);
  ui::Text& label = Label(Spanning(row, "Caption", {0, 0}, {1, 1}, 0), caption, kBodySize, ui::FontStyle::Bold, kText,
                          ui::TextAnchor::MiddleLeft);
  // The icon covers 36 to 100 from the left edge, so the caption starts 30 after it.
  RectOf(label.gameObject()).SetOffsetMin({130, 0});
  GameObject& knob = Anchored(row, "Switch", {1, 0.5f}, {-24, 0}, {176, 96});
  auto& image = knob.AddComponent<ui::Image>();
  auto& toggle = knob.AddComponent<UI_CustomToggle>();
  toggle.toggleImage = &image;
  // Found by name, so RegisterSwitchSprites must have run before the first row is built.
  toggle.spriteOn = ui::UIResources::Get().FindSprite("SwitchOn");
  toggle.spriteOff = ui::UIResources::Get().FindSprite("SwitchOff");
  toggle.imageColorOn = kAccent;
  toggle.imageColorOff = kTextDim;
  auto& click = knob.AddComponent<AudioTouch>();
  auto& touch = knob.AddComponent<UI_Touch>();  // the click sound listens to the press
  click.uiTouch = &touch;
  click.soundType = SoundType::Small;
  return toggle;
}

// A volume slider: a track, its fill from the left and a round handle, across the row.
ui::Slider& VolumeRow(GameObject& page, const char* name) {
  GameObject& row = ColumnRow(page, name, kSliderRow);
  Icon(Anchored(row, "Low", {0, 0.5f}, {40, 0}, {48, 48}), icon::kVolumeDown, kTextDim);
  Icon(Anchored(row, "High", {1, 0.5f}, {-40, 0}, {56, 56}), icon::kVolume, kTextDim);
  GameObject& hit = Spanning(row, "Slider", {0, 0}, {1, 1});
  // The insets keep the slider clear of the icons, which reach 88 in from the left and 96 in from
  // the right.
  RectOf(hit).SetOffsetMin({120, 0});
  RectOf(hit).SetOffsetMax({-120, 0});
  hit.AddComponent<ui::Image>().SetColor(kClear);  // the whole row's height takes the finger
  GameObject& track = Spanning(hit, "Track", {0, 0.5f}, {1, 0.5f});
  // The track is 72 shorter than the touch area, 36 at each end. That is half the handle's width,
  // so the handle stays inside the area at both extremes.
  RectOf(track).SetSizeDelta({-72, 22});
  Panel(track, WithAlpha(kPanelEdge, 0.45f), false);
  GameObject& fillArea = Stretched(track, "FillArea");
  GameObject& fill = Stretched(fillArea, "Fill");
  Panel(fill, kAccent, false);
  // The handle's centre runs from end to end of the track, its height is its own.
  GameObject& handleArea = Spanning(hit, "HandleArea", {0, 0.5f}, {1, 0.5f});
  // The same 72 as on the track, so the handle's centre and the end of the fill meet at every
  // value. In the 900 wide card the row is 820, the touch area 580 and the track 508, so a value
  // of 0.25 puts both 127 along it.
  RectOf(handleArea).SetSizeDelta({-72, 72});
  GameObject& handle = Spanning(handleArea, "Handle", {0, 0}, {0, 1});
  // A width of 72 and the full height of the area, also 72, keep the handle round.
  RectOf(handle).SetSizeDelta({72, 0});
  auto& knob = handle.AddComponent<ui::Image>();
  knob.SetSprite("Circle");
  knob.SetColor(kText);
  // Touches on the handle fall through to the clear image of the slider's own object.
  knob.SetRaycastTarget(false);
  auto& slider = hit.AddComponent<ui::Slider>();
  // The slider moves the anchors of these two rectangles as its value changes, so their horizontal
  // anchors are not fixed by the layout above.
  slider.SetFillRect(&RectOf(fill));
  slider.SetHandleRect(&RectOf(handle));
  slider.SetRange(0, 1);
  return slider;
}

// One tab of the strip: the open tab is the one that cannot be pressed, shown bright.
UI_PanelSelection::PanelSelection Tab(GameObject& strip, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                                      const char* caption, uint32_t glyph, GameObject& page) {
  GameObject& go = Spanning(strip, name, anchorMin, anchorMax);
  // Only an edge inside the strip is drawn in, by half a gap. Two neighbours together leave one
  // full gap, and the outer edges stay flush with the strip.
  RectOf(go).SetOffsetMin({anchorMin.x > 0 ? kGap / 2 : 0, 0});
  RectOf(go).SetOffsetMax({anchorMax.x < 1 ? -kGap / 2 : 0, 0});
  ui::Image& image = Panel(go, kText, true);
  Icon(Anchored(go, "Icon", {0, 0.5f}, {30, 0}, {52, 52}), glyph, kText);
  ui::Text& label = Label(Spanning(go, "Caption", {0, 0}, {1, 1}, 0), caption, kBodySize, ui::FontStyle::Bold, kText);
  RectOf(label.gameObject()).SetOffsetMin({70, 0});
  auto& button = go.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  ui::ColorBlock colors;
  // Hovering or a leftover selection must not look like the open tab, so these three states share
  // one colour.
  colors.normalColor = colors.highlightedColor = colors.selectedColor = kPanelRaised;
  colors.pressedColor = WithAlpha(kAccent, 0.45f);
  colors.disabledColor = WithAlpha(kAccent, 0.55f);  // the open tab
  button.SetColors(colors);
  // The press, the button and the page travel together, so UI_PanelSelection can match a pressed
  // tab with the page it opens.
  return {&Touchable(go, SoundType::Small), &button, &page};
}

const char* const kCredits =
    "KORVEL\n"
    "made by the Korvel team\n"
    "\n"
    "Game design, code, pictures, sound and music\n"
    "the Korvel team, on an engine of its own\n"
    "\n"
    "Text: Play, by Jonas Hecksher, Playtypes (e-types AS)\n"
    "Icons: Font Awesome 4.7, by Dave Gandy\n"
    "both under the SIL Open Font License 1.1\n"
    "\n"
    "Built with SDL2 (zlib), OpenAL Soft (LGPL 2),\n"
    "GLM (MIT), nlohmann/json (MIT), stb (public domain)\n"
    "\n"
    "Thank you for playing!";

void BuildCreditsPage(GameObject& page) {
  Icon(Anchored(page, "Emblem", {0.5f, 1}, {0, -20}, {120, 120}), icon::kRocket, kAccent);
  ui::Text& text = Label(Spanning(page, "Text", {0, 0}, {1, 1}, 0), kCredits, kCaptionSize, ui::FontStyle::Regular,
                         kText, ui::TextAnchor::UpperCenter);
  text.SetLineSpacing(1.15f);
  // The emblem ends 140 below the top (20 + 120), so the text starts 30 under it.
  RectOf(text.gameObject()).SetOffsetMax({0, -170});
}

}  // namespace

UI_Settings& BuildSettingsScreen(engine::Scene& scene) {
  // Has to come before any SwitchRow, which looks the two pictures up by name.
  RegisterSwitchSprites();
  GameObject& canvas = MakeCanvas(scene, "SettingsCanvas", kSettingsCanvasOrder);
  GameObject& screen = Stretched(canvas, "Settings");
  auto& settings = screen.AddComponent<UI_Settings>();

  // The greatest height of the card: 150 for the header row of 130 with 20 to spare, the tabs, the
  // pages, two gaps between the three rows, and 80 for the column's padding of 36 and 44. It
  // counts the tab strip even while that is off, so turning the tabs on still fits.
  const PopUpWindow window = BuildPopUpWindow(screen, kWidth, 150 + kTabRow + kPageHeight + 2 * kGap + 80);
  settings.touchBack = window.backdrop;
  settings.touchBlock = window.backdropTouch;
  settings.settingsPanel = window.panel;
  settings.settingsPanelGroup = window.group;
  settings.settingsAnim = window.animator;
  GameObject& card = *window.card;

  GameObject& header = ColumnRow(card, "Header", 130);
  Label(Spanning(header, "Title", {0, 0}, {1, 1}, 0), "SETTINGS", kHeadingSize, ui::FontStyle::Bold, kText,
        ui::TextAnchor::MiddleLeft);
  GameObject& close = Anchored(header, "Back", {1, 0.5f}, {0, 0}, {130, 130});
  // The empty caption selects PopUpButton's centred, icon-only form.
  settings.backButton = &PopUpButton(close, "", icon::kClose, kPanelRaised);
  // The bell: where notifications need the player's leave and it was not asked yet.
  GameObject& bell = Anchored(header, "Notifications", {1, 0.5f}, {-130 - kGap, 0}, {130, 130});
  settings.notificationsButton = &PopUpButton(bell, "", icon::kBell, kPanelRaised);

  GameObject& strip = ColumnRow(card, "Tabs", kTabRow);
  settings.selectionContainer = &strip;
  // The pages row has a fixed height and both pages stretch over it, so changing tabs does not
  // resize the card.
  GameObject& pages = ColumnRow(card, "Pages", kPageHeight);
  GameObject& page = Stretched(pages, "SettingsPage");
  GameObject& credits = Stretched(pages, "CreditsPage");
  auto& tabs = strip.AddComponent<UI_PanelSelection>();
  // The pages are created first because each tab keeps a pointer to its own. The audio tab is item
  // 0 and its page is the one left active below.
  tabs.panelItems.push_back(Tab(strip, "SettingsTab", {0, 0}, {0.5f, 1}, "AUDIO", icon::kCog, page));
  tabs.panelItems.push_back(Tab(strip, "CreditsTab", {0.5f, 0}, {1, 1}, "CREDITS", icon::kUsers, credits));
  settings.panelSelection = &tabs;

  // The page's column has no padding, so its rows are as wide as the pages area. Rows appear in
  // the order they are created from here on.
  auto& column = page.AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(kGap);
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  settings.musicToggle = &SwitchRow(page, "Music", "MUSIC", icon::kMusic);
  settings.musicSlider = &VolumeRow(page, "MusicVolume");
  settings.soundToggle = &SwitchRow(page, "Sound", "SOUND", icon::kVolume);
  settings.soundSlider = &VolumeRow(page, "SoundVolume");
  settings.vibrationToggle = &SwitchRow(page, "Vibration", "VIBRATION", icon::kMobile);
  settings.reducedMotionToggle = &SwitchRow(page, "ReducedMotion", "REDUCED MOTION", icon::kEyeSlash);
  // The next switch of the settings record goes here: one more SwitchRow, with kPageHeight grown
  // by kSwitchRow + kGap.

  GameObject& links = ColumnRow(page, "Links", kLinkRow);
  // The two links share the row in halves, each giving up half a gap at the middle.
  GameObject& web = Spanning(links, "WebSite", {0, 0}, {0.5f, 1});
  RectOf(web).SetOffsetMax({-kGap / 2, 0});
  settings.webSiteButton = &PopUpButton(web, "WEBSITE", icon::kGlobe, kPanelRaised);
  GameObject& privacy = Spanning(links, "DataPrivacy", {0.5f, 0}, {1, 1});
  RectOf(privacy).SetOffsetMin({kGap / 2, 0});
  settings.dataPrivacyButton = &PopUpButton(privacy, "PRIVACY", icon::kUserSecret, kPanelRaised);

  // The game-services sign-in, carried but not offered: hidden on the first frame.
  GameObject& signIn = ColumnRow(page, "SignIn", kSwitchRow);
  // UI_Settings gets the whole row as the container, so switching it off also removes its space
  // from the column. Shown, it would need kSwitchRow + kGap more than kPageHeight provides.
  settings.signInContainer = &signIn;
  Panel(signIn, kPanelRaised, true);
  Icon(Anchored(signIn, "Icon", {0, 0.5f}, {36, 0}, {64, 64}), icon::kSignIn, kAccent);
  settings.signInText =
      &Label(Spanning(signIn, "Caption", {0, 0}, {1, 1}, 0), "SIGN IN", kBodySize, ui::FontStyle::Bold, kText);
  settings.signInButton = &signIn.AddComponent<UI_Touch>();

  BuildCreditsPage(credits);
  // The game scene offers no tabs; the menu turns them on on its first frame.
  strip.SetActive(false);
  // Both pages fill the same area, so the credits must start off or they would cover the switches.
  credits.SetActive(false);
  return settings;
}

}  // namespace Korvel
