// Anchors, pivots and canvas scaling at two screen sizes; layout groups and size fitting; the
// caches that keep an unchanged screen cheap.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace ui_test;

namespace {

// Checks where widgets end up on the screen, from single anchors through nesting, scale and
// rotation to lists and grids, and then how little work an unchanged screen costs. The usual path
// is to build widgets under a canvas, run a frame so that layout happens, and compare Corners, in
// screen pixels with y upwards, against numbers worked out by hand. ExpectRect makes that
// comparison within 0.01. A change made after a frame shows in the corners once the next frame has
// run, which is why RunFrames separates the steps.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct AnchorCase {
  const char* name;
  // In canvas units, passed unchanged to MakeWidget. On an axis where both anchors are equal, size
  // is the widget's own size; where they differ, it is added to the stretch between them. A width
  // of -100 across a 1080 parent therefore gives 980.
  Vec2 anchorMin, anchorMax, pivot, position, size;
  int screenW, screenH;
  // 0 scales the canvas by the screen's width and 1 by its height.
  float match;
  Rect expected;  // screen pixels
};

// The fixture serves both TEST_P and TEST_F. Only the parameterized test may call GetParam, since
// the others run without a parameter.
class AnchorLayout : public EngineTest, public ::testing::WithParamInterface<AnchorCase> {};

// For PhoneTopLeftPivot the anchor is the screen corner (0, 1920). Moving by (20, -30) puts the
// widget's top left at (20, 1890), and its height of 100 puts the lower edge at 1790. For
// WideMatchHeightTopLeft everything is multiplied by 0.5625, so the size 400 x 200 becomes 225 x
// 112.5.
TEST_P(AnchorLayout, PlacesTheRectangleOnTheScreen) {
  const AnchorCase& c = GetParam();
  engine().screen().SetSize(c.screenW, c.screenH);
  GameObject& canvas = MakeCanvas(engine());
  canvas.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
  RectTransform& r = MakeWidget(engine(), canvas, "w", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
  RunFrames(1);
  ExpectRect(Corners(r), c.expected);
}

// Portrait phone 1080x1920: one canvas unit is one pixel. Wide desktop 1920x1080 matching the
// width: scale 16/9, the canvas is 1080 x 607.5 units; matching the height: scale 0.5625.
INSTANTIATE_TEST_SUITE_P(
    TwoScreens, AnchorLayout,
    ::testing::Values(
        AnchorCase{"PhoneCentre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   1080,
                   1920,
                   0,
                   {440, 910, 200, 100}},
        AnchorCase{
            "PhoneTopLeftPivot", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, 1080, 1920, 0, {20, 1790, 200, 100}},
        AnchorCase{
            "PhoneBottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 50}, 1080, 1920, 0, {770, 10, 300, 50}},
        AnchorCase{"PhoneStretchWithInsets",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-100, -200},
                   1080,
                   1920,
                   0,
                   {50, 100, 980, 1720}},
        AnchorCase{"PhoneTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, 1080, 1920, 0, {0, 1770, 1080, 150}},
        AnchorCase{"WideMatchWidthCentre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {540, 100},
                   1920,
                   1080,
                   0,
                   {480, 451.11f, 960, 177.78f}},
        AnchorCase{"WideMatchWidthTopBar",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, 0},
                   {0, 150},
                   1920,
                   1080,
                   0,
                   {0, 813.33f, 1920, 266.67f}},
        AnchorCase{"WideMatchHeightTopLeft",
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {100, -100},
                   {400, 200},
                   1920,
                   1080,
                   1,
                   {56.25f, 911.25f, 225, 112.5f}},
        AnchorCase{"WideMatchHeightStretch",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-200, -200},
                   1920,
                   1080,
                   1,
                   {56.25f, 56.25f, 1807.5f, 967.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnchorLayout, NestedRectanglesFollowTheirParentAndItsScaleAndRotation) {
  GameObject& canvas = MakeCanvas(engine());
  RectTransform& panel =
      MakeWidget(engine(), canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  RectTransform& child = MakeWidget(engine(), panel.gameObject(), "child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
  RunFrames(1);
  // The panel covers x 340..740 and y 760..1160, and the child hangs in its upper-right corner, so
  // it starts at 740 - 100 and 1160 - 50.
  ExpectRect(Corners(child), {640, 1110, 100, 50});

  panel.transform().SetLocalScale({2, 2, 1});
  RunFrames(1);
  // Doubling about the centre moves that corner to (940, 1360), and the child doubles to 200 x
  // 100.
  ExpectRect(Corners(child), {740, 1260, 200, 100});

  // A quarter turn about the panel's pivot takes its upper-right corner to the upper-left.
  panel.transform().SetLocalScale({1, 1, 1});
  panel.transform().SetLocalEulerAngles({0, 0, 90});
  RunFrames(1);
  Vec2 c[4];
  child.GetWorldCorners(c);
  // GetWorldCorners fills the array in a fixed order in the widget's own frame, so index 2 stays
  // the same corner after the turn. Its offset (200, 200) from the pivot becomes (-200, 200).
  EXPECT_NEAR(c[2].x, 340, 0.01f);  // the child's own upper-right corner
  EXPECT_NEAR(c[2].y, 1160, 0.01f);
  EXPECT_TRUE(child.ContainsScreenPoint({360, 1140}));
  // This point lay inside the child before the rotation, so a hit test that ignored the turn would
  // still accept it.
  EXPECT_FALSE(child.ContainsScreenPoint({720, 1140}));
}

TEST_F(AnchorLayout, OffsetsAndLocalPositionAgreeWithAnchoredPosition) {
  GameObject& canvas = MakeCanvas(engine());
  RectTransform& r = MakeWidget(engine(), canvas, "w", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
  // Offsets run from the anchors to the edges. The left edge is at 10, the right one at 1080 - 30
  // = 1050, and the anchors at the bottom make the vertical range 20..220.
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, 220});
  RunFrames(1);
  ExpectRect(Corners(r), {10, 20, 1040, 200});
  // The pivot (bottom middle) sits at (530 - 540, 20 - 960) from the canvas centre.
  EXPECT_NEAR(r.localPosition().x, -10, 0.01f);
  EXPECT_NEAR(r.localPosition().y, -940, 0.01f);
  // Moves the pivot to the canvas centre and keeps the size: the left edge is 540 - 520 = 20 and
  // the bottom is 960.
  r.SetLocalPosition({0, 0});
  RunFrames(1);
  ExpectRect(Corners(r), {20, 960, 1040, 200});
}

TEST_F(AnchorLayout, VerticalListWithContentSizeFitterGrowsWithItsItems) {
  GameObject& canvas = MakeCanvas(engine());
  RectTransform& list = MakeWidget(engine(), canvas, "list", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetPadding({10, 10, 20, 20});
  group.SetSpacing(5);
  // The group sets the widths of the items but leaves their heights alone, so the 100 given below
  // counts towards the preferred height.
  group.SetControlChildSize(true, false);
  group.SetChildForceExpand(true, false);
  list.gameObject().AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                             ContentSizeFitter::Fit::PreferredSize);
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(
        &MakeWidget(engine(), list.gameObject(), "item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 100}));
  // The middle item must take up neither height nor spacing.
  items[1]->gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RunFrames(1);
  // Two items count: 20 + 100 + 5 + 100 + 20.
  EXPECT_NEAR(list.rect().height, 245, 0.01f);
  // The list is 1080 wide less 10 on both sides, so items are 1060. The first spans 1920 - 20 down
  // to 1920 - 120; the next counted one starts 5 lower.
  ExpectRect(Corners(*items[0]), {10, 1920 - 120, 1060, 100});
  ExpectRect(Corners(*items[2]), {10, 1920 - 225, 1060, 100});

  auto& more =
      MakeWidget(engine(), list.gameObject(), "more", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40});
  RunFrames(1);
  // The new item adds its 40 and one more gap of 5 to the 245 from before.
  EXPECT_NEAR(list.rect().height, 290, 0.01f);
  ExpectRect(Corners(more), {10, 1920 - 270, 1060, 40});
}

TEST_F(AnchorLayout, GridFillsRowsOfCells) {
  GameObject& canvas = MakeCanvas(engine());
  RectTransform& grid = MakeWidget(engine(), canvas, "grid", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {340, 1000});
  auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.SetCellSize({100, 80});
  g.SetSpacing({20, 10});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(
        &MakeWidget(engine(), grid.gameObject(), "c", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
  RunFrames(1);
  // 340 wide holds three 100-unit cells with 20 between them.
  ExpectRect(Corners(*cells[2]), {240, 1920 - 80, 100, 80});
  // The fourth cell starts a new row: 80 for the first row, 10 between rows and 80 for its own
  // height put its lower edge 170 below the top. The 1 x 1 size the items were made with is
  // overridden.
  ExpectRect(Corners(*cells[3]), {0, 1920 - 170, 100, 80});
}

TEST_F(AnchorLayout, AnUnchangedScreenIsNeitherLaidOutNorRebuilt) {
  GameObject& canvas = MakeCanvas(engine());
  RectTransform& r = *MakeBox(engine(), canvas, "box", {0, 0}, {100, 100}).GetComponent<RectTransform>();
  // Lets the first layout and build finish, so the counters copied next describe a settled screen.
  RunFrames(2);
  UISystem& ui = UISystem::Get();
  const auto before = ui.counters();
  RunFrames(5);
  EXPECT_EQ(ui.counters().layouts, before.layouts);
  EXPECT_EQ(ui.counters().drawBuilds, before.drawBuilds);
  EXPECT_EQ(ui.counters().treeBuilds, before.treeBuilds);

  r.SetAnchoredPosition({10, 0});
  RunFrames(1);
  // Exactly one more, so a single move must not cause repeated layouts within the frame.
  EXPECT_EQ(ui.counters().layouts, before.layouts + 1);
  // The left edge was at 540 - 50 = 490 and moved by 10, which shows that the draw list was
  // rebuilt along with the layout.
  EXPECT_NEAR(ui.drawList().vertices[0].position.x, 500, 0.01f);

  engine().screen().SetSize(1920, 1080);
  RunFrames(1);
  EXPECT_EQ(ui.counters().layouts, before.layouts + 2);

  // A sibling reorder changes what is drawn on top, with no widget enabled or moved.
  Image& front = MakeBox(engine(), canvas, "front", {0, 0}, {100, 100});
  RunFrames(1);
  // The later sibling lies on top. Both boxes cover the middle of the new screen, as the other is
  // only 10 units off centre, so the order alone decides who answers.
  EXPECT_EQ(ui.Raycast({960, 540}), &front.gameObject());
  front.transform().SetSiblingIndex(0);
  RunFrames(1);
  EXPECT_EQ(ui.Raycast({960, 540}), &r.gameObject());
}

}  // namespace
