#include "scenes/ShipAssembly.h"

#include "core/TagReferences.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/MeshGen.h"
#include "mission/BulletLauncher.h"
#include "mission/Ship.h"
#include "obstacles/ComplexParticleTool.h"
#include "scenes/PlayArea.h"
#include "scenes/SceneLook.h"

namespace Korvel {

namespace {
// The ship's three moves, on its own position along the play field: it flies in from below the
// screen at a fresh start, backs off the field at a defeat and races up and away at a victory.
// Between them it rests where the scene put it (the idle state moves nothing).
std::shared_ptr<const engine::AnimatorController> ShipMoves() {
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::AnimProperty;
    using engine::Keyframe;
    const float rest = PlayArea::kShipPosition.z;
    auto eased = [](float t0, float v0, float t1, float v1) {
      return engine::KeyedCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
    };
    auto moves = std::make_shared<engine::AnimatorController>();
    moves->AddTrigger(Ship::AnimName(Ship::ShipAnim::Enter))
        .AddTrigger(Ship::AnimName(Ship::ShipAnim::Exit))
        .AddTrigger(Ship::AnimName(Ship::ShipAnim::MoveForward))
        .AddState("Idle", AnimationClip("Idle", 1, true))
        .AddState("Enter", AnimationClip("Enter", 1.5f).Add("", AnimProperty::LocalPositionZ, eased(0, rest - 12, 1.5f, rest)))
        .AddState("Exit", AnimationClip("Exit", 1.5f).Add("", AnimProperty::LocalPositionZ, eased(0, rest, 1.5f, rest - 14)))
        .AddState("MoveForward",
                  AnimationClip("MoveForward", 2.5f).Add("", AnimProperty::LocalPositionZ, eased(0, rest, 2.5f, rest + 50)));
    for (Ship::ShipAnim anim : {Ship::ShipAnim::Enter, Ship::ShipAnim::Exit, Ship::ShipAnim::MoveForward})
      moves->AddTransition("", Ship::AnimName(anim), {{Ship::AnimName(anim), engine::AnimatorCondition::Kind::Trigger}});
    moves->AddTransition("Enter", "Idle", {}, true);
    return moves;
  }();
  return controller;
}
// The turret's recoil while its "Fire" flag is up (for the frame of a shot).
std::shared_ptr<const engine::AnimatorController> TurretRecoil() {
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::AnimatorCondition;
    auto recoil = std::make_shared<engine::AnimatorController>();
    recoil->AddBool("Fire")
        .AddState("Rest", AnimationClip("Rest", 1, true))
        .AddState("Recoil", AnimationClip("Recoil", 0.12f)
                                .Add("Pivot/Model", engine::AnimProperty::LocalPositionZ,
                                     engine::KeyedCurve({{0, -0.35f, 0, 0}, {0.12f, 0, 0, 0}})))
        .AddTransition("", "Recoil", {{"Fire", AnimatorCondition::Kind::IsTrue}})
        .AddTransition("Recoil", "Rest", {}, true);
    return recoil;
  }();
  return controller;
}

engine::ParticleSystem& Emitter(engine::Scene& scene, const char* name, engine::Transform& parent, bool looping) {
  engine::GameObject& go = scene.CreateGameObject(name, &parent);
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.looping = looping;
  ps.main.simulationSpace = engine::SimulationSpace::World;
  ps.shape.shapeType = engine::ParticleShapeType::Cone;
  ps.colorOverLifetime.enabled = true;
  if (looping) {  // smoke rising off the barrel while the cannon fires
    ps.main.duration = 1;
    ps.main.startLifetime = engine::FloatRange(0.4f, 0.9f);
    ps.main.startSpeed = engine::FloatRange(0.5f, 1.2f);
    ps.main.startSize = engine::FloatRange(0.3f, 0.6f);
    ps.main.startColor = engine::ColorRange(engine::Vec4(0.6f, 0.6f, 0.65f, 0.5f));
    ps.colorOverLifetime.end = engine::Vec4(0.5f, 0.5f, 0.55f, 0);
    ps.emission.rateOverTime = 14;
    go.transform().SetLocalRotation(engine::math::Euler(-90, 0, 0));
  } else {  // the muzzle flash of one shot
    ps.main.duration = 0.1f;
    ps.main.startLifetime = engine::FloatRange(0.05f, 0.12f);
    ps.main.startSpeed = engine::FloatRange(4, 8);
    ps.main.startSize = engine::FloatRange(0.3f, 0.7f);
    ps.main.startColor = engine::ColorRange(engine::Vec4(1, 0.8f, 0.4f, 1));
    ps.colorOverLifetime.end = engine::Vec4(1, 0.4f, 0.1f, 0);
    ps.emission.rateOverTime = 0;
    ps.emission.bursts.push_back(engine::ParticleBurst{0, 8, 1, 0.01f, 1});
    ps.shape.angle = 15;
    ps.shape.radius = 0.1f;
  }
  return ps;
}
}  // namespace

Ship& BuildShip(engine::Scene& scene, bool visuals, const ShipSettings& settings) {
  engine::GameObject& root = scene.CreateGameObject("Ship");
  root.SetTag(TagReferences::Player());
  root.transform().SetPosition(PlayArea::kShipPosition);
  // A solid volume without a body: obstacles (trigger volumes with bodies) report touching it.
  auto& hull = root.AddComponent<engine::BoxCollider>();
  hull.size = engine::Vec3(3.2f, 2, 3);
  auto& health = root.AddComponent<ShipHealth>();
  health.maxHealth = settings.maxHealth;
  health.damagedMaxHealth = 3;
  health.repairSpeed = 2;
  if (visuals) SceneLook::Show(root, engine::meshgen::Ship(), SceneLook::Hull());

  engine::GameObject& turretObject = scene.CreateGameObject("LaserTurret", &root.transform());
  // The turret turns on the play plane, so its bullets fly at the obstacles' height; only its
  // model sits up on the hull.
  turretObject.transform().SetLocalPosition(engine::Vec3(0, 0, 0.4f));
  engine::GameObject& pivot = scene.CreateGameObject("Pivot", &turretObject.transform());
  if (visuals) {
    engine::GameObject& model = scene.CreateGameObject("Model", &pivot.transform());
    model.transform().SetLocalPosition(engine::Vec3(0, 0.8f, 0));
    SceneLook::Show(model, engine::meshgen::LaserTurret(), SceneLook::Hull());
  }
  // Past the front of the hull, so a new bullet is already outside the ship's volume.
  engine::GameObject& muzzle = scene.CreateGameObject("BulletSpawn", &pivot.transform());
  muzzle.transform().SetLocalPosition(engine::Vec3(0, 0, 2.2f));

  auto& rotation = turretObject.AddComponent<TurretRotation>();
  rotation.pivot = &pivot.transform();
  rotation.minAngle = settings.turretLimitRight;
  rotation.maxAngle = settings.turretLimitLeft;

  auto& launcher = turretObject.AddComponent<BulletLauncher>();
  launcher.projectileName = ProjectileName::Laser;
  launcher.origin = &root.transform();

  auto& cannon = turretObject.AddComponent<TurretLaser>();
  cannon.turretRotation = &rotation;
  cannon.bulletSpawn = &muzzle.transform();
  cannon.bulletLauncher = &launcher;
  if (visuals) {
    cannon.turretAnim = &turretObject.AddComponent<engine::Animator>(TurretRecoil());
    cannon.fireBool = "Fire";
    engine::ParticleSystem& flash = Emitter(scene, "MuzzleFlash", muzzle.transform(), false);
    cannon.vfxFire = &flash;
    cannon.vfxFireTool = &flash.gameObject().AddComponent<ComplexParticleTool>();
    cannon.vfxSmokes.emplace_back(&Emitter(scene, "SmokeLeft", muzzle.transform(), true));
    cannon.vfxSmokes.emplace_back(&Emitter(scene, "SmokeRight", muzzle.transform(), true));
    cannon.vfxSmokes[0]->transform().SetLocalPosition(engine::Vec3(-0.25f, 0.6f, -1.2f));
    cannon.vfxSmokes[1]->transform().SetLocalPosition(engine::Vec3(0.25f, 0.6f, -1.2f));
  }
  cannon.minBulletPower = {60, 0.22f, 1};
  cannon.maxBulletPower = {90, 0.1f, 2};

  auto& ship = root.AddComponent<Ship>();
  ship.turretLaser = &cannon;
  ship.shipHealth = &health;
  ship.shipAnim = &root.AddComponent<engine::Animator>(ShipMoves());
  return ship;
}

}  // namespace Korvel
