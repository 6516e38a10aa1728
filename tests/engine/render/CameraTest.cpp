/*
 * Checks how a camera maps between world, viewport and screen, which matrices it hands out, and
 * which camera counts as the main one. Screen points are in pixels from the bottom left corner,
 * with z as the distance in front of the camera. The mapping depends on the screen size, so tests
 * set that size on the engine first and then ask the camera. Most points are checked against
 * hand-worked values, others by going from screen to world and back.
 */
#include "EngineFixture.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Compares by the distance between the two points, so one tolerance covers all three axes. A
// failure is recorded and the test goes on.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what) {
  EXPECT_LT(glm::distance(a, b), tolerance)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class CameraTest : public EngineTest {
 protected:
  Camera& MakeCamera(const char* name = "Camera") {
    GameObject& o = engine().CreateGameObject(name);
    return o.AddComponent<Camera>();
  }
};

// The play camera: 10 above the play plane, looking down, screen up = world +z.
TEST_F(CameraTest, OrthographicTopDownAtTwoScreenSizes) {
  Camera& cam = MakeCamera();
  cam.orthographic = true;
  // Half the height of the view, so the top edge lies 10 from the centre whatever the window's
  // shape.
  cam.orthographicSize = 10;
  cam.transform().SetPosition({0, 10, 0});
  cam.transform().SetRotation(math::Euler(90, 0, 0));
  ExpectNear(cam.transform().forward(), {0, -1, 0}, 1e-6f, "looks down");

  struct Case {
    // The half width follows the aspect: 5.625 on the upright screen, about 17.8 on the wide one.
    int w, h;
    float halfWidth;
  } cases[] = {{1080, 1920, 10 * 1080.0f / 1920}, {1920, 1080, 10 * 1920.0f / 1080}};
  for (const Case& c : cases) {
    // The same camera is used for both sizes, so its aspect has to follow the screen without being
    // told.
    engine().screen().SetSize(c.w, c.h);
    EXPECT_FLOAT_EQ(cam.aspect(), float(c.w) / c.h);
    // Depth 10 from the camera is the play plane y = 0.
    ExpectNear(cam.ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f, 10}), {0, 0, 0}, 1e-5f, "centre");
    ExpectNear(cam.ScreenToWorldPoint({float(c.w), float(c.h), 10}), {c.halfWidth, 0, 10}, 1e-4f, "top right");
    ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {-c.halfWidth, 0, -10}, 1e-4f, "bottom left");
    for (Vec3 world : {Vec3(3, 0, -7), Vec3(-1.5f, 2, 4), Vec3(0.25f, -3, 9)}) {
      Vec3 screen = cam.WorldToScreenPoint(world);
      // A point above the play plane is nearer: y = 2 gives 8.
      EXPECT_NEAR(screen.z, 10 - world.y, 1e-4f) << "z is the distance in front of the camera";
      ExpectNear(cam.ScreenToWorldPoint(screen), world, 1e-3f, "round trip");
    }
    // A quarter of the way across is halfway between the left edge and the centre.
    Camera::Ray ray = cam.ScreenPointToRay({c.w / 4.0f, c.h / 2.0f, 0});
    ExpectNear(ray.direction, {0, -1, 0}, 1e-6f, "orthographic rays are parallel");
    // The ray starts on the near plane, not at the camera, so that part of the 10 is already
    // covered.
    ExpectNear(ray.GetPoint(10 - cam.nearClipPlane), {-c.halfWidth / 2, 0, 0}, 1e-4f, "ray meets the plane");
  }
}

TEST_F(CameraTest, PerspectiveMatchesHandComputedEdgesAndRoundTrips) {
  Camera& cam = MakeCamera();
  cam.fieldOfView = 60;
  engine().screen().SetSize(1000, 500);
  // About 5.77. The field of view is the full vertical angle, so half of it goes into the tangent.
  float half = 10 * std::tan(30 * math::kDeg2Rad);  // half the view's height 10 ahead
  ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {500, 250, 10}, 1e-3f, "centre");
  ExpectNear(cam.WorldToScreenPoint({0, half, 10}), {500, 500, 10}, 1e-3f, "top edge");
  ExpectNear(cam.WorldToScreenPoint({2 * half, 0, 10}), {1000, 250, 10}, 1e-3f, "right edge (aspect 2)");
  // At depth 5 the view is half as high as at 10, so this point lies exactly on the bottom edge,
  // viewport y = 0.
  ExpectNear(cam.WorldToViewportPoint({0, -half / 2, 5}), {0.5f, 0, 5}, 1e-5f, "nearer, lower");

  // A camera on a menu rig: moved and turned.
  cam.transform().SetPosition({2, 3, -15});
  cam.transform().SetRotation(math::Euler(20, -35, 5));
  for (auto [w, h] : {std::pair{1000, 500}, std::pair{720, 1280}}) {
    engine().screen().SetSize(w, h);
    for (Vec3 screen : {Vec3(0, 0, 1), Vec3(float(w), float(h), 30), Vec3(123, 456, 7.5f)}) {
      Vec3 world = cam.ScreenToWorldPoint(screen);
      ExpectNear(cam.WorldToScreenPoint(world), screen, 2e-3f, "screen → world → screen");
      Camera::Ray ray = cam.ScreenPointToRay(screen);
      Vec3 toWorld = world - ray.origin;
      // The cross product with a unit direction is the point's distance from the ray's line,
      // wherever on that line the ray starts.
      EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0, 1e-3f) << "the ray passes the point";
    }
  }
}

TEST_F(CameraTest, MatricesFollowGlConventions) {
  Camera& cam = MakeCamera();
  cam.transform().SetPosition({1, 2, 3});
  Mat4 view = cam.viewMatrix();
  // The point is one unit ahead in world +z. The view matrix flips z and leaves x alone.
  ExpectNear(Vec3(view * Vec4(1, 2, 4, 1)), {0, 0, -1}, 1e-6f, "forward becomes -z");
  ExpectNear(Vec3(view * Vec4(2, 2, 3, 1)), {1, 0, 0}, 1e-6f, "right stays +x");

  Mat4 proj = cam.projectionMatrix();
  // Captures proj by reference, so the same lambda measures the orthographic matrix once proj is
  // assigned again below.
  auto ndcDepth = [&](float d) {
    Vec4 clip = proj * view * Vec4(1, 2, 3 + d, 1);
    // Dividing by w matters for the perspective matrix.
    return clip.z / clip.w;
  };
  EXPECT_NEAR(ndcDepth(cam.nearClipPlane), -1, 1e-4f);
  EXPECT_NEAR(ndcDepth(cam.farClipPlane), 1, 1e-3f);
  cam.orthographic = true;
  // proj is a copy and has to be fetched again after the switch.
  proj = cam.projectionMatrix();
  EXPECT_NEAR(ndcDepth(cam.nearClipPlane), -1, 1e-4f);
  EXPECT_NEAR(ndcDepth(cam.farClipPlane), 1, 1e-4f);

  // A set aspect wins over the screen's until it is reset.
  cam.SetAspect(1.5f);
  EXPECT_EQ(cam.aspect(), 1.5f);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.aspect(), float(engine().screen().width) / engine().screen().height);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& untagged = MakeCamera("Ui");
  untagged.depth = 5;
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  first.gameObject().SetTag("MainCamera");
  second.gameObject().SetTag("MainCamera");
  // Lower than the first camera's depth, to show that depth plays no part in choosing the main
  // camera.
  second.depth = -1;
  EXPECT_EQ(Camera::main(), &first);
  // A camera that is disabled, or whose object is inactive, is passed over and the next tagged one
  // takes its place.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  second.gameObject().SetActive(true);
  first.SetEnabled(true);
  // This list is sorted by depth, lowest first, and needs no tag, so second leads here although
  // first is the main camera.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&second, &first, &untagged}));
}

}  // namespace
