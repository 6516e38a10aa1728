// The backdrop's mapping from window pixels to the sky, for the window shapes the game meets
// (phones held upright, desktop windows, a square one, a very wide one, a resize to nothing).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Backdrop.h"

using namespace engine;

namespace {

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{390, 844}, {1080, 1920}, {1280, 720}, {720, 1280}, {800, 800}, {2560, 1080}, {256, 512}};

TEST(BackdropMapping, TheSkyIsNeverStretched) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    const BackdropMapping m = MapBackdrop(s.width, s.height, 0);
    // A pixel step across and a pixel step up cover as many nebula texels and star units.
    EXPECT_NEAR(m.nebulaPerPixel.x * kNebulaWidth, m.nebulaPerPixel.y * kNebulaHeight, 1e-6f);
    EXPECT_FLOAT_EQ(m.starPerPixel.x, m.starPerPixel.y);
    // The nebula covers the window: as much of the texture as the window's shape allows, never
    // more than once across (it would repeat) or up (the scroll would show the seam twice).
    const Vec2 span = m.nebulaPerPixel * Vec2(float(s.width), float(s.height));
    EXPECT_LE(span.x, 1 + 1e-5f);
    EXPECT_LE(span.y, 1 + 1e-5f);
    EXPECT_NEAR(std::max(span.x, span.y), 1, 1e-5f);
    // Centred: the middle of the window sees the middle of the texture.
    const Vec2 middle = m.nebulaOrigin + m.nebulaPerPixel * Vec2(float(s.width), float(s.height)) * 0.5f;
    EXPECT_NEAR(middle.x, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.5f, 1e-5f);
  }
}

TEST(BackdropMapping, StarsKeepTheirSizeOnScreenAndDriftWithTheNebula) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    const BackdropMapping start = MapBackdrop(s.width, s.height, 0), later = MapBackdrop(s.width, s.height, 20);
    // Star cells (60 to a star unit in the coarse layer) between 6 and 40 pixels: dense enough
    // on a small landscape window, sparse enough on a tall one.
    const float cellPixels = 1 / (60 * start.starPerPixel.y);
    EXPECT_GE(cellPixels, 6);
    EXPECT_LE(cellPixels, 40);
    // In 20 s both move the same number of pixels down the window.
    const float nebulaPixels = (later.nebulaOrigin.y - start.nebulaOrigin.y) / start.nebulaPerPixel.y;
    const float starPixels = (later.starOrigin.y - start.starOrigin.y) / start.starPerPixel.y;
    EXPECT_GT(nebulaPixels, 0);
    EXPECT_NEAR(starPixels, nebulaPixels, 1e-3f * nebulaPixels);
    EXPECT_EQ(later.nebulaPerPixel, start.nebulaPerPixel);
  }
}

TEST(BackdropMapping, AWindowWithoutPixelsStillGivesAFiniteMapping) {
  for (const Shape& s : {Shape{0, 0}, Shape{0, 600}, Shape{600, 0}, Shape{-5, 10}}) {
    const BackdropMapping m = MapBackdrop(s.width, s.height, 3);
    for (float v : {m.nebulaOrigin.x, m.nebulaOrigin.y, m.nebulaPerPixel.x, m.nebulaPerPixel.y, m.starOrigin.x,
                    m.starOrigin.y, m.starPerPixel.x, m.starPerPixel.y})
      EXPECT_TRUE(std::isfinite(v)) << s.width << " x " << s.height;
  }
}

}  // namespace
