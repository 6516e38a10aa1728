// The menu's drifting decoration: travel, spin, and the shrink-and-return cycle.
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "obstacles/MovingObject.h"

using engine::Vec3;

namespace {
// The pointers do not own anything. They refer to objects made by the engine and are good only as
// long as those exist.
struct Drifter {
  engine::GameObject* obj;
  engine::GameObject* mesh;
  Korvel::MovingObject* moving;
};

// The mesh is a child, so it can spin at 90 degrees a second without turning the axes its parent
// travels along.
Drifter MakeDrifter(engine::Engine& e, float speed) {
  engine::GameObject& obj = e.CreateGameObject("Rock");
  engine::GameObject& mesh = e.CreateGameObject("Mesh", &obj.transform());
  auto& moving = obj.AddComponent<Korvel::MovingObject>();
  moving.speed = speed;
  moving.rotate = true;
  moving.rotationMovement = Vec3(0, 90, 0);
  return {&obj, &mesh, &moving};
}
}  // namespace

TEST_F(EngineTest, DrifterTravelsInItsOwnAxesAndSpinsItsMesh) {
  Drifter d = MakeDrifter(engine(), 2);
  d.obj->transform().SetRotation(engine::math::Euler(0, 90, 0));  // its +z is the world's +x
  d.moving->Init(Vec3(0), Vec3(0, 0, 1));
  RunSeconds(1.0);
  // One second at speed 2 along the local +z comes out as 2 units along the world's x, with
  // nothing on z.
  EXPECT_NEAR(d.obj->transform().position().x, 2, 0.1f);
  EXPECT_NEAR(d.obj->transform().position().z, 0, 1e-3f);
  EXPECT_NEAR(d.mesh->transform().localEulerAngles().y, 90, 6);
}

TEST_F(EngineTest, DrifterShrinksAwayReturnsToItsStartAndGrowsBack) {
  Drifter d = MakeDrifter(engine(), 1);
  d.moving->firstDuration = 1;
  // A loop of 60 s keeps the next shrink well outside this test. Both durations are set before
  // Init starts the cycle.
  d.moving->loopDuration = 60;
  d.moving->Init(Vec3(0, 0, -5), Vec3(0, 0, 1));
  // One second of travel, then 3.3 s of shrinking. The length of the scale vector drops from 1.73
  // by 0.5 a second, leaving about 0.08, or roughly 0.05 on each axis.
  RunSeconds(1.0 + 3.3);
  EXPECT_GT(d.obj->transform().localScale().x, 0) << "sqrt(3) at 0.5 a second takes about 3.46 s";
  RunSeconds(0.3);
  EXPECT_EQ(d.obj->transform().localScale(), Vec3(0));
  RunSeconds(1.5);  // the shrink phase ends 5 s in; the object is back at its start
  // Without the return, 6.1 s at speed 1 would have carried it from -5 to about 1.
  EXPECT_LT(d.obj->transform().position().z, -4);
  // Growing back takes the same 3.46 s as shrinking, so the scale must have stopped at exactly 1
  // by now.
  RunSeconds(5.2);
  EXPECT_EQ(d.obj->transform().localScale(), Vec3(1));
}
