// Surface textures are painted when the renderer asks for their pixels, not when they are made,
// and the procedural ones are shared by every holder.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/MeshGen.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(Texture, IsPaintedOnlyWhenItsPixelsAreAskedFor) {
  int paints = 0;
  // The painter raises the counter through a reference, so each run of it shows. Two by one pixels
  // at four bytes each need exactly the 8 bytes it returns.
  const Texture t("Stripes", 2, 1, [&paints] {
    ++paints;
    return std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80};
  });
  EXPECT_EQ(paints, 0);
  const uint64_t before = Texture::paintedCount();
  EXPECT_EQ(t.Pixels(), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(t.Pixels(), t.Pixels()) << "painted anew, the same each time";
  // One run comes from the first comparison and two from the second, which calls Pixels() on both
  // sides.
  EXPECT_EQ(paints, 3);
  EXPECT_EQ(Texture::paintedCount() - before, 3u);
}

TEST(Texture, PixelsOfTheWrongSizeBecomeWhiteAndAreReported) {
  struct Case {
    const char* what;
    int width, height;
    size_t painted;
    size_t expectedBytes;
  };
  // The expected bytes are width times height times four: 4 x 4 needs 64, so 60 is refused. The 0
  // x 5 case must still yield 4 bytes, which is one white pixel.
  const Case cases[] = {
      {"too few bytes", 4, 4, 60, 64},
      {"too many bytes", 2, 2, 20, 16},
      {"nothing", 3, 1, 0, 12},
      {"no size at all", 0, 5, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log::Capture lines;
    const Texture t("Broken", c.width, c.height, [&c] { return std::vector<uint8_t>(c.painted, 7); });
    const std::vector<uint8_t> px = t.Pixels();
    ASSERT_EQ(px.size(), c.expectedBytes);
    ASSERT_EQ(px.size(), size_t(t.width()) * size_t(t.height()) * 4) << "what a draw reads matches the size";
    for (uint8_t b : px) ASSERT_EQ(b, 255);
    EXPECT_TRUE(lines.Contains(LogLevel::Error, "\"Broken\""));
  }
}

TEST(Texture, TheProceduralSurfacesAreSharedWhileHeld) {
  EXPECT_EQ(meshgen::RockTexture(), meshgen::RockTexture()) << "one upload for every rock";
  TexturePtr a = meshgen::PanelTexture(), b = meshgen::PanelTexture();
  EXPECT_EQ(a, b) << "one upload for every hull";
  const uint64_t id = a->id();
  std::weak_ptr<const Texture> held = a;
  a.reset();
  b.reset();
  EXPECT_TRUE(held.expired()) << "nothing keeps a texture nobody holds";
  // Ids are compared because a new texture may be allocated at the address of the freed one, so
  // differing pointers could not be relied on.
  EXPECT_NE(meshgen::PanelTexture()->id(), id);
}
