/*
 * Checks how line and trail renderers turn settings and their object's transform into points,
 * widths and colours. The line test cases set values and read the results back at once, with no
 * frame run. The trail test has to move its object and then run frames, because points are
 * recorded and dropped as frames pass; at 1/64 s a frame, 0.25 s is 16 frames.
 */
#include "EngineFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class LineAndTrailTest : public EngineTest {
 protected:
  LineAndTrailTest() { backend().SetFrameSeconds(1.0 / 64); }
};

TEST_F(LineAndTrailTest, BeamLineEndsWhereItIsSetAndFollowsItsObjectInLocalSpace) {
  GameObject& beam = engine().CreateGameObject("Beam");
  auto& line = beam.AddComponent<LineRenderer>();
  EXPECT_EQ(line.positionCount(), 2);
  line.SetPosition(0, {0, 0, 1});
  line.SetPosition(1, {0, 0, 40});
  beam.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(line.WorldPositions()[1], Vec3(0, 0, 40)) << "world-space points ignore the transform";

  line.useWorldSpace = false;
  // The quarter turn about y takes +z to +x, so local (0, 0, 1) becomes (1, 0, 0) and the object's
  // offset of 5 makes it (6, 0, 0).
  beam.transform().SetRotation(math::Euler(0, 90, 0));
  auto world = line.WorldPositions();
  EXPECT_NEAR(glm::distance(world[0], Vec3(6, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(world[1], Vec3(45, 0, 0)), 0, 1e-4f);

  line.SetPosition(2, {1, 1, 1});
  EXPECT_EQ(line.GetPosition(-1), Vec3(0));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LineRenderer on \"Beam\": cannot set point 2 of 2"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot read point -1 of 2"));
  line.SetPositionCount(3);
  line.SetPosition(2, {1, 1, 1});
  EXPECT_EQ(line.GetPosition(2), Vec3(1));
}

TEST_F(LineAndTrailTest, LineWidthAndColourBlendAndTakeATint) {
  auto& line = engine().CreateGameObject("Beam").AddComponent<LineRenderer>();
  line.startWidth = 2;
  line.endWidth = 0;
  line.widthMultiplier = 3;
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 0};
  // A quarter of the way from 2 to 0 is 1.5, and the multiplier 3 makes it 4.5.
  EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 4.5f);
  EXPECT_EQ(line.ColorAt(0.5f), Vec4(0.5f, 0, 0.5f, 0.5f));
  ColorTarget& target = line;  // what a fade or an animation drives
  target.SetColor({1, 1, 1, 0.5f});
  EXPECT_EQ(line.ColorAt(0), Vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(line.startColor, Vec4(1, 0, 0, 1)) << "the authored colours are kept";
}

TEST_F(LineAndTrailTest, TrailRecordsMovesAndDropsOldPoints) {
  GameObject& missile = engine().CreateGameObject("Missile");
  auto& trail = missile.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.5f;
  // Eight frames last 0.125 s, half the trail's time, so no point has expired when they are
  // counted.
  for (int f = 0; f < 8; ++f) {
    missile.transform().Translate({0, 0, 1});
    RunFrames(1);
  }
  EXPECT_EQ(trail.positionCount(), 8);
  EXPECT_EQ(trail.points().back().position, Vec3(0, 0, 8));
  EXPECT_FLOAT_EQ(trail.WidthAt(trail.points().back().time), 1) << "the head has the start width";

  missile.transform().Translate({0, 0, 0.25f});  // too short a step to record
  RunFrames(1);
  EXPECT_EQ(trail.points().back().position, Vec3(0, 0, 8));

  // The last recorded point is 18 frames (0.28 s) old by the end, past the 0.25 s limit. What
  // remains is one point at 8.25, where the short step ended.
  RunFrames(17);  // standing still: the old points fall off, the head stays
  ASSERT_EQ(trail.positionCount(), 1);
  EXPECT_EQ(trail.points()[0].position, Vec3(0, 0, 8.25f));

  missile.transform().Translate({0, 0, 1});
  RunFrames(1);
  // Without a reset on reactivation, the trail would stretch from the old place to x = 100.
  missile.SetActive(false);
  missile.transform().SetPosition({100, 0, 0});
  missile.SetActive(true);
  EXPECT_EQ(trail.positionCount(), 0) << "a reused object starts a fresh trail";
}

}  // namespace
