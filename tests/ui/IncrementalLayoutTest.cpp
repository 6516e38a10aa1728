// The layout and the draw list recompute only what a change reaches. Held to the plain way (every
// node laid out whenever the canvas is, every graphic mapped whenever the list is made) on random
// widget trees with every layout feature, changed at random frame after frame; and a deep change
// followed by hand through the nodes that depend on it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace ui_test;

namespace {

// The texts differ in what they ask of measuring: nothing at all, one short line, wrapping, size
// tags and a forced line break.
const char* const kTexts[] = {"",
                              "OK",
                              "Mission 12",
                              "A longer label that wraps over several lines when narrow",
                              "<b>bold</b> and <size=60>big</size>",
                              "1,500",
                              "Line one\nLine two"};

// A random tree of widgets and the handles to change it.
class RandomScreen {
 public:
  // The seed settles the tree and every later change, so two screens made with one seed go through
  // the same history. That holds only while no random draw depends on a layout result.
  RandomScreen(Engine& e, uint32_t seed) : e_(e), rng_(seed) {
    GameObject& canvas = MakeCanvas(e);
    Build(canvas, 0);
  }

  // A few random changes of the kinds a game makes.
  void Change() {
    // Up to four changes land before the next frame, so one layout has to cope with several at
    // once, sometimes on the same widget.
    const int changes = Pick(1, 4);
    for (int k = 0; k < changes; ++k) {
      switch (Pick(0, 13)) {
        case 0: AnyRect().SetAnchoredPosition({Real(-300, 300), Real(-300, 300)}); break;
        case 1: AnyRect().SetSizeDelta({Real(-100, 400), Real(-100, 300)}); break;
        case 2: {
          // Half the time both anchors are one point. Otherwise the larger value of each axis is
          // taken, so the maximum is not below the minimum: (0.7, 0.2) with a second draw of (0.4,
          // 0.9) gives (0.7, 0.9).
          const Vec2 lo(Real(0, 1), Real(0, 1));
          AnyRect().SetAnchors(lo, Pick(0, 1) ? lo : glm::max(lo, Vec2(Real(0, 1), Real(0, 1))));
          break;
        }
        case 3: AnyRect().SetPivot({Real(0, 1), Real(0, 1)}); break;
        case 4:
          if (!texts_.empty()) Any(texts_).SetText(kTexts[Pick(0, int(std::size(kTexts)) - 1)]);
          break;
        case 5:
          if (!texts_.empty()) Any(texts_).SetFontSize(Real(16, 64));
          break;
        case 6:
          if (!lines_.empty()) Any(lines_).SetSpacing(Real(0, 30));
          if (!grids_.empty()) Any(grids_).SetCellSize({Real(40, 200), Real(40, 160)});
          break;
        case 7:
          if (!elements_.empty()) {
            // One time in three the element's ignore flag flips; otherwise each axis gets, on its
            // own, either -1 or a size.
            LayoutElement& el = Any(elements_);
            if (Pick(0, 2) == 0)
              el.SetIgnoreLayout(!el.ignoreLayout());
            else
              el.SetPreferredSize(Pick(0, 1) ? -1 : Real(20, 300), Pick(0, 1) ? -1 : Real(20, 200));
          }
          break;
        case 8:
          // These go through the plain Transform and not the RectTransform setters, so the layout
          // must notice changes made by that way too.
          if (Pick(0, 1))
            AnyRect().transform().SetLocalScale({Real(0.5f, 2), Real(0.5f, 2), 1});
          else
            AnyRect().transform().SetLocalEulerAngles({0, 0, Real(-45, 45)});
          break;
        case 9:
          if (!fitters_.empty())
            Any(fitters_).SetFit(
                Pick(0, 1) ? ContentSizeFitter::Fit::PreferredSize : ContentSizeFitter::Fit::Unconstrained,
                Pick(0, 1) ? ContentSizeFitter::Fit::PreferredSize : ContentSizeFitter::Fit::Unconstrained);
          break;
        case 10: {
          // The widget's own flag is flipped, even when a parent is already inactive. Inactive
          // widgets stay in the lists, so they go on being changed and compared.
          GameObject& go = AnyRect().gameObject();
          if (go.transform().parent()) go.SetActive(!go.activeSelf());
          break;
        }
        case 11: {
          // The index stays within the parent's present children, and may be the one the widget
          // already has.
          Transform& t = AnyRect().transform();
          if (t.parent()) t.SetSiblingIndex(Pick(0, t.parent()->childCount() - 1));
          break;
        }
        case 12:
          // A new screen size touches the whole canvas, so it is kept rare: one in six of this
          // case, or one in 84 of all changes. The sides are drawn apart, so square screens occur
          // as well.
          if (Pick(0, 5) == 0) e_.screen().SetSize(Pick(0, 1) ? 1080 : 1920, Pick(0, 1) ? 1920 : 1080);
          break;
        case 13:
          // A colour moves no rectangle, yet the draw list must still show it.
          if (!texts_.empty()) Any(texts_).SetColor({Real(0, 1), 1, 1, 1});
          break;
      }
    }
  }

  // Every widget's rectangle and screen map, and the draw list, as plain numbers.
  std::vector<float> Snapshot() const {
    // Each widget gives 14 numbers, each vertex 8 and each command 7, with no separators. A
    // differing count of vertices or commands shows up as a different length or as shifted values.
    std::vector<float> out;
    for (const RectTransform* r : rects_) {
      const Rect& rect = r->rect();
      const Affine2& m = r->screenTransform();
      out.insert(out.end(),
                 {rect.x, rect.y, rect.width, rect.height, m.xAxis.x, m.xAxis.y, m.yAxis.x, m.yAxis.y, m.origin.x,
                  m.origin.y, r->sizeDelta().x, r->sizeDelta().y, r->anchoredPosition().x, r->anchoredPosition().y});
    }
    // Headless frames build no draw list by themselves; asking for it here makes it, so every
    // snapshot also tests the list after that frame's changes.
    const DrawList& draw = UISystem::Get().drawList();
    for (const UIVertex& v : draw.vertices)
      out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.x, v.color.y, v.color.z, v.color.w});
    for (const DrawCommand& c : draw.commands)
      out.insert(out.end(), {float(c.texture), c.clip.x, c.clip.y, c.clip.width, c.clip.height, float(c.firstVertex),
                             float(c.vertexCount)});
    return out;
  }

 private:
  // Both ends are included, so Pick(0, 2) == 0 is true one time in three.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // The list must not be empty, as Pick(0, -1) is not a valid range. Change therefore checks the
  // optional lists first, while rects_ needs no check because Build puts at least four widgets in
  // it.
  template <class T>
  T& Any(std::vector<T*>& list) {
    return *list[size_t(Pick(0, int(list.size()) - 1))];
  }
  RectTransform& AnyRect() { return Any(rects_); }

  // Adds widgets under the parent and calls itself for those that are not leaves. The canvas gets
  // 4 and every other parent 1 to 4, and depth 3 holds leaves only, so a tree has at most 4 + 16 +
  // 64 + 256 = 340 widgets.
  void Build(GameObject& parent, int depth) {
    const int count = depth == 0 ? 4 : Pick(1, 4);
    for (int i = 0; i < count; ++i) {
      const bool stretch = Pick(0, 2) == 0;
      // A stretched widget spans half its parent on each axis. The low corner is at most 0.5, so
      // the high one stays within 1.
      const Vec2 lo(Real(0, 0.5f), Real(0, 0.5f));
      RectTransform& r =
          MakeWidget(e_, parent, "w", stretch ? lo : Vec2(Real(0, 1), Real(0, 1)), stretch ? lo + Vec2(0.5f) : Vec2(-1),
                     {Real(0, 1), Real(0, 1)}, {Real(-200, 200), Real(-200, 200)}, {Real(20, 400), Real(20, 300)});
      // The point was drawn inside the call above, so the maximum passed there was a placeholder
      // that is now set to the same point.
      if (!stretch) r.SetAnchorMax(r.anchorMin());
      rects_.push_back(&r);
      GameObject& go = r.gameObject();
      const bool leaf = depth >= 3 || Pick(0, 3) == 0;
      if (leaf) {
        if (Pick(0, 1)) {
          auto& text = go.AddComponent<Text>();
          text.SetText(kTexts[Pick(0, int(std::size(kTexts)) - 1)]);
          text.SetFontSize(Real(16, 64));
          text.SetHorizontalOverflow(Pick(0, 1) ? Text::HorizontalOverflow::Wrap : Text::HorizontalOverflow::Overflow);
          texts_.push_back(&text);
        } else {
          go.AddComponent<Image>().SetColor({1, Real(0, 1), 1, Real(0.2f, 1)});
        }
      } else {
        switch (Pick(0, 3)) {
          case 0: {
            // Both kinds are cast to their shared base, because the two arms need one type and
            // lines_ holds either.
            auto& g = Pick(0, 1)
                          ? static_cast<HorizontalOrVerticalLayoutGroup&>(go.AddComponent<VerticalLayoutGroup>())
                          : static_cast<HorizontalOrVerticalLayoutGroup&>(go.AddComponent<HorizontalLayoutGroup>());
            g.SetSpacing(Real(0, 20));
            g.SetPadding({Real(0, 20), Real(0, 20), Real(0, 20), Real(0, 20)});
            g.SetControlChildSize(Pick(0, 1), Pick(0, 1));
            g.SetChildForceExpand(Pick(0, 1), Pick(0, 1));
            g.SetChildAlignment(TextAnchor(Pick(0, 8)));
            lines_.push_back(&g);
            break;
          }
          case 1: {
            auto& g = go.AddComponent<GridLayoutGroup>();
            g.SetCellSize({Real(40, 160), Real(40, 120)});
            g.SetConstraint(GridLayoutGroup::Constraint(Pick(0, 2)), Pick(1, 3));
            grids_.push_back(&g);
            break;
          }
          case 2: go.AddComponent<RectMask>(); break;
          default: go.AddComponent<CanvasGroup>().SetAlpha(Real(0.3f, 1)); break;
        }
        // Any inner widget may get a fitter, also one inside a layout group or one that is a group
        // itself, so fitting and grouping meet on the same node.
        if (Pick(0, 1)) fitters_.push_back(&go.AddComponent<ContentSizeFitter>());
        Build(go, depth + 1);
      }
      if (Pick(0, 3) == 0) elements_.push_back(&go.AddComponent<LayoutElement>());
    }
  }

  Engine& e_;
  std::mt19937 rng_;
  // These pointers do not own anything. They stay good because Change switches widgets off but
  // does not destroy them.
  std::vector<RectTransform*> rects_;
  std::vector<Text*> texts_;
  std::vector<HorizontalOrVerticalLayoutGroup*> lines_;
  std::vector<GridLayoutGroup*> grids_;
  std::vector<ContentSizeFitter*> fitters_;
  std::vector<LayoutElement*> elements_;
};

// The snapshots of a random screen over its frames, recomputed one way or the other.
std::vector<std::vector<float>> Play(uint32_t seed, bool whole, int64_t* placed = nullptr) {
  // Each run has its own app, and the mode is set before the screen is built, so even the first
  // layout is done in the chosen way.
  App app(std::make_unique<HeadlessBackend>());
  app.Init();
  UISystem::Get().fullRecompute = whole;
  RandomScreen screen(app.engine(), seed);
  std::vector<std::vector<float>> frames;
  // The first frame lays out the fresh tree. It is not kept as a snapshot, but its placements are
  // part of the count read at the end.
  app.RunFrames(1);
  for (int frame = 0; frame < 60; ++frame) {
    screen.Change();
    app.RunFrames(1);
    frames.push_back(screen.Snapshot());
  }
  if (placed) *placed = UISystem::Get().counters().placed;
  return frames;
}

// The comparison is of bits, with no tolerance, so even 0 and -0 count as different. The
// incremental way has to reach its numbers by the same arithmetic, and the length check keeps
// memcmp within both lists.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(IncrementalLayout, GivesWhatRecomputingEverythingGivesFrameByFrame) {
  // The counts are summed over all seeds, so a single screen whose changes reach everything does
  // not fail the test.
  int64_t incrementalPlaced = 0, wholePlaced = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    int64_t a = 0, b = 0;
    const auto incremental = Play(seed, false, &a);
    const auto whole = Play(seed, true, &b);
    incrementalPlaced += a;
    wholePlaced += b;
    ASSERT_EQ(incremental.size(), whole.size());
    for (size_t f = 0; f < whole.size(); ++f)
      ASSERT_TRUE(SameBits(incremental[f], whole[f])) << "seed " << seed << " frame " << f;
  }
  EXPECT_LT(incrementalPlaced, wholePlaced) << "the incremental layout placed as many rectangles as the whole one";
}

// A list fitted to its items, each a row fitted to a label; a label deep inside changes.
TEST_F(EngineTest, ADeepChangeReachesTheGroupsAndFittersAboveItAndTheirOtherChildren) {
  GameObject& canvas = MakeCanvas(engine());
  RectTransform& list = MakeWidget(engine(), canvas, "list", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
  auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(10);
  // The column takes the rows' sizes from what they prefer and, by the next line, stretches them
  // in width only. That is how one wide row widens the others.
  column.SetControlChildSize(true, true);
  column.SetChildForceExpand(true, false);
  list.gameObject().AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                             ContentSizeFitter::Fit::PreferredSize);
  std::vector<RectTransform*> rows;
  std::vector<Text*> labels;
  for (int i = 0; i < 3; ++i) {
    RectTransform& row = MakeWidget(engine(), list.gameObject(), "row", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
    auto& line = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    line.SetControlChildSize(true, true);
    line.SetPadding({5, 5, 5, 5});
    RectTransform& label = MakeWidget(engine(), row.gameObject(), "label", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
    auto& text = label.gameObject().AddComponent<Text>();
    text.SetText("row");
    // Without wrapping, a longer text makes the label wider and not taller, which the checks on
    // height and position rely on.
    text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    rows.push_back(&row);
    labels.push_back(&text);
  }
  // An unrelated panel elsewhere on the canvas.
  RectTransform& corner = MakeWidget(engine(), canvas, "corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
  RunFrames(1);
  UISystem& ui = UISystem::Get();
  const Vec2 rowSize = rows[0]->rect().size();
  // This is the top of the second row, the one right below the row that changes; it would move if
  // the first row's height did.
  const float firstRowTop = Corners(*rows[1]).yMax();
  const Rect cornerBefore = Corners(corner);
  const auto before = ui.counters();

  labels[0]->SetText("a much longer first row");
  RunFrames(1);
  // The label's row widens, and the list with it; the rows below stay where they were (the
  // first row kept its height) but widen too, sharing the list's width.
  const Vec2 wide = labels[0]->PreferredSize() + Vec2(10, 10);
  // The row's padding is 5 on each side, so a label preferring 200 would make the row, the list
  // and the other rows 210 wide.
  EXPECT_NEAR(rows[0]->rect().width, wide.x, 0.01f);
  EXPECT_NEAR(list.rect().width, wide.x, 0.01f);
  EXPECT_NEAR(rows[2]->rect().width, wide.x, 0.01f);
  EXPECT_NEAR(rows[2]->rect().height, rowSize.y, 0.01f);
  EXPECT_NEAR(Corners(*rows[1]).yMax(), firstRowTop, 0.01f);
  EXPECT_EQ(Corners(corner), cornerBefore);
  // One changed text costs one layout of the canvas. The limit below is 1 list + 3 rows + 3 labels
  // = 7, so placing the corner panel as well would exceed it.
  EXPECT_EQ(ui.counters().layouts, before.layouts + 1);
  // Placed again: the list, its rows and their labels, not the canvas's other widgets.
  EXPECT_LE(ui.counters().placed - before.placed, 7);

  // Nothing more changes: the canvas is not laid out again, however many frames pass.
  const auto settled = ui.counters();
  RunFrames(5);
  EXPECT_EQ(ui.counters().layouts, settled.layouts);
  EXPECT_EQ(ui.counters().placed, settled.placed);
  EXPECT_EQ(ui.counters().measured, settled.measured);
}

}  // namespace
