/*
 * Builds the menu's pop-up news screen and supplies the messages it lists. NewsMessages pairs each
 * title and text with a picture that Picture paints in code on first use and keeps for the rest of
 * the process. BuildNewsScreen puts the window, the list and the one-message panel together inside
 * a template and hands their parts to UI_News and UI_WindowBlock through fields, which have to be
 * set before the screen awakes. From then on those two components drive the screen, helped by two
 * handlers that switch touches on and off as the window opens and closes.
 */
#include "scenes/NewsScreen.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/PopUpWindow.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_MessageButton.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

constexpr float kWidth = 900;
constexpr float kBodyHeight = 1000;
constexpr float kButtonHeight = 150;
// The area the painters draw on, with y growing upwards. Sprites are stored at half of it, 240 by
// 120, so both numbers must stay even.
constexpr int kPictureWidth = 480, kPictureHeight = 240;

// --- the messages' pictures, painted in code ---

// Deep space with a scatter of stars (the same stars each time: the seed is the picture's).
void SpaceBackground(ui::SpritePainter& p, uint32_t seed, Vec4 glow) {
  p.VerticalGradient(kSpaceDeep, kSpaceHigh);
  uint32_t s = seed;
  auto next = [&s] {
    // A linear congruential generator: unsigned arithmetic wraps at 2^32 by definition, so a seed
    // gives the same sequence on every platform.
    s = s * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in such a generator, and keeps 24, as many as a
    // float holds exactly. The result stays below 1: the largest is 16777215 / 16777216.
    return float(s >> 8) / float(1u << 24);
  };
  for (int i = 0; i < 70; ++i) {
    const Vec2 at{next() * kPictureWidth, next() * kPictureHeight};
    // The radius runs from 0.6 to 2 and the opacity from 0.35 to 0.95, so even the faintest star
    // shows.
    p.FillCircle(at, 0.6f + next() * 1.4f, {1, 1, 1, 0.35f + next() * 0.6f});
  }
  p.RadialGlow({kPictureWidth * 0.5f, kPictureHeight * 0.5f}, 260, 1.6f, WithAlpha(glow, 0.25f));
}

void PaintWelcome(ui::SpritePainter& p) {
  SpaceBackground(p, 11, kAccent);
  // A planet low on the right, lit from the left.
  p.RadialGlow({390, 20}, 190, 1.2f, WithAlpha(CorporationAccent(2), 0.55f));
  // Two discs make the shading: the lighter one is smaller and shifted 20 left and 14 up, which
  // leaves a dark crescent at the lower right. The centre at y 20 with radius 130 puts much of the
  // planet outside the picture.
  p.FillCircle({390, 20}, 130, {0.20f, 0.14f, 0.36f, 1});
  p.FillCircle({370, 34}, 112, {0.33f, 0.22f, 0.55f, 1});
  // The ship, nose up, with its thruster.
  p.RadialGlow({170, 52}, 60, 1.5f, {1.0f, 0.6f, 0.2f, 0.9f});
  // The hull mirrors itself about x = 170 (206 and 134 are both 36 away), so a point moved on one
  // side needs its partner moved too. It is drawn after the thruster's glow and covers the glow's
  // upper part.
  p.FillPolygon({{170, 200}, {206, 84}, {236, 64}, {182, 80}, {170, 60}, {158, 80}, {104, 64}, {134, 84}},
                {0.80f, 0.88f, 1.0f, 1});
  p.FillPolygon({{170, 176}, {182, 120}, {158, 120}}, WithAlpha(kAccent, 1));
}

void PaintSettings(ui::SpritePainter& p) {
  SpaceBackground(p, 23, kAccent);
  // Three volume sliders at different levels.
  const float levels[] = {0.75f, 0.4f, 0.9f};
  for (int i = 0; i < 3; ++i) {
    // The rows sit at y 180, 120 and 60. Each track is 360 wide from x 60; a level of 0.75 fills
    // 270 of it and puts the knob at x 330.
    const float y = 180 - float(i) * 60;
    p.FillRoundedRect({60, y - 8, 360, 16}, 8, {1, 1, 1, 0.18f});
    p.FillRoundedRect({60, y - 8, 360 * levels[i], 16}, 8, kAccent);
    p.FillCircle({60 + 360 * levels[i], y}, 20, kText);
  }
}

void PaintCannon(ui::SpritePainter& p) {
  SpaceBackground(p, 37, kGold);
  // An asteroid caught in the crosshairs, and the beam that reaches it.
  std::vector<Vec2> rock;
  for (int k = 0; k < 11; ++k) {
    // Eleven corners spread evenly round the circle. Dividing by 11 while k stops at 10 keeps the
    // first corner from being added twice.
    const float a = float(k) / 11 * 6.2831853f;
    // The sine makes the outline uneven without randomness: the radius stays between 37 and 55,
    // and the first corner lands at (376, 150).
    const float r = 46 + 9 * std::sin(float(k) * 2.7f);
    rock.push_back({330 + r * std::cos(a), 150 + r * std::sin(a)});
  }
  p.FillPolygon(rock, {0.45f, 0.40f, 0.36f, 1});
  p.FillCircle({318, 162}, 10, {0.33f, 0.29f, 0.26f, 1});
  p.FillCircle({346, 136}, 7, {0.33f, 0.29f, 0.26f, 1});
  p.StrokeCircle({330, 150}, 70, 4, WithAlpha(kDanger, 0.9f));
  p.StrokeCircle({330, 150}, 40, 3, WithAlpha(kDanger, 0.6f));
  // The beam ends at the rock's centre (330, 150), which the rings and the glow share. It is drawn
  // after rock and rings so that it crosses over them; moving the target means changing all of
  // these.
  p.FillPolygon({{96, 34}, {104, 34}, {334, 150}, {326, 150}}, WithAlpha(kGold, 0.95f));
  p.RadialGlow({330, 150}, 44, 1.2f, WithAlpha(kGold, 0.8f));
  // The charge gauge filling up.
  for (int i = 0; i < 5; ++i)
    p.FillRoundedRect({40, 30 + float(i) * 34, 30, 26}, 6, i < 4 ? kGold : Vec4{1, 1, 1, 0.2f});
}

void PaintCheckpoints(ui::SpritePainter& p) {
  SpaceBackground(p, 53, kSuccess);
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x 150, 240 and 330, and the middle one, at the picture's centre line, is
    // raised by 20 and larger.
    const Vec2 c{150 + float(i) * 90, i == 1 ? 140.0f : 120.0f};
    p.RadialGlow(c, 60, 1.4f, WithAlpha(kGold, 0.5f));
    p.FillStar(c, i == 1 ? 46.0f : 38.0f, i == 1 ? 20.0f : 16.0f, 5, kGold);
  }
  // The checkpoint flag on the right.
  p.FillRoundedRect({400, 40, 6, 160}, 3, kText);
  // Starts at x 406, the right edge of the 6 wide pole, and at its top, y 200, so no gap shows
  // between them.
  p.FillPolygon({{406, 200}, {462, 180}, {406, 156}}, kSuccess);
}

// Returns the sprite registered under the name, painting it on the first call. The name alone is
// the key: a second painter under a name already taken would not run, and the first picture would
// come back.
const ui::Sprite* Picture(const char* name, void (*paint)(ui::SpritePainter&)) {
  // Pictures are registered once per process (they outlive every engine).
  static std::map<std::string, const ui::Sprite*> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  // Painted at twice the stored size and averaged down: smooth edges, and a quarter of the atlas
  // room (the atlas page is shared with every glyph and picture of the interface).
  return made[name] = ui::UIResources::Get().Register(
             name, kPictureWidth / 2, kPictureHeight / 2, [paint](ui::SpritePainter& out) {
               // A full-size scratch picture, needed since the painters use 480 by 240 coordinates
               // while `out` has half of that each way.
               ui::SpritePainter big(kPictureWidth, kPictureHeight);
               paint(big);
               for (int y = 0; y < out.height(); ++y)
                 for (int x = 0; x < out.width(); ++x) {
                   // Each stored pixel is the mean of a 2 by 2 block: (239, 119) reads columns 478
                   // and 479 of rows 238 and 239, the last ones there are.
                   const Vec4 c = (big.Pixel(2 * x, 2 * y) + big.Pixel(2 * x + 1, 2 * y) + big.Pixel(2 * x, 2 * y + 1) +
                                   big.Pixel(2 * x + 1, 2 * y + 1)) *
                                  0.25f;
                   out.FillRoundedRect({float(x), float(y), 1, 1}, 0, c);
                 }
             });
}

// --- the screen ---

engine::Template MessageButtonTemplate() {
  return {"MessageButton", [](GameObject& go) {
            auto& rect = go.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta({kWidth - 80, kButtonHeight});
            // The list's column sets its children's sizes, so the height has to be asked for here;
            // the width comes from the column, which stretches its children sideways.
            go.AddComponent<ui::LayoutElement>().SetPreferredSize(-1, kButtonHeight);
            Panel(go, kPanelRaised, true);
            PanelFrame(go, WithAlpha(kText, 0.18f));
            Icon(Anchored(go, "Icon", {0, 0.5f}, {40, 0}, {64, 64}), icon::kEnvelope, kAccent);
            Icon(Anchored(go, "Open", {1, 0.5f}, {-36, 0}, {44, 44}), icon::kChevronRight, kTextDim);
            GameObject& title = Spanning(go, "Title", {0, 0}, {1, 1});
            // Keeps the title clear of the envelope and the chevron: of a button 820 wide, 600
            // remain for the text.
            RectOf(title).SetOffsetMin({130, 0});
            RectOf(title).SetOffsetMax({-90, 0});
            // The fields can be filled after the component is added because the button awakes only
            // when this function has finished.
            auto& button = go.AddComponent<UI_MessageButton>();
            button.titleText =
                &Label(title, "", kCaptionSize + 4, ui::FontStyle::Bold, kText, ui::TextAnchor::MiddleLeft);
            button.titleText->SetBestFit(true, kCaptionSize - 6, kCaptionSize + 4);  // long titles shrink to fit
            button.uiTouch = &Touchable(go, SoundType::Medium);
          }};
}

// Builds the view of a single message over the same body as the list: a masked scroll view, a
// content column in it, and picture, title and text in that column. The pointers stored in `news`
// are how UI_News reaches them.
void BuildMessagePanel(GameObject& body, UI_News& news) {
  GameObject& view = Stretched(body, "Message");
  news.messagePanel = &view;
  view.AddComponent<ui::Image>().SetColor(kClear);  // drags anywhere on the message scroll it
  view.AddComponent<ui::RectMask>();
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.horizontal = false;
  news.scrollMessage = &scroll;

  // The content hangs from the top and grows downwards with its text.
  GameObject& content = Anchored(view, "Content", {0.5f, 1}, {0, 0}, {kWidth - 80, 0});
  // Replaces the anchors and size just given. Stretched between the top corners, a zero size delta
  // means exactly the view's width, and the height is left to the fitter below.
  RectOf(content).SetAnchors({0, 1}, {1, 1});
  RectOf(content).SetSizeDelta({0, 0});
  auto& column = content.AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(kGap);
  column.SetPadding({0, 0, 0, 24});
  // The column takes each child's height from what the child prefers, so the 100 by 100 given to
  // title and text below are only placeholders.
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  // Makes the content as high as its column needs, which gives the scroll view its range: longer
  // text, taller content, more to scroll. The width stays with the anchors.
  content.AddComponent<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::Unconstrained,
                                                       ui::ContentSizeFitter::Fit::PreferredSize);
  scroll.content = &RectOf(content);

  // The pictures are twice as wide as high, so one shown 820 wide needs 410.
  GameObject& picture = ColumnRow(content, "Picture", 410);
  auto& image = picture.AddComponent<ui::Image>();
  // Lets touches on the picture through to the view behind it, so a drag begun there scrolls as
  // well.
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  news.messageImage = &image;
  GameObject& title = Anchored(content, "Title", {0.5f, 1}, {0, 0}, {100, 100});
  news.titleText = &Label(title, "", kHeadingSize * 0.8f, ui::FontStyle::Bold, kText, ui::TextAnchor::UpperLeft);
  GameObject& text = Anchored(content, "Description", {0.5f, 1}, {0, 0}, {100, 100});
  ui::Text& description =
      Label(text, "", kCaptionSize + 4, ui::FontStyle::Regular, kTextDim, ui::TextAnchor::UpperLeft);
  description.SetLineSpacing(1.2f);
  // Wrapping fixes the width and lets the text grow in height, the value the column and the fitter
  // work from.
  description.SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  description.SetVerticalOverflow(ui::Text::VerticalOverflow::Overflow);
  news.descriptionText = &description;
}

}  // namespace

// As the default argument of BuildNewsScreen this runs on each call that passes no messages; the
// pictures are painted only the first time. A new message with its own picture needs a name not
// used here yet.
std::vector<UI_News::MessageData> NewsMessages() {
  return {
      {"NEW: SETTINGS AND NEWS",
       "This update brings a settings screen to the menu and to the pause window. Switch music and sound on or off "
       "and set their volumes: slide a volume down to nothing and it switches off by itself. Switch vibration on and "
       "your phone buzzes once, so you know what a hit will feel like. The menu's settings also hold the credits, "
       "and this board tells you what is new in each update.",
       Picture("NewsSettings", PaintSettings)},
      {"TIP: CHARGE THE CANNON",
       "Hold a finger on the play area to aim and fire: the turret follows your finger. The longer you keep firing, "
       "the more power the laser cannon builds up; you will hear it when it is full, and then every shot hits "
       "hardest. Keep the missiles and the laser beam for the big rocks and the crowded waves, and watch their "
       "buttons fill up again.",
       Picture("NewsCannon", PaintCannon)},
      {"TIP: CHECKPOINTS, STARS",
       "Every wave but the last ends at a checkpoint: the hull is repaired and checkpoint credits are paid. If the "
       "ship is lost you can restart the mission, or continue from the last checkpoint. A high score earns up to "
       "three stars, and some missions open only once you hold enough of them: replay the missions where a star is "
       "still missing.",
       Picture("NewsCheckpoints", PaintCheckpoints)},
      {"WELCOME TO KORVEL",
       "You are the gunner of a small ship at the edge of charted space. Asteroids, crystals, probes, electric "
       "clouds and energy particles come at you in waves. Clear the missions on the map to earn credits, then fly "
       "expeditions under contract: Exploria, Tekforce, Velmora and CUE pay for what you bring back.",
       Picture("NewsWelcome", PaintWelcome)},
  };
}

UI_News& BuildNewsScreen(GameObject& parent, std::vector<UI_News::MessageData> messages,
                         engine::Ref<UI_Touch> newsButton) {
  // Built as a template so that the screen awakes with every field set (it makes its buttons then).
  UI_News* made = nullptr;
  // The function captures locals by reference and moves the messages out, so this template serves
  // for one Instantiate, made before BuildNewsScreen returns.
  engine::Template screen{"News", [&](GameObject& root) {
                            RectOf(root).SetAnchors({0, 0}, {1, 1});
                            RectOf(root).SetSizeDelta({0, 0});
                            auto& news = root.AddComponent<UI_News>();
                            made = &news;
                            news.messageDatas = std::move(messages);
                            news.newsButton = newsButton;
                            news.messageButtonTemplate = MessageButtonTemplate();

                            // The height adds up the header row of 130, the body, two gaps and 80
                            // more. It does not follow the rows by itself: a change to the
                            // header's height below belongs here too.
                            const PopUpWindow window =
                                BuildPopUpWindow(root, kWidth, 130 + kBodyHeight + 2 * kGap + 80);
                            auto& block = root.AddComponent<UI_WindowBlock>();
                            block.windowAnim = window.animator;
                            block.block = window.backdrop;
                            block.blockButton = window.backdropTouch;
                            news.uiWindowBlock = &block;
                            // Closed until the news button opens it. A closing window fades out, but
                            // touches reach what lies under it at once.
                            window.backdrop->SetActive(false);
                            // The handlers run long after this build has ended, so they copy a Ref
                            // to the group instead of referring to the local `window`.
                            const engine::Ref<ui::CanvasGroup> group(window.group);
                            block.OpenEvent.Subscribe(&block, [group] { group->SetBlocksRaycasts(true); });
                            block.CloseEvent.Subscribe(&block, [group] { group->SetBlocksRaycasts(false); });

                            GameObject& header = ColumnRow(*window.card, "Header", 130);
                            GameObject& back = Anchored(header, "Back", {0, 0.5f}, {0, 0}, {130, 130});
                            news.backButton = &PopUpButton(back, "", icon::kChevronLeft, kPanelRaised);
                            news.panelTitle = &Label(Spanning(header, "Title", {0, 0}, {1, 1}, 0), UI_News::kListTitle,
                                                     kHeadingSize, ui::FontStyle::Bold, kText);
                            GameObject& close = Anchored(header, "Close", {1, 0.5f}, {0, 0}, {130, 130});
                            // The close button goes to the window block, while the back button
                            // above goes to UI_News: one belongs to the window, the other to
                            // moving between its views.
                            block.closeButton = &PopUpButton(close, "", icon::kClose, kPanelRaised);

                            GameObject& body = ColumnRow(*window.card, "Body", kBodyHeight);
                            GameObject& list = Stretched(body, "Messages");
                            // The list has no scroll view, so its buttons must fit into
                            // kBodyHeight: four of 150 take 600 plus three gaps.
                            auto& column = list.AddComponent<ui::VerticalLayoutGroup>();
                            column.SetSpacing(kGap);
                            column.SetControlChildSize(true, true);
                            column.SetChildForceExpand(true, false);
                            news.messagesContainer = &list;
                            BuildMessagePanel(body, news);
                          }};
  engine::Instantiate(screen, &parent.transform());
  return *made;
}

}  // namespace Korvel
