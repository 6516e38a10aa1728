#include "scenes/ProjectileTemplates.h"

#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshGen.h"
#include "mission/BulletCollision.h"
#include "mission/BulletMover.h"
#include "mission/LaserBehaviour.h"
#include "mission/LaserCollision.h"
#include "scenes/SceneLook.h"

namespace Korvel {

namespace {
void BuildLaserBullet(engine::GameObject& root, bool visuals) {
  root.SetName("Laser");
  root.SetTag(TagReferences::Bullet());
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  body.drag = 0;
  body.angularDrag = 0;
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = engine::Vec3(0.5f, 0.5f, 1.6f);
  auto& mover = root.AddComponent<BulletMover>();
  mover.rb = &body;
  auto& collision = root.AddComponent<LaserCollision>();
  collision.explosionVFXName = VFXName::LaserImpact;
  collision.disableDelay = 5;
  collision.explosionClipName = "laser_impact";

  engine::GameObject& mesh = root.scene().CreateGameObject("Mesh", &root.transform());
  if (visuals) {
    static const engine::MaterialPtr glow = SceneLook::Glow(engine::Vec4(1, 0.55f, 0.2f, 1));
    mesh.transform().SetLocalScale(engine::Vec3(1.6f));
    SceneLook::Show(mesh, engine::meshgen::Bullet(), glow);
  }
  auto& sizing = root.AddComponent<LaserBehaviour>();
  sizing.laserMeshTransform = &mesh.transform();
  sizing.box = &box;
}
// The missile as a plain bullet: moved by its mover and ended by the shared bullet contacts. Its
// own contact and explosion (and the turrets that load it) come with the missile turrets.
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
  auto& collision = root.AddComponent<BulletCollision>();
  collision.disableDelay = 5;
  collision.explosionClipName = "fire_explosion";
  if (visuals) {
    engine::GameObject& mesh = root.scene().CreateGameObject("Mesh", &root.transform());
    mesh.transform().SetLocalScale(engine::Vec3(2.5f));
    SceneLook::Show(mesh, engine::meshgen::Missile(), SceneLook::Hull());
  }
}
}  // namespace

void AddProjectilePools(GamePool& pool, bool visuals) {
  pool.projectiles.emplace_back(ProjectileName::Laser,
                                engine::Template{"Laser", [visuals](engine::GameObject& root) {
                                                   BuildLaserBullet(root, visuals);
                                                 }});
  pool.projectiles.emplace_back(ProjectileName::Missile_Standard,
                                engine::Template{"Missile_Standard", [visuals](engine::GameObject& root) {
                                                   BuildMissile(root, visuals);
                                                 }});
}

}  // namespace Korvel
