// Image meshes (fill amounts, slicing, aspect), text layout (wrapping, best fit, truncation,
// rich text, UTF-8) and the draw list (clip rectangles, group alpha, canvas order).
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Starfield.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"

using namespace ui_test;

namespace {

// Starts from an inverted box so that the first vertex sets both corners. A mesh without vertices
// leaves it inverted, so callers check for emptiness separately.
Rect MeshBounds(const MeshData& m) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Rect::MinMax(lo, hi);
}

// Hands the same rectangle straight to Mesh(), so no frame has to run for layout. It is centred on
// the origin, which makes the middle of the picture x = 0, y = 0 in the expected values.
class ImageMesh : public EngineTest {
 protected:
  Image& image = MakeBox(engine(), MakeCanvas(engine()), "img", {0, 0}, {200, 100});
  const Rect rect{-100, -50, 200, 100};
};

TEST_F(ImageMesh, LinearFillsCutThePictureFromTheirOrigin) {
  image.SetSprite("Circle");
  const Sprite& s = *image.sprite();
  image.SetType(Image::Type::Filled);
  // A fill of 0.25 on a width of 200 is 50 wide. From origin 0 it starts at -100 and shows uv 0 to
  // 0.25; from origin 1 it ends at 100, so it starts at 50 and shows 0.75 to 1. Vertically, 0.6 of
  // 100 is 60, and from the top that starts at 50 - 60 = -10.
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect bounds;
    float uvLo, uvHi;  // along the fill axis, as fractions of the sprite
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}, 0, 0.25f},
      {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}, 0.75f, 1},
      {Image::FillMethod::Vertical, 0, 0.6f, {-100, -50, 200, 60}, 0, 0.6f},
      {Image::FillMethod::Vertical, 1, 0.6f, {-100, -10, 200, 60}, 0.4f, 1},
  };
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    const MeshData& m = image.Mesh(rect);
    Rect b = MeshBounds(m);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
    const int axis = c.method == Image::FillMethod::Horizontal ? 0 : 1;
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : m.vertices) {
      // The sprite covers only a part of the atlas, so its raw uv is rescaled until uvMin reads 0
      // and uvMax reads 1. This is done after Mesh(), since drawing is what places the sprite
      // there.
      float f = (v.uv[axis] - s.uvMin[axis]) / (s.uvMax[axis] - s.uvMin[axis]);
      lo = std::min(lo, f);
      hi = std::max(hi, f);
    }
    EXPECT_NEAR(lo, c.uvLo, 1e-4f);
    EXPECT_NEAR(hi, c.uvHi, 1e-4f);
  }
  image.SetFillAmount(0);
  // Nothing filled means no vertices at all, not a quad of zero width.
  EXPECT_TRUE(image.Mesh(rect).vertices.empty());
  image.SetFillAmount(-3);  // clamped
  EXPECT_EQ(image.fillAmount(), 0);
}

TEST_F(ImageMesh, RadialFillsCoverTheirShareOfTheRectangle) {
  image.SetType(Image::Type::Filled);
  const float area = 200 * 100;
  // By symmetry these amounts cover exactly that share of the rectangle.
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  } cases[] = {
      {Image::FillMethod::Radial360, 0, true, 0.25f},  {Image::FillMethod::Radial360, 0, true, 0.5f},
      {Image::FillMethod::Radial360, 1, false, 0.75f}, {Image::FillMethod::Radial360, 2, true, 1.0f},
      {Image::FillMethod::Radial180, 0, true, 0.5f},   {Image::FillMethod::Radial180, 3, false, 0.5f},
      {Image::FillMethod::Radial360, 3, true, 0.5f},
  };
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    // The area is checked instead of the corners because the cut shape differs with method and
    // origin. A quarter of 20000 must give 5000, whichever corner it covers.
    EXPECT_NEAR(image.Mesh(rect).Area(), area * c.amount, 1.0f)
        << int(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // Radial360 from the bottom, clockwise: the first quarter is the lower-left part.
  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillOrigin(0);
  image.SetFillClockwise(true);
  image.SetFillAmount(0.25f);
  Rect b = MeshBounds(image.Mesh(rect));
  // The rectangle's centre is 0, 0, so a quarter that reaches no further than 0 on both axes lies
  // wholly in the lower-left part.
  EXPECT_NEAR(b.xMax(), 0, 1e-3f);
  EXPECT_NEAR(b.yMax(), 0, 1e-3f);
  // Radial90 around the lower-left corner of a square: half of it is the triangle on one side of the diagonal.
  image.SetFillMethod(Image::FillMethod::Radial90);
  // Origin 0 and clockwise still hold from the step above; only the method and the amount change.
  image.SetFillAmount(0.5f);
  EXPECT_NEAR(image.Mesh({0, 0, 100, 100}).Area(), 5000, 1.0f);
}

TEST_F(ImageMesh, SlicedKeepsBordersAndPreserveAspectFits) {
  image.SetSprite("Panel");  // 64 px with 24 px borders
  image.SetType(Image::Type::Sliced);
  const MeshData& m = image.Mesh(rect);
  // Three columns by three rows of cells, each drawn as two triangles with their own six vertices,
  // give 54.
  EXPECT_EQ(m.vertices.size(), 9u * 6u);
  float xs[64];
  size_t n = 0;
  // Collects the distinct x values. Neighbouring cells must produce exactly equal edges, or a seam
  // would count as a fifth value.
  for (auto& v : m.vertices)
    if (std::find(xs, xs + n, v.position.x) == xs + n) xs[n++] = v.position.x;
  std::sort(xs, xs + n);
  // Three columns have four edges: -100, -76, 76 and 100 for this rectangle with 24 px borders.
  // Only the middle column stretches.
  ASSERT_EQ(n, 4u);
  EXPECT_FLOAT_EQ(xs[1] - xs[0], 24);
  EXPECT_FLOAT_EQ(xs[3] - xs[2], 24);
  // Smaller than its borders: they shrink together instead of overlapping.
  Rect tiny = MeshBounds(image.Mesh({0, 0, 24, 24}));
  // Two borders of 24 need 48, twice the width given here. The mesh must still stay inside 24.
  EXPECT_FLOAT_EQ(tiny.width, 24);

  image.SetType(Image::Type::Simple);
  image.SetSprite("Circle");
  image.SetPreserveAspect(true);
  Rect fitted = MeshBounds(image.Mesh(rect));
  // The height of 100 is the tighter side, so the picture becomes 100 by 100 and is centred, from
  // -50 to 50.
  EXPECT_FLOAT_EQ(fitted.width, 100);
  EXPECT_FLOAT_EQ(fitted.x, -50);
}

TEST_F(ImageMesh, CoverFillsAnyShapeWithSquarePicturePixels) {
  // A portrait picture behind rectangles of several shapes: the quad fills the rectangle and
  // shows the middle of the picture with one picture pixel as wide as it is tall.
  const Sprite* sky = UIResources::Get().Register("CoverTestSky", 100, 200, [](SpritePainter&) {});
  ASSERT_NE(sky, nullptr);
  image.SetSprite(sky);
  image.SetCover(true);
  const Rect shapes[] = {
      {0, 0, 1280, 720}, {0, 0, 390, 844}, {0, 0, 500, 500}, {-50, -100, 100, 200}, {0, 0, 100, 1000}};
  image.Mesh(shapes[0]);  // the first drawing places the picture in the atlas
  // Read only after that drawing, because the uv corners are not settled until the picture has its
  // place in the atlas.
  const Vec2 uvSpan = sky->uvMax - sky->uvMin;
  for (const Rect& r : shapes) {
    SCOPED_TRACE(testing::Message() << r.width << " x " << r.height);
    const MeshData& m = image.Mesh(r);
    ASSERT_EQ(m.vertices.size(), 6u);
    const Rect bounds = MeshBounds(m);
    EXPECT_FLOAT_EQ(bounds.width, r.width);
    EXPECT_FLOAT_EQ(bounds.height, r.height);
    Vec2 lo(1e9f), hi(-1e9f);
    for (auto& v : m.vertices) lo = glm::min(lo, v.uv), hi = glm::max(hi, v.uv);
    const Vec2 shown = (hi - lo) / uvSpan;  // share of the picture on each axis
    // Both sides are picture pixels per unit of the rectangle. For 1280 x 720 the whole width
    // shows, so 100 / 1280 = 0.078; the height must match, which leaves 0.28125 of the picture's
    // 200 pixels over 720 units.
    EXPECT_NEAR(shown.x * sky->size.x / r.width, shown.y * sky->size.y / r.height, 1e-4f) << "stretched";
    EXPECT_LE(std::max(shown.x, shown.y), 1 + 1e-5f);
    // The larger share must be 1: at least one axis shows the whole picture, and only the other is
    // cropped.
    EXPECT_NEAR(std::max(shown.x, shown.y), 1, 1e-5f) << "cropped more than the shape needs";
    const Vec2 middle = ((lo + hi) * 0.5f - sky->uvMin) / uvSpan;
    EXPECT_NEAR(middle.x, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.5f, 1e-5f);
  }
}

// The dots of a starfield as rectangles, relative to the middle of the rectangle they fill.
std::vector<Rect> Dots(const MeshData& m, Vec2 middle) {
  // Relies on each dot being six vertices in a row. Subtracting the middle lets dots from
  // rectangles of different sizes be compared directly.
  std::vector<Rect> out;
  for (size_t i = 0; i + 6 <= m.vertices.size(); i += 6) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (size_t k = i; k < i + 6; ++k)
      lo = glm::min(lo, m.vertices[k].position), hi = glm::max(hi, m.vertices[k].position);
    out.push_back(Rect::MinMax(lo - middle, hi - middle));
  }
  return out;
}

TEST_F(EngineTest, StarfieldDotsAreRoundEvenlySpreadAndStayPutOnAResize) {
  auto& stars =
      MakeWidget(engine(), MakeCanvas(engine()), "stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100})
          .gameObject()
          .AddComponent<Starfield>();
  // Portrait, landscape and square canvases: the same number of stars per area, each dot square.
  const Rect shapes[] = {{0, 0, 980, 2120}, {0, 0, 1920, 1080}, {-700, -700, 1400, 1400}};
  for (const Rect& r : shapes) {
    SCOPED_TRACE(testing::Message() << r.width << " x " << r.height);
    const std::vector<Rect> dots = Dots(stars.Mesh(r), r.center());
    ASSERT_FALSE(dots.empty());
    for (const Rect& d : dots) {
      EXPECT_NEAR(d.width, d.height, 1e-3f);
      // sizeRange is measured from the dot's centre, so the full width is twice its value.
      EXPECT_GE(d.width, 2 * stars.sizeRange.x - 1e-3f);
      EXPECT_LE(d.width, 2 * stars.sizeRange.y + 1e-3f);
    }
    // Dividing the area by the area of one cell gives the number of cells, so this is the share of
    // cells that hold a star. The tolerance allows for the scatter of a random-looking pattern.
    const float perCell = float(dots.size()) / (r.width * r.height / (stars.cellSize * stars.cellSize));
    EXPECT_NEAR(perCell, stars.chance, 0.15f);
  }
  // Widening the rectangle about its middle keeps every star that was there, where it was.
  const std::vector<Rect> narrow = Dots(stars.Mesh({0, 0, 600, 900}), {300, 450});
  // This runs from x = -500 to 1100, whose middle is 300, the same as that of 0 to 600. The height
  // is unchanged, so the stars of both can be compared about one point.
  const std::vector<Rect> wide = Dots(stars.Mesh({-500, 0, 1600, 900}), {300, 450});
  EXPECT_GT(wide.size(), narrow.size());
  // Each old star is searched for by centre and width, not by index, since the added stars may
  // come before it in the mesh.
  for (const Rect& d : narrow)
    EXPECT_TRUE(std::any_of(wide.begin(), wide.end(),
                            [&](const Rect& w) {
                              return glm::distance(w.center(), d.center()) < 1e-3f &&
                                     std::abs(w.width - d.width) < 1e-3f;
                            }))
        << "a star at " << d.center().x << ", " << d.center().y << " moved or went out";
  // An absurd cell size draws nothing, says so, and does not try to lay out millions of cells.
  stars.cellSize = 0.01f;
  stars.Refresh();
  // At 0.01 a side this rectangle would hold 192000 by 108000 cells, about 20 billion.
  EXPECT_TRUE(stars.Mesh({0, 0, 1920, 1080}).vertices.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Starfield"));
}

class TextLabel : public EngineTest {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no test goes on to
  // measure text without the font.
  void SetUp() override {
    ASSERT_NE(UIResources::Get().font(FontStyle::Regular), nullptr) << "the Play font is needed";
  }
  Text& label =
      MakeWidget(engine(), MakeCanvas(engine()), "t", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300})
          .gameObject()
          .AddComponent<Text>();
};

TEST_F(TextLabel, WrapsAtSpacesInsideTheWidthAndBreaksLongWords) {
  label.SetText("The quick brown fox jumps over the lazy dog");
  label.SetFontSize(40);
  // Lines, glyphs and extent are read only after Mesh(), which lays the text out for the given
  // rectangle. A changed text or setting therefore needs another Mesh() before it is checked.
  label.Mesh({0, 0, 2000, 300});
  EXPECT_EQ(label.lineCount(), 1);
  // Kept as a copy, because the next Mesh() replaces the layout.
  const float oneLine = label.layout().extent.x;

  label.Mesh({0, 0, 400, 300});
  EXPECT_GT(label.lineCount(), 1);
  EXPECT_LE(label.layout().extent.x, 400.01f);
  for (auto& g : label.layout().glyphs) EXPECT_LE(g.rect.xMax(), 401);
  EXPECT_LT(label.layout().extent.x, oneLine);

  // There is no space to wrap at, so the word itself has to be broken to stay inside 200.
  label.SetText("Supercalifragilisticexpialidocious");
  label.Mesh({0, 0, 200, 300});
  EXPECT_GT(label.lineCount(), 1);
  for (auto& g : label.layout().glyphs) EXPECT_LE(g.rect.xMax(), 201);

  label.SetText("one\ntwo\n\nfour");
  label.Mesh({0, 0, 2000, 300});
  // The empty line between the two newlines counts as a line of its own.
  EXPECT_EQ(label.lineCount(), 4);

  label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  label.SetText("The quick brown fox jumps over the lazy dog");
  label.Mesh({0, 0, 100, 300});
  EXPECT_EQ(label.lineCount(), 1);
}

TEST_F(TextLabel, BestFitPicksTheLargestSizeThatFits) {
  label.SetText("MISSION COMPLETE");
  label.SetBestFit(true, 10, 120);
  label.Mesh({0, 0, 2000, 60});
  const float big = label.usedFontSize();
  EXPECT_LE(label.layout().extent.y, 60.01f);
  EXPECT_EQ(label.lineCount(), 1);
  // One size up would not fit the height.
  label.SetBestFit(false, 10, 120);
  // With best fit off the font size is used as set, so this tries exactly one step above the size
  // that was picked.
  label.SetFontSize(big + 1);
  label.Mesh({0, 0, 2000, 60});
  EXPECT_GT(label.layout().extent.y, 60);

  label.SetBestFit(true, 10, 120);
  label.SetText(std::string(300, 'W'));
  label.Mesh({0, 0, 300, 60});
  EXPECT_EQ(label.usedFontSize(), 10);  // nothing fits: the smallest allowed
}

TEST_F(TextLabel, TruncationDropsLinesBelowTheBoxAndAlignmentPlacesTheBlock) {
  label.SetText("a\nb\nc\nd\ne\nf");
  label.SetFontSize(40);
  label.SetVerticalOverflow(Text::VerticalOverflow::Truncate);
  label.Mesh({0, 0, 400, 100});
  const int shown = label.lineCount();
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 6);
  // Heights run upwards from the bottom of the box at 0, so a glyph with a negative y would hang
  // out below it. Lines that do not fit are dropped whole.
  for (auto& g : label.layout().glyphs) EXPECT_GE(g.rect.y, -0.01f);

  label.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
  label.SetText("x");
  label.SetAlignment(TextAnchor::LowerRight);
  label.Mesh({0, 0, 400, 300});
  ASSERT_EQ(label.layout().glyphs.size(), 1u);
  // The slack of 6 allows for blank space beside the glyph. With y upwards, the lower alignment
  // gives a small y, and the upper one a y near the box height of 300.
  EXPECT_NEAR(label.layout().glyphs[0].rect.xMax(), 400, 6);
  EXPECT_LT(label.layout().glyphs[0].rect.y, 40);
  label.SetAlignment(TextAnchor::UpperLeft);
  label.Mesh({0, 0, 400, 300});
  EXPECT_LT(label.layout().glyphs[0].rect.x, 6);
  EXPECT_GT(label.layout().glyphs[0].rect.y, 240);
}

TEST_F(TextLabel, RichTextColoursAndUnknownTagsShowAsWritten) {
  label.SetColor({1, 1, 1, 0.5f});
  label.SetText("a<color=#ff0000>b</color>c");
  label.Mesh({0, 0, 400, 300});
  auto& g = label.layout().glyphs;
  ASSERT_EQ(g.size(), 3u);
  // The tag replaces red, green and blue, but the label's alpha of 0.5 still applies. The closing
  // tag brings back the label's own colour for the last letter.
  EXPECT_EQ(g[1].color, Vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(g[2].color, Vec4(1, 1, 1, 0.5f));
  label.SetText("<wobble>");
  label.Mesh({0, 0, 400, 300});
  // All eight characters of the unknown tag are drawn. With rich text off, the known tag below
  // also shows as its eight characters.
  EXPECT_EQ(label.layout().glyphs.size(), 8u);
  label.SetRichText(false);
  label.SetText("<b>x</b>");
  label.Mesh({0, 0, 400, 300});
  EXPECT_EQ(label.layout().glyphs.size(), 8u);
}

TEST_F(TextLabel, KerningAndUtf8) {
  Font& font = *UIResources::Get().font(FontStyle::Regular);
  int kerned = 0;
  for (const char* pair : {"AV", "VA", "To", "Te", "Ty", "AT", "LT", "Wa", "Yo", "AY", "P,", "F."})
    kerned += font.Kerning(*font.GetGlyph(uint32_t(pair[0])), *font.GetGlyph(uint32_t(pair[1]))) < 0;
  EXPECT_GT(kerned, 0) << "Play kerns some of the classic pairs";
  // "é" is one glyph; a broken byte becomes one replacement character, not lost text.
  EXPECT_EQ(DecodeUtf8("\xC3\xA9"), std::u32string(U"\u00E9"));
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            std::u32string(U"a\uFFFDb"));
  // These are the first two bytes of a three-byte sequence. Each stray byte gets its own
  // replacement character.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("1,500 € ✓")), "1,500 € ✓");
  label.SetText("café");
  label.Mesh({0, 0, 400, 300});
  EXPECT_EQ(label.layout().glyphs.size(), 4u);
  // An icon codepoint inside text comes from the icon font.
  label.SetText("\xEF\x80\xA3");  // U+F023, the lock
  label.Mesh({0, 0, 400, 300});
  ASSERT_EQ(label.layout().glyphs.size(), 1u);
}

TEST_F(EngineTest, DrawListClipsMultipliesGroupAlphaAndOrdersCanvases) {
  GameObject& back = MakeCanvas(engine(), "back", 5);
  GameObject& front = MakeCanvas(engine(), "front", 1);
  Image& behind = MakeBox(engine(), back, "behind", {0, 0}, {100, 100});
  behind.SetColor({1, 0, 0, 1});
  RectTransform& panel =
      MakeWidget(engine(), front, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  panel.gameObject().AddComponent<RectMask>();
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  // Centred at 150 and 200 wide, it spans 50 to 250 from the panel's centre, while the mask ends
  // at 100. Part of it shows, so it is kept; the next box starts at 450 and is wholly outside.
  Image& inside = MakeBox(engine(), panel.gameObject(), "inside", {150, 0}, {200, 100});
  inside.SetColor({0, 1, 0, 0.8f});
  MakeBox(engine(), panel.gameObject(), "outside", {500, 0}, {100, 100});
  RunFrames(1);
  const DrawList& list = UISystem::Get().drawList();
  ASSERT_EQ(list.commands.size(), 2u);  // the wholly clipped box is left out
  // Sort order 1 draws before sort order 5.
  const DrawCommand& first = list.commands[0];
  // The panel is centred on the 1080 x 1920 canvas: 540 - 100 = 440 and 960 - 100 = 860. The quad
  // keeps its six vertices, and the clip rectangle does the cutting.
  EXPECT_EQ(first.clip, (Rect{440, 860, 200, 200}));
  EXPECT_EQ(first.vertexCount, 6u);
  // The image's alpha of 0.8 times the group's 0.5.
  EXPECT_FLOAT_EQ(list.vertices[first.firstVertex].color.w, 0.4f);
  // The red box has no mask above it, so its clip is the whole canvas.
  EXPECT_EQ(list.commands[1].clip, (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(list.vertices[list.commands[1].firstVertex].color, Vec4(1, 0, 0, 1));

  back.GetComponent<Canvas>()->sortOrder = 0;
  // The order is taken up when the next frame builds the draw list. With 0 against 1 the back
  // canvas now comes first, recognised by its full-canvas clip.
  RunFrames(1);
  EXPECT_EQ(UISystem::Get().drawList().commands[0].clip, (Rect{0, 0, 1080, 1920}));
}

}  // namespace
