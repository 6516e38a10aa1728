/*
 * Builds the 3D set behind the menu as one object tree and hands back pointers to the parts other
 * code works with. The camera rig and touch area come first and are linked, then the light, the
 * ship and the turret on its mount, then the environment controller, which needs the turret's
 * engine ring. Bay, flames, dust, drifting rocks, star layers and hologram follow only when
 * visuals are on. The tree stays inactive throughout, so the builders may add components and fill
 * their fields in separate steps; activation comes last.
 */
#include "scenes/MenuStage.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menuscene/EnvironmentController.h"
#include "menuscene/GlitchControl.h"
#include "menuscene/LayerScroller.h"
#include "menuscene/MenuCamera.h"
#include "menuscene/MenuCameraLens.h"
#include "obstacles/MovingObject.h"
#include "obstacles/ParticleAutoPlay.h"
#include "obstacles/VFX_Manager.h"
#include "obstacles/VFX_Thruster.h"
#include "scenes/MenuStageLook.h"
#include "scenes/SceneLook.h"
#include "scenes/ShipAssembly.h"
#include "ui/toolkit/UI_PointerStatus.h"

namespace Korvel {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;
namespace look = MenuStageLook;

// The view the menu opens on: from in front of the ship and to its right, a little above it.
constexpr float kStartTilt = 20, kStartHeading = 212, kStartDistance = 10.5f;
// Tied to the ship's hover height, so raising the ship lifts the point the camera turns about by
// the same amount and the framing holds.
constexpr float kPivotHeight = look::kShipHover + 0.2f;

// The position is local to the parent. With the default of zero the child sits exactly on its
// parent, which the touch area, the mesh holders and the dust groups rely on.
GameObject& Child(engine::Scene& scene, const char* name, GameObject& parent, const Vec3& at = Vec3(0)) {
  GameObject& go = scene.CreateGameObject(name, &parent.transform());
  go.transform().SetLocalPosition(at);
  return go;
}

// Returns a renderer in both modes, so callers can keep its address without checking for null.
// Headless, the object gets the material but no mesh.
engine::MeshRenderer& Show(GameObject& go, engine::MeshPtr mesh, engine::MaterialPtr material, bool visuals) {
  if (!visuals) {
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }
  // This call has to leave a MeshRenderer on the object, because the next line dereferences the
  // lookup without a check.
  SceneLook::Show(go, std::move(mesh), std::move(material));
  return *go.GetComponent<engine::MeshRenderer>();
}

// The camera rig: the pivot the view turns about, the holder at the viewing distance, the camera.
MenuCamera& BuildRig(engine::Scene& scene, GameObject& root) {
  // Turning and distance live on separate objects: the origin holds the angles, CamPos the offset
  // along its own z. With tilt 20, heading 212 and distance 10.5, the camera opens about 3.6 above
  // the pivot, 5.2 along x and 8.4 along z, looking back at the pivot.
  GameObject& origin = Child(scene, "Camera Origin", root, {0, kPivotHeight, 0});
  origin.transform().SetLocalEulerAngles({kStartTilt, kStartHeading, 0});
  GameObject& camPos = Child(scene, "CamPos", origin, {0, 0, -kStartDistance});
  GameObject& cameraObject = Child(scene, "Main Camera", camPos);
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  auto& lens = cameraObject.AddComponent<MenuCameraLens>();
  lens.lensCamera = &camera;
  // Worked out here from the current aspect, so the camera already has a fitting field of view
  // when the set is switched on.
  camera.fieldOfView = lens.FieldOfViewFor(camera.aspect());
  camera.nearClipPlane = 0.3f;
  // The far plane must reach past the planet, whose centre lies about 539 units from the set's
  // origin.
  camera.farClipPlane = 800;
  auto& control = cameraObject.AddComponent<MenuCamera>();
  control.origin = &origin.transform();
  control.camPos = &camPos.transform();
  return control;
}

// Built in headless runs too, since the camera control reads its pointer state from here. The
// canvas order is what puts it beneath the menu's screens.
UI_PointerStatus& BuildTouchArea(engine::Scene& scene, GameObject& root) {
  GameObject& canvas = Child(scene, "Stage Canvas", root);
  canvas.AddComponent<engine::ui::RectTransform>();
  canvas.AddComponent<engine::ui::Canvas>().sortOrder = kMenuStageCanvasOrder;
  GameObject& area = Child(scene, "Touch Area", canvas);
  auto& rect = area.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners the size is counted relative to the parent, so zero means
  // exactly as large as the canvas, at whatever resolution.
  rect.SetSizeDelta({0, 0});
  // Clear: it only takes the touches that no screen above it took.
  area.AddComponent<engine::ui::Image>().SetColor(Vec4(0));
  return area.AddComponent<UI_PointerStatus>();
}

// The hangar turret on the ship's cannon mount, in its paintable parts and the engine ring.
void BuildTurret(engine::Scene& scene, engine::Transform& mount, bool visuals, MenuStage& stage) {
  // Parented to the mount rather than the stage root, so it follows the ship. Each part keeps its
  // own renderer in the stage, which lets paint be changed part by part; the engine ring has a
  // glow material instead of paint.
  GameObject& turret = scene.CreateGameObject("Hangar Turret", &mount);
  turret.transform().SetLocalScale(Vec3(1.1f));
  stage.turret = &turret;
  auto part = [&](const char* name, look::TurretPart which, engine::MaterialPtr material) {
    return &Show(Child(scene, name, turret), look::Turret(which), std::move(material), visuals);
  };
  stage.baseMesh = part("Base", look::TurretPart::Base, look::TurretPaint());
  stage.turretEngine = part("Engine", look::TurretPart::Engine, look::TurretEngineGlow());
  stage.pivotMesh = part("Pivot", look::TurretPart::Pivot, look::TurretPaint());
  stage.protectionMesh = part("Protection", look::TurretPart::Protection, look::TurretPaint());
  stage.cannonMesh = part("Cannon", look::TurretPart::Cannon, look::TurretPaint());
}

// The given speed, size and lifetime are upper ends; particles vary downwards from them, so a size
// of 0.42 gives 0.336 to 0.42. Playing on awake is off, so a flame burns only once something
// starts it.
engine::ParticleSystem& Flame(GameObject& go, float rate, float size, float speed, float lifetime, const Vec4& color,
                              const Vec4& fadeTo) {
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.duration = 1;
  ps.main.startLifetime = engine::FloatRange(lifetime * 0.7f, lifetime);
  ps.main.startSpeed = engine::FloatRange(speed * 0.75f, speed);
  ps.main.startSize = engine::FloatRange(size * 0.8f, size);
  ps.main.startColor = engine::ColorRange(color);
  // Room to spare for both uses: 70 a second living at most 0.28 s is about 20 alive at once, and
  // the glow needs about 6.
  ps.main.maxParticles = 60;
  ps.emission.rateOverTime = rate;
  ps.shape.shapeType = engine::ParticleShapeType::Cone;
  ps.shape.angle = 5;
  ps.shape.radius = 0.1f;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = fadeTo;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.size = engine::KeyedCurve::Linear(0, 1, 1, 0.35f);
  return ps;
}

// The ship's engines burn while it waits on the pad: a soft glow between the nozzles and a
// flame from each, lit by the thruster whenever the ship is on show.
void BuildThruster(engine::Scene& scene, GameObject& ship) {
  GameObject& holder = Child(scene, "Thruster", ship, {0, -0.05f, -1.66f});
  holder.transform().SetLocalRotation(math::Euler(0, 180, 0));  // the cones open backwards
  engine::ParticleSystem& glow =
      Flame(holder, 14, 1.3f, 0.6f, 0.45f, {0.25f, 0.55f, 1.0f, 0.3f}, {0.2f, 0.4f, 1.0f, 0});
  for (float side : {-0.45f, 0.45f})
    Flame(Child(scene, "Flame", holder, {side, 0, 0}), 70, 0.42f, 4, 0.28f, {0.65f, 0.92f, 1.0f, 0.95f},
          {0.15f, 0.3f, 1.0f, 0});
  // Only the glow is handed over. The two nozzle flames hang beneath it in the hierarchy and do
  // not start by themselves either.
  holder.AddComponent<VFX_Thruster>().particle = &glow;
}

// Motes in the bay's light, a moment after the set appears.
void BuildBayDust(engine::Scene& scene, GameObject& root) {
  GameObject& go = Child(scene, "Bay Dust", root, {0, 4, -2});
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.startLifetime = engine::FloatRange(6, 9);
  ps.main.startSpeed = engine::FloatRange(0.05f, 0.2f);
  ps.main.startSize = engine::FloatRange(0.06f, 0.13f);
  ps.main.startColor = engine::ColorRange(Vec4(1, 0.85f, 0.6f, 0.55f), Vec4(0.6f, 0.85f, 1, 0.55f));
  // In world space, motes already released stay where they are even if the emitter moves.
  ps.main.simulationSpace = engine::SimulationSpace::World;
  // Matches the emission: 10 a second living up to 9 s makes at most about 90 alive, so raising
  // the rate or the lifetime calls for a higher cap.
  ps.main.maxParticles = 90;
  ps.emission.rateOverTime = 10;
  ps.shape.shapeType = engine::ParticleShapeType::Sphere;
  ps.shape.radius = 8;
  ps.noise.enabled = true;
  ps.noise.strength = 0.25f;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = Vec4(1, 1, 1, 0);
  auto& autoPlay = go.AddComponent<ParticleAutoPlay>();
  autoPlay.ps = &ps;
  autoPlay.delay = 1;
}

// Rocks and crystals drifting past the bay, each put back at the drift's start now and then.
struct Drifter {
  Vec3 at;
  // Also the index into the mesh array in BuildScenery, so the two must keep the same order.
  int kind;  // 0 medium rock, 1 large rock, 2 crystal
  float scale, speed;
  // Passed on as the rotation movement, and tripled for the starting tilt, so rocks that share a
  // mesh do not start out in the same pose.
  Vec3 spin;
};

constexpr float kDriftStart = 75;  // depth where the scenery starts drifting (towards -z)

void BuildScenery(engine::Scene& scene, GameObject& root, Menu::EnvironmentController& environment) {
  const std::array<engine::MeshPtr, 3> meshes = {engine::meshgen::Asteroid(engine::AsteroidSize::Medium, 21),
                                                 engine::meshgen::Asteroid(engine::AsteroidSize::Large, 22),
                                                 engine::meshgen::Crystal(23)};
  auto rock = std::make_shared<engine::Material>("Lit");
  rock->SetTexture(engine::meshgen::RockTexture());
  auto crystal = std::make_shared<engine::Material>("Lit");
  crystal->SetColor({0.6f, 0.9f, 1, 1});
  crystal->SetColor("_EmissionColor", {0.1f, 0.35f, 0.5f, 1});
  crystal->SetFloat("_GlowIntensity", 0.6f);
  const Drifter drifters[] = {
      {{-21, 3, 10}, 1, 1.5f, 1.5f, {12, 20, 0}},   {{17, -5, -18}, 0, 1.4f, 1.2f, {-25, 10, 8}},
      {{30, 9, 28}, 1, 2.3f, 1.0f, {6, -9, 4}},     {{-34, -9, -26}, 1, 2.6f, 0.9f, {-5, 7, 0}},
      {{15, 11, 44}, 0, 1.2f, 1.6f, {20, 0, 15}},   {{-17, -12, 32}, 0, 1.9f, 1.3f, {0, 14, -10}},
      {{42, -3, -46}, 1, 3.0f, 0.8f, {4, 5, 0}},    {{22, 3, 2}, 2, 1.3f, 1.1f, {0, 30, 0}},
      {{-27, 7, -12}, 2, 1.1f, 1.4f, {10, -24, 0}}, {{-13, -8, -42}, 2, 1.0f, 1.2f, {0, 18, 12}},
  };
  for (const Drifter& d : drifters) {
    GameObject& go = Child(scene, d.kind == 2 ? "Crystal" : "Asteroid", root, d.at);
    GameObject& mesh = Child(scene, "Mesh", go);
    // Scale and tilt go on the mesh child, leaving the moving parent with its own plain transform.
    mesh.transform().SetLocalScale(Vec3(d.scale));
    mesh.transform().SetLocalEulerAngles(d.spin * 3.0f);
    SceneLook::Show(mesh, meshes[size_t(d.kind)], d.kind == 2 ? crystal : rock);
    auto& moving = go.AddComponent<MovingObject>();
    moving.speed = d.speed;
    moving.rotate = true;
    moving.rotationMovement = d.spin;
    // Back to the start once it has drifted past the bay's far side, then about every lap.
    moving.firstDuration = (d.at.z + kDriftStart) / d.speed;
    // A lap is 150 units deep, and the wait is 10 s shorter. The first rock, at z 10 with speed
    // 1.5, takes 85 / 1.5 = 56.7 s to reach -75, then waits 150 / 1.5 - 10 = 90 s, covering 135
    // units. Speeds must stay below 15 or this wait drops to zero or less.
    moving.loopDuration = 2 * kDriftStart / d.speed - 10;
    // The shared start point and direction sit on the controller, while speed and timing stay with
    // each object.
    environment.movingObjects.emplace_back(&moving);
  }
  GameObject& planet = Child(scene, "Planet", root, {-420, 70, -330});
  planet.transform().SetLocalScale(Vec3(75));
  planet.transform().SetLocalEulerAngles({18, 0, -12});
  auto planetLook = std::make_shared<engine::Material>("Lit");
  planetLook->SetColor({0.5f, 0.42f, 0.78f, 1});
  planetLook->SetColor("_EmissionColor", {0.03f, 0.02f, 0.08f, 1});
  SceneLook::Show(planet, engine::meshgen::Planet(), planetLook);
}

// Two depths of star dust streaming past under the bay, each plane handed on from the end
// depth to the start one; the nearer one runs faster.
void BuildLayers(engine::Scene& scene, GameObject& root) {
  constexpr float kTile = 80;
  GameObject& start = Child(scene, "Layers Start", root, {0, 0, 1.5f * kTile});
  // Start and end lie 240 apart, exactly three tiles, which matches the three layers below. A
  // plane at -120 moved to 120 lands one tile beyond the neighbour at 40, so no gap opens.
  // Changing the layer count means changing these points too.
  GameObject& end = Child(scene, "Layers End", root, {0, 0, -1.5f * kTile});
  struct Depth {
    float y, speed;
    Vec4 color;
  };
  const engine::MeshPtr plane = look::DustPlane(kTile);
  for (const Depth& depth : {Depth{-9, 2.0f, {0.5f, 0.75f, 1, 0.6f}}, Depth{-20, 0.9f, {0.85f, 0.85f, 1, 0.5f}}}) {
    GameObject& go = Child(scene, "Dust Layers", root);
    auto& scroller = go.AddComponent<LayerScroller>();
    scroller.speed = depth.speed;
    scroller.startPoint = &start.transform();
    scroller.endPoint = &end.transform();
    const engine::MaterialPtr material = look::Dust(depth.color);
    for (int i = 0; i < 3; ++i) {
      // Centres at -80, 0 and 80, so the planes meet edge to edge and cover -120 to 120 from the
      // outset.
      GameObject& layer = Child(scene, "Dust Layer", go, {0, depth.y, (float(i) - 1) * kTile});
      SceneLook::Show(layer, plane, material);
      scroller.layers.emplace_back(&layer.transform());
    }
  }
}

// Reuses the planet mesh with a hologram material, tilted and set apart from the beam, which stays
// at the root's origin.
void BuildHologram(engine::Scene& scene, GameObject& root) {
  GameObject& beam = Child(scene, "Hologram Beam", root);
  SceneLook::Show(beam, look::HologramBeam(), look::HologramBeamGlow());
  GameObject& hologram = Child(scene, "Hologram", root, look::HologramAt());
  hologram.transform().SetLocalScale(Vec3(1.05f));
  hologram.transform().SetLocalEulerAngles({-20, 0, 15});
  SceneLook::Show(hologram, engine::meshgen::Planet(), look::Hologram());
  hologram.AddComponent<GlitchControl>();
}

}  // namespace

// The scene owns everything built here; the returned struct holds plain pointers, good only while
// those objects live. Without visuals it is still filled in full, turret renderers included.
MenuStage BuildMenuStage(engine::Scene& scene, const MenuStageSettings& settings) {
  const bool visuals = settings.visuals;
  MenuStage stage;
  // Built switched off and switched on at the end, so every component wakes with its fields set.
  GameObject& root = scene.CreateGameObject("Menu Stage");
  root.SetActive(false);

  MenuCamera& camera = BuildRig(scene, root);
  UI_PointerStatus& touchArea = BuildTouchArea(scene, root);
  camera.pointerStatus = &touchArea;
  stage.menuCamera = &camera;
  stage.touchArea = &touchArea;
  Child(scene, "VFX Manager", root).AddComponent<VFX_Manager>();

  GameObject& sun = Child(scene, "Sun", root);
  sun.transform().SetRotation(math::Euler(38, 120, 0));
  auto& light = sun.AddComponent<engine::Light>();
  light.color = {1, 0.93f, 0.85f};
  light.intensity = 1.15f;

  const DisplayShip ship = BuildDisplayShip(scene, visuals);
  // False keeps the ship's local values instead of its world placement, and the hover height is
  // then set relative to the stage.
  ship.root->transform().SetParent(&root.transform(), false);
  ship.root->transform().SetLocalPosition({0, look::kShipHover, 0});
  BuildTurret(scene, *ship.cannonMount, visuals, stage);

  auto& environment = Child(scene, "Environment", root).AddComponent<Menu::EnvironmentController>();
  // Needs BuildTurret to have run, since that is what fills this pointer.
  environment.turretEngineMesh = stage.turretEngine;
  environment.movingObjectsStartPos = &Child(scene, "Drift Start", root, {0, 0, kDriftStart}).transform();
  // Must agree with the depth and the -z travel that BuildScenery assumes when it works out the
  // drift times.
  environment.movingObjectsDirection = Vec3(0, 0, -1);

  if (visuals) {
    GameObject& bay = Child(scene, "Bay", root);
    SceneLook::Show(bay, look::Bay(), SceneLook::Hull());
    SceneLook::Show(Child(scene, "Bay Lamps", bay), look::BayLamps(), look::Lamps());
    BuildThruster(scene, *ship.root);
    BuildBayDust(scene, root);
    BuildScenery(scene, root, environment);
    BuildLayers(scene, root);
    BuildHologram(scene, root);
  }
  // Has to stay after the last builder: BuildScenery is still adding to the controller's list of
  // moving objects until then.
  root.SetActive(true);
  return stage;
}

}  // namespace Korvel
