/*
 * Registers the laser and the missile with the pool, each as a template whose function turns a
 * bare root object into a complete bullet. Both get the bullet tag, a body without gravity, a
 * trigger box, a BulletMover that drives the body, and a collision component that ends the flight.
 * The `visuals` flag decides only on meshes, materials and particles, so a headless run has the
 * same boxes and movement as a drawn one.
 */
#include "scenes/ProjectileTemplates.h"

#include "combat/BulletMover.h"
#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshGen.h"
#include "engine/render/ParticleSystem.h"
#include "mission/LaserBehaviour.h"
#include "mission/LaserCollision.h"
#include "mission/MissileBehaviour.h"
#include "mission/MissileCollision.h"
#include "scenes/SceneLook.h"

namespace Korvel {

namespace {
void BuildLaserBullet(engine::GameObject& root, bool visuals) {
  root.SetName("Laser");
  root.SetTag(TagReferences::Bullet());
  auto& body = root.AddComponent<engine::Rigidbody>();
  // Gravity would pull the bullet off the flat play plane, and drag would slow it on the way.
  body.useGravity = false;
  body.drag = 0;
  body.angularDrag = 0;
  auto& box = root.AddComponent<engine::BoxCollider>();
  // A trigger reports its contacts without pushing the objects it meets.
  box.isTrigger = true;
  box.size = engine::Vec3(0.5f, 0.5f, 1.6f);
  auto& mover = root.AddComponent<BulletMover>();
  mover.rb = &body;
  auto& collision = root.AddComponent<LaserCollision>();
  collision.explosionVFXName = VFXName::LaserImpact;
  collision.disableDelay = 5;
  collision.explosionClipName = "laser_impact";

  // Created even without visuals, because LaserBehaviour is given this transform below; only the
  // mesh on it is optional.
  engine::GameObject& mesh = root.scene().CreateGameObject("Mesh", &root.transform());
  if (visuals) {
    // Glow makes a new material on each call, so the static keeps one for all the lasers.
    static const engine::MaterialPtr glow = SceneLook::Glow(engine::Vec4(1, 0.55f, 0.2f, 1));
    // The scale is on the child, so it enlarges the picture and leaves the trigger box on the root
    // at its authored size.
    mesh.transform().SetLocalScale(engine::Vec3(1.6f));
    SceneLook::Show(mesh, engine::meshgen::Bullet(), glow);
  }
  // The behaviour gets the drawn shape and the box together; both must belong to this bullet.
  auto& sizing = root.AddComponent<LaserBehaviour>();
  sizing.laserMeshTransform = &mesh.transform();
  sizing.box = &box;
}
// The standard missile: moved like a bullet, ended by the shared bullet contacts, and ending in
// its explosion (which does the damage). A small flame at its tail while it flies.
void BuildMissile(engine::GameObject& root, bool visuals) {
  root.SetName("Missile_Standard");
  root.SetTag(TagReferences::Bullet());
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  body.angularDrag = 0;
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = engine::Vec3(0.6f, 0.6f, 1.8f);
  root.AddComponent<BulletMover>().rb = &body;
  auto& collision = root.AddComponent<MissileCollision>();
  collision.disableDelay = 5;
  collision.explosionClipName = "fire_explosion";
  collision.explosionEffect = EffectName::MissileExplosion;
  auto& behaviour = root.AddComponent<MissileBehaviour>();
  // The thruster point exists in headless runs too, since MissileBehaviour refers to it. The box
  // is 1.8 long and ends 0.9 behind the centre, so a point at -1.1 lies 0.2 behind it.
  engine::GameObject& tail = root.scene().CreateGameObject("Thruster", &root.transform());
  tail.transform().SetLocalPosition(engine::Vec3(0, 0, -1.1f));
  behaviour.thrusterPoint = &tail.transform();
  if (visuals) {
    // Unlike the laser's, this mesh object is left out entirely without visuals: no component
    // keeps a pointer to it.
    engine::GameObject& mesh = root.scene().CreateGameObject("Mesh", &root.transform());
    mesh.transform().SetLocalScale(engine::Vec3(2.5f));
    SceneLook::Show(mesh, engine::meshgen::Missile(), SceneLook::Hull());
    auto& flame = tail.AddComponent<engine::ParticleSystem>();
    // The flame does not start by itself when the missile is switched on; it waits to be played
    // through the behaviour's vfxThruster.
    flame.main.playOnAwake = false;
    flame.main.looping = true;
    flame.main.duration = 1;
    // A particle lives 0.15 s at most and moves at up to 4 units a second, so the flame reaches at
    // most 0.6 units. At 60 particles a second about 9 are alive at once, well under the cap of
    // 40.
    flame.main.startLifetime = engine::FloatRange(0.08f, 0.15f);
    flame.main.startSpeed = engine::FloatRange(2, 4);
    flame.main.startSize = engine::FloatRange(0.35f, 0.6f);
    flame.main.startColor = engine::ColorRange(engine::Vec4(1, 0.85f, 0.5f, 1));
    // Local space carries the particles along with the missile, so the flame stays short; in world
    // space they would be left behind as a trail.
    flame.main.simulationSpace = engine::SimulationSpace::Local;
    flame.main.maxParticles = 40;
    flame.emission.rateOverTime = 60;
    flame.shape.shapeType = engine::ParticleShapeType::Cone;
    flame.shape.angle = 10;
    flame.shape.radius = 0.1f;
    flame.colorOverLifetime.enabled = true;
    flame.colorOverLifetime.end = engine::Vec4(1, 0.3f, 0.05f, 0);
    // The cone opens along the emitter's forward: point it out of the tail.
    tail.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));
    behaviour.vfxThruster = &flame;
  }
}
}  // namespace

void AddProjectilePools(GamePool& pool, bool visuals) {
  // `visuals` is captured by value because the pool keeps the function after this call has
  // returned.
  pool.projectiles.emplace_back(ProjectileName::Laser, engine::Template{"Laser", [visuals](engine::GameObject& root) {
                                                                          BuildLaserBullet(root, visuals);
                                                                        }});
  pool.projectiles.emplace_back(
      ProjectileName::Missile_Standard,
      engine::Template{"Missile_Standard", [visuals](engine::GameObject& root) { BuildMissile(root, visuals); }});
}

}  // namespace Korvel
