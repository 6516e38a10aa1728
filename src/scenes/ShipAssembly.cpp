#include "scenes/ShipAssembly.h"

#include "core/TagReferences.h"
#include "economy/PlayerSkin.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshGen.h"
#include "engine/render/ParticleSystem.h"
#include "mission/BulletLauncher.h"
#include "mission/LaserBeam.h"
#include "mission/Ship.h"
#include "mission/TurretMissile.h"
#include "obstacles/ComplexParticleTool.h"
#include "obstacles/VFX_Thruster.h"
#include "scenes/BeamLayers.h"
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
        .AddState("Enter",
                  AnimationClip("Enter", 1.5f).Add("", AnimProperty::LocalPositionZ, eased(0, rest - 12, 1.5f, rest)))
        .AddState("Exit",
                  AnimationClip("Exit", 1.5f).Add("", AnimProperty::LocalPositionZ, eased(0, rest, 1.5f, rest - 14)))
        .AddState(
            "MoveForward",
            AnimationClip("MoveForward", 2.5f).Add("", AnimProperty::LocalPositionZ, eased(0, rest, 2.5f, rest + 50)));
    for (Ship::ShipAnim anim : {Ship::ShipAnim::Enter, Ship::ShipAnim::Exit, Ship::ShipAnim::MoveForward})
      moves->AddTransition("", Ship::AnimName(anim),
                           {{Ship::AnimName(anim), engine::AnimatorCondition::Kind::Trigger}});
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
    // Big enough to read at phone size on every shot, however fast the cannon fires.
    ps.main.startSize = engine::FloatRange(0.5f, 1.0f);
    ps.main.startColor = engine::ColorRange(engine::Vec4(1, 0.85f, 0.5f, 1));
    ps.colorOverLifetime.end = engine::Vec4(1, 0.4f, 0.1f, 0);
    ps.emission.rateOverTime = 0;
    ps.emission.bursts.push_back(engine::ParticleBurst{0, 12, 1, 0.01f, 1});
    ps.shape.angle = 15;
    ps.shape.radius = 0.1f;
  }
  return ps;
}

// One engine at the back of the hull: a steady glow on the nozzle and a trail of hot gas streaming
// back off the screen's bottom. Particles only, so the engines add no draw call (the renderer
// draws every particle of a frame at once), and they glow without the bloom pass.
void BuildThruster(engine::Scene& scene, engine::Transform& ship, const char* name, const engine::Vec3& at) {
  engine::GameObject& nozzle = scene.CreateGameObject(name, &ship);
  nozzle.transform().SetLocalPosition(at);
  auto& glow = nozzle.AddComponent<engine::ParticleSystem>();
  glow.main.looping = true;
  glow.main.duration = 1;
  glow.main.simulationSpace = engine::SimulationSpace::Local;
  glow.main.startLifetime = engine::FloatRange(0.08f, 0.14f);
  glow.main.startSpeed = engine::FloatRange(0, 0.2f);
  glow.main.startSize = engine::FloatRange(0.7f, 0.95f);
  glow.main.startColor = engine::ColorRange(engine::Vec4(0.55f, 0.8f, 1, 0.8f));
  glow.colorOverLifetime.enabled = true;
  glow.colorOverLifetime.end = engine::Vec4(0.4f, 0.6f, 1, 0);
  glow.emission.rateOverTime = 60;
  glow.shape.shapeType = engine::ParticleShapeType::Sphere;
  glow.shape.radius = 0.05f;

  engine::GameObject& trailObject = scene.CreateGameObject("Trail", &nozzle.transform());
  auto& trail = trailObject.AddComponent<engine::ParticleSystem>();
  trail.main.looping = true;
  trail.main.duration = 1;
  // World space: the gas stays where it left the nozzle, so the ship's moves draw it out.
  trail.main.simulationSpace = engine::SimulationSpace::World;
  trail.main.startLifetime = engine::FloatRange(0.25f, 0.4f);
  trail.main.startSpeed = engine::FloatRange(5, 7);
  trail.main.startSize = engine::FloatRange(0.35f, 0.55f);
  trail.main.startColor = engine::ColorRange(engine::Vec4(1, 0.75f, 0.4f, 0.85f));
  trail.colorOverLifetime.enabled = true;
  trail.colorOverLifetime.end = engine::Vec4(0.9f, 0.3f, 0.6f, 0);
  trail.emission.rateOverTime = 45;
  trail.shape.shapeType = engine::ParticleShapeType::Cone;
  trail.shape.angle = 6;
  trail.shape.radius = 0.08f;
  // Out of the back: the cone's axis along the ship's −z.
  trailObject.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));

  nozzle.AddComponent<VFX_Thruster>().particle = &glow;
}

// A turret's model sits this high above its pivot, up on the hull.
constexpr float kTurretModelHeight = 0.8f;
// Where the turrets sit on the hull (the missile racks at ±x), and the racks' model scale.
const engine::Vec3 kCannonAt(0, 0, 0.4f);
const engine::Vec3 kMissileRackAt(1.25f, 0, -0.5f);
constexpr float kMissileRackScale = 0.8f;

// The authored look of a turret's parts before (or without) a skin: the hull's plating on the
// head, darker on the mount and barrels, the orange trim, and glowing emitters.
engine::MaterialPtr PartLook(const engine::Vec4& color) {
  auto m = std::make_shared<engine::Material>(*SceneLook::Hull());
  m->SetColor(color);
  return m;
}

// The turret's model in its parts, with the skin that paints them (the equipped one, on its first
// frame). The laser's emitters glow in the skin's colour; the missile noses keep theirs.
void ShowTurretModel(engine::Scene& scene, engine::GameObject& model, const engine::meshgen::TurretParts& parts,
                     bool glowingLights) {
  static const engine::Vec4 kDark(0.30f, 0.33f, 0.38f, 1), kPlate(0.78f, 0.80f, 0.84f, 1),
      kTrim(0.95f, 0.55f, 0.12f, 1);
  auto part = [&](const char* name, engine::MeshPtr mesh, engine::MaterialPtr look) -> engine::MeshRenderer& {
    engine::GameObject& go = scene.CreateGameObject(name, &model.transform());
    SceneLook::Show(go, std::move(mesh), std::move(look));
    return *go.GetComponent<engine::MeshRenderer>();
  };
  auto& skin = model.AddComponent<PlayerSkin>();
  skin.baseMesh = &part("Base", parts.base, PartLook(kDark));
  skin.pivotMesh = &part("PivotRing", parts.pivot, PartLook(kTrim));
  skin.protectionMesh = &part("Protection", parts.protection, PartLook(kPlate));
  skin.cannonMesh = &part("Cannon", parts.cannon, PartLook(kDark));
  engine::MeshRenderer& lights = part(
      "Lights", parts.lights, glowingLights ? SceneLook::Glow(engine::Vec4(0.35f, 0.85f, 1.0f, 1)) : SceneLook::Hull());
  if (glowingLights) skin.lightMeshes.emplace_back(&lights);
}

// A turret on the hull: it turns on the play plane (so what it fires flies at the obstacles'
// height) within the ship's limits; only its model sits up on the hull, painted with the skin.
TurretRotation& BuildTurretBase(engine::Scene& scene, engine::Transform& ship, const char* name, const engine::Vec3& at,
                                const engine::meshgen::TurretParts* parts, bool glowingLights, float modelScale,
                                const ShipSettings& settings) {
  engine::GameObject& turretObject = scene.CreateGameObject(name, &ship);
  turretObject.transform().SetLocalPosition(at);
  engine::GameObject& pivot = scene.CreateGameObject("Pivot", &turretObject.transform());
  if (parts) {
    engine::GameObject& look = scene.CreateGameObject("Model", &pivot.transform());
    look.transform().SetLocalPosition(engine::Vec3(0, kTurretModelHeight, 0));
    look.transform().SetLocalScale(engine::Vec3(modelScale));
    ShowTurretModel(scene, look, *parts, glowingLights);
  }
  auto& rotation = turretObject.AddComponent<TurretRotation>();
  rotation.pivot = &pivot.transform();
  rotation.minAngle = settings.turretLimitRight;
  rotation.maxAngle = settings.turretLimitLeft;
  return rotation;
}

// The beam's look: the line shows while "Fire" is up and fades over half a second once it drops.
std::shared_ptr<const engine::AnimatorController> BeamLook() {
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::AnimProperty;
    using engine::KeyedCurve;
    auto look = std::make_shared<engine::AnimatorController>();
    look->AddBool(LaserBeam::kFireBool)
        .AddState("Off", AnimationClip("Off", 1, true).Add("Line", AnimProperty::Active, KeyedCurve::Constant(0, 1, 0)))
        .AddState("On", AnimationClip("On", 0.15f)
                            .Add("Line", AnimProperty::Active, KeyedCurve::Constant(0, 1, 1))
                            .Add("Line", AnimProperty::ColorA, KeyedCurve::Linear(0, 0.3f, 0.15f, 1)))
        .AddState("Fade", AnimationClip("Fade", TurretLaser::kBeamFade)
                              .Add("Line", AnimProperty::Active, KeyedCurve::Constant(0, 1, 1))
                              .Add("Line", AnimProperty::ColorA, KeyedCurve::Linear(0, 1, TurretLaser::kBeamFade, 0)))
        .AddTransition("", "On", {engine::IfTrue(LaserBeam::kFireBool)})
        .AddTransition("On", "Fade", {engine::IfFalse(LaserBeam::kFireBool)})
        .AddTransition("Fade", "Off", {}, true);
    return look;
  }();
  return controller;
}

void BuildBeam(engine::Scene& scene, TurretLaser& cannon, engine::Transform& pivot, engine::Transform& muzzle,
               engine::Collider& hull, bool visuals) {
  engine::GameObject& container = scene.CreateGameObject("LaserBeam", &pivot);
  engine::GameObject& lineObject = scene.CreateGameObject("Line", &container.transform());
  auto& beam = container.AddComponent<LaserBeam>();
  beam.laserBeamContainer = &container;
  beam.startPoint = &muzzle;
  beam.volumeToIgnore = &hull;
  beam.laserAudio = &container.AddComponent<engine::AudioSource>();
  // Above the full cannon's 20 a second (10 shots of 2): releasing a full cannon must pay off.
  beam.damagePerSecond = 30;
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  // As wide as the two barrels where it leaves them, then as wide as the box it sweeps.
  line.startWidth = 0.6f;
  line.endWidth = 1.6f;
  line.startColor = engine::Vec4(1, 0.85f, 0.55f, 1);
  line.endColor = engine::Vec4(1, 0.3f, 0.15f, 0.85f);
  beam.line = &line;
  if (visuals) {
    beam.laserBeamAnim = &container.AddComponent<engine::Animator>(BeamLook());
    // The layers hang under the body's object, so the animation's switch shows and hides them
    // with it; BeamLayers hands them its points and fade.
    auto& layers = lineObject.AddComponent<BeamLayers>();
    layers.body = &line;
    auto layer = [&](const char* name, float from, float to, engine::Vec4 start, engine::Vec4 end) {
      auto& l = scene.CreateGameObject(name, &lineObject.transform()).AddComponent<engine::LineRenderer>();
      l.startWidth = from;
      l.endWidth = to;
      l.startColor = start;
      l.endColor = end;
      layers.layers.emplace_back(&l);
    };
    layer("Glow", 1.6f, 4.2f, {1, 0.45f, 0.2f, 0.22f}, {1, 0.25f, 0.1f, 0.12f});
    layer("Halo", 1.0f, 2.6f, {1, 0.6f, 0.3f, 0.3f}, {1, 0.35f, 0.15f, 0.22f});
    layer("Core", 0.22f, 0.55f, {1, 1, 0.95f, 1}, {1, 0.9f, 0.8f, 0.9f});
  } else {
    lineObject.SetActive(false);
  }
  cannon.laserBeam = &beam;
}

// A missile rack on one side of the hull: it turns like the cannon and holds its missiles on its
// three tubes, on the play plane like the cannon's muzzle.
TurretMissile& BuildMissileTurret(engine::Scene& scene, engine::Transform& ship, const char* name, float side,
                                  const ShipSettings& settings, bool visuals) {
  const engine::meshgen::TurretParts parts =
      visuals ? engine::meshgen::MissileTurretParts(1) : engine::meshgen::TurretParts{};
  TurretRotation& rotation = BuildTurretBase(scene, ship, name, kMissileRackAt * engine::Vec3(side, 1, 1),
                                             visuals ? &parts : nullptr, false, kMissileRackScale, settings);
  engine::GameObject& turretObject = rotation.gameObject();
  engine::Transform& pivot = *rotation.Pivot();
  auto& launcher = turretObject.AddComponent<BulletLauncher>();
  launcher.projectileName = ProjectileName::Missile_Standard;
  launcher.origin = &ship;
  launcher.bulletSpeed = 45;
  launcher.bulletRate = 0.25f;
  launcher.bulletDamage = 0;  // the explosion does the damage

  auto& turret = turretObject.AddComponent<TurretMissile>();
  turret.turretRotation = &rotation;
  turret.bulletLauncher = &launcher;
  turret.maxAmmo = 3;
  turret.reloadDuration = 5;
  // The outer tube first on both sides: the right rack fills from its last tube.
  turret.rightOrder = side < 0;
  for (int tube = 0; tube < 3; ++tube) {
    engine::GameObject& spawn = scene.CreateGameObject("BulletSpawn", &pivot);
    spawn.transform().SetLocalPosition(engine::Vec3((float(tube) - 1) * 0.32f, 0, 0.6f));
    turret.bulletSpawns.emplace_back(&spawn.transform());
  }
  return turret;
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
  if (visuals) {
    SceneLook::Show(root, engine::meshgen::Ship(), SceneLook::Hull());
    BuildThruster(scene, root.transform(), "ThrusterLeft", engine::Vec3(-0.32f, 0.2f, -1.45f));
    BuildThruster(scene, root.transform(), "ThrusterRight", engine::Vec3(0.32f, 0.2f, -1.45f));
  }

  const float cannonScale = 1;
  const engine::meshgen::TurretParts parts =
      visuals ? engine::meshgen::LaserTurretParts() : engine::meshgen::TurretParts{};
  TurretRotation& rotation = BuildTurretBase(scene, root.transform(), "LaserTurret", kCannonAt,
                                             visuals ? &parts : nullptr, true, cannonScale, settings);
  engine::GameObject& turretObject = rotation.gameObject();
  engine::Transform& pivot = *rotation.Pivot();
  // Bullets and the beam leave from the tips of the model's barrels as the camera above sees
  // them, but on the play plane, where the obstacles fly. (The tips are over the hull's front
  // when the turret turns far; a bullet does not hit its own ship while it is still inside it.)
  engine::Vec3 muzzleAt = engine::Vec3(0, kTurretModelHeight, 0) + engine::meshgen::LaserTurretMuzzle() * cannonScale;
  muzzleAt.y = 0;
  engine::GameObject& muzzle = scene.CreateGameObject("BulletSpawn", &pivot);
  muzzle.transform().SetLocalPosition(muzzleAt);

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
    // Along the barrels, a little behind their tips.
    for (int side = 0; side < 2; ++side)
      cannon.vfxSmokes[size_t(side)]->transform().SetPosition(
          pivot.TransformPoint(engine::Vec3(side == 0 ? -0.25f : 0.25f, 0.6f, 1.0f)));
  }
  cannon.minBulletPower = {60, 0.22f, 1};
  cannon.maxBulletPower = {90, 0.1f, 2};

  BuildBeam(scene, cannon, pivot, muzzle.transform(), hull, visuals);

  auto& ship = root.AddComponent<Ship>();
  ship.turretLaser = &cannon;
  ship.turretMissiles.emplace_back(
      &BuildMissileTurret(scene, root.transform(), "MissileTurretLeft", -1, settings, visuals));
  ship.turretMissiles.emplace_back(
      &BuildMissileTurret(scene, root.transform(), "MissileTurretRight", 1, settings, visuals));
  ship.fireMissileDelay = 0.5f;
  ship.shipHealth = &health;
  ship.shipAnim = &root.AddComponent<engine::Animator>(ShipMoves());
  return ship;
}

DisplayShip BuildDisplayShip(engine::Scene& scene, bool visuals) {
  DisplayShip ship;
  ship.root = &scene.CreateGameObject("Display Ship");
  if (visuals) SceneLook::Show(*ship.root, engine::meshgen::Ship(), SceneLook::Hull());
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& rack = scene.CreateGameObject("MissileTurret", &ship.root->transform());
    rack.transform().SetLocalPosition(kMissileRackAt * engine::Vec3(side, 1, 1) +
                                      engine::Vec3(0, kTurretModelHeight, 0));
    rack.transform().SetLocalScale(engine::Vec3(kMissileRackScale));
    if (visuals) SceneLook::Show(rack, engine::meshgen::MissileTurret(1), SceneLook::Hull());
  }
  engine::GameObject& mount = scene.CreateGameObject("CannonMount", &ship.root->transform());
  mount.transform().SetLocalPosition(kCannonAt + engine::Vec3(0, kTurretModelHeight, 0));
  ship.cannonMount = &mount.transform();
  return ship;
}

}  // namespace Korvel
