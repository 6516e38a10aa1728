// Generated pictures: each shape paints only its own pixels yet gives what painting the whole
// canvas gives, and a sprite is placed when it is first drawn, once, and painted for each
// renderer that takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UITestSupport.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIResources.h"

using namespace ui_test;

namespace {

float RoundedBox(Vec2 p, const Rect& r, float radius) {
  Vec2 half = r.size() * 0.5f;
  Vec2 q = glm::abs(p - r.center()) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

TEST(SpritePainter, ShapesPaintWhatTheWholeCanvasWouldGive) {
  const Vec4 color(0.9f, 0.6f, 0.3f, 0.8f);
  struct Case {
    const char* what;
    std::function<void(SpritePainter&)> bounded;
    std::function<float(Vec2)> distance;
  };
  const Rect box{-6, 20, 30, 17};  // partly off the canvas
  const Case cases[] = {
      {"a star of a pixel",
       [&](SpritePainter& p) {
         p.FillCircle({17.3f, 9.6f}, 0.6f, color);
       },
       [](Vec2 p) { return glm::length(p - Vec2(17.3f, 9.6f)) - 0.6f; }},
      {"a star on the corner",
       [&](SpritePainter& p) {
         p.FillCircle({0.2f, 39.9f}, 1.3f, color);
       },
       [](Vec2 p) { return glm::length(p - Vec2(0.2f, 39.9f)) - 1.3f; }},
      {"a ring",
       [&](SpritePainter& p) {
         p.StrokeCircle({20, 20}, 11, 3, color);
       },
       [](Vec2 p) { return std::abs(glm::length(p - Vec2(20, 20)) - 11 + 1.5f) - 1.5f; }},
      {"a panel", [&](SpritePainter& p) { p.FillRoundedRect(box, 5, color); },
       [&](Vec2 p) { return RoundedBox(p, box, 5); }},
      {"a frame", [&](SpritePainter& p) { p.StrokeRoundedRect(box, 5, 2.5f, color); },
       [&](Vec2 p) { return std::abs(RoundedBox(p, box, 5) + 1.25f) - 1.25f; }},
  };
  for (const Case& c : cases) {
    SpritePainter bounded(40, 40), whole(40, 40);
    bounded.VerticalGradient(Vec4(0, 0, 0.2f, 1), Vec4(0.1f, 0.1f, 0.3f, 1));
    whole.VerticalGradient(Vec4(0, 0, 0.2f, 1), Vec4(0.1f, 0.1f, 0.3f, 1));
    c.bounded(bounded);
    whole.FillDistance(c.distance, color);
    EXPECT_EQ(bounded.ToRgba8(), whole.ToRgba8()) << c.what;
  }
}

TEST_F(EngineTest, ASpriteIsPlacedWhenFirstDrawnAndPaintedForEachRenderer) {
  UIResources& res = UIResources::Get();
  static int paints = 0;  // the painter may outlive this test's frame
  const Sprite* dot = res.Register("TestDot", 16, 16, [](SpritePainter& p) {
    ++paints;
    p.FillCircle({8, 8}, 6, Vec4(1));
  });
  ASSERT_NE(dot, nullptr);
  Image& image = MakeBox(engine(), MakeCanvas(engine()), "dot", {0, 0}, {100, 100});
  image.SetSprite(dot);
  RunFrames(3);
  // Frames with nothing drawing them (headless) neither build a draw list nor paint.
  EXPECT_FALSE(res.IsPainted(*dot));
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(UISystem::Get().counters().drawBuilds, 0);

  const int paintedBefore = res.paintedSprites();
  EXPECT_FALSE(UISystem::Get().drawList().commands.empty());
  EXPECT_TRUE(res.IsPainted(*dot));
  EXPECT_EQ(res.paintedSprites(), paintedBefore + 1);
  EXPECT_EQ(paints, 0) << "painted when a renderer takes it";
  // The picture goes to the atlas where the sprite says; a renderer takes it made.
  const Vec2 mid = (dot->uvMin + dot->uvMax) * 0.5f * float(TextureAtlas::kPageSize);
  auto centreAlpha = [&](const std::vector<TextureAtlas::PageWrite>& writes) {
    for (const TextureAtlas::PageWrite& w : writes)
      if (w.region.width == 16 && w.region.height == 16 && int(mid.x) == w.region.x + 8 &&
          int(mid.y) == w.region.y + 8)
        return int(w.rgba[(8 * 16 + 8) * 4 + 3]);
    return -1;
  };
  size_t first = 0;
  EXPECT_EQ(centreAlpha(res.atlas().WritesSince(dot->texture, first)), 255);
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(res.atlas().WritesSince(dot->texture, first).empty()) << "nothing new for that renderer";

  image.SetFillAmount(0.5f);
  image.SetType(Image::Type::Filled);  // new triangles, same picture
  RunFrames(1);
  UISystem::Get().drawList();
  EXPECT_TRUE(res.atlas().WritesSince(dot->texture, first).empty()) << "placed once";
  EXPECT_EQ(paints, 1);

  // A renderer that starts later (a new window in the same process) gets every write, made anew.
  size_t later = 0;
  EXPECT_EQ(centreAlpha(res.atlas().WritesSince(dot->texture, later)), 255);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(later, first);
}

TEST_F(EngineTest, OnlyDrawnSpritesTakeRoomInTheAtlas) {
  UIResources& res = UIResources::Get();
  // Pictures as large as a page: were they placed when registered, each would open a page.
  const Sprite* large[4];
  for (int i = 0; i < 4; ++i) {
    large[i] = res.Register("TestPageSized" + std::to_string(i), 1000, 1000, [](SpritePainter& p) {
      p.FillCircle({500, 500}, 400, Vec4(1));
    });
    ASSERT_NE(large[i], nullptr);
  }
  const int pagesBefore = res.atlas().pageCount();
  EXPECT_EQ(res.Register("TestTooLarge", TextureAtlas::kPageSize, 8, nullptr), nullptr) << "padding does not fit";

  Image& image = MakeBox(engine(), MakeCanvas(engine()), "large", {0, 0}, {100, 100});
  image.SetSprite(large[2]);
  RunFrames(1);
  EXPECT_EQ(res.atlas().pageCount(), pagesBefore);
  EXPECT_FALSE(UISystem::Get().drawList().commands.empty());
  // Placed, the four would need four pages' room; the one drawn needs at most one more page (it
  // may still fit the room page 0 has left).
  EXPECT_LE(res.atlas().pageCount(), pagesBefore + 1) << "only the drawn picture takes room";
  const Sprite& drawn = *large[2];
  EXPECT_EQ(drawn.texture, res.atlas().pageCount() - 1);
  EXPECT_NEAR((drawn.uvMax.x - drawn.uvMin.x) * TextureAtlas::kPageSize, 1000, 1e-3f);
  EXPECT_NEAR((drawn.uvMax.y - drawn.uvMin.y) * TextureAtlas::kPageSize, 1000, 1e-3f);
  for (int i : {0, 1, 3}) EXPECT_FALSE(res.IsPainted(*large[i]));
}

}  // namespace
