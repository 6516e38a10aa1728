/*
 * Builds two demo scenes in code: a grid of the generated models with effects around it, and a
 * crowd of 500 drifting rocks and bullets. The builders share the same helpers: Lit and Glowing
 * make materials, Show places a mesh with one, and DemoMotion or DemoOrbit is then added to
 * whatever should move. Meshes and materials are passed as shared pointers, so many objects draw
 * from a few of each.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Turns and drifts its object at a steady rate; wraps it round inside a box when asked.
class DemoMotion : public Component {
 public:
  Vec3 spinAxis{0, 1, 0};
  float spinDegrees = 20;
  Vec3 velocity{0};
  float wrapHalfWidth = 0, wrapHalfDepth = 0;  // 0: no wrapping

  void Update() override {
    const float dt = GameTime().deltaTime;
    transform().Rotate(spinAxis, spinDegrees * dt, true);
    if (velocity == Vec3(0)) return;
    Vec3 p = transform().position() + velocity * dt;
    // Shifting by the full depth keeps the overshoot: with a half depth of 17, z = 17.2 becomes
    // -16.8. There is one shift a frame, so a step must stay shorter than the box.
    if (wrapHalfDepth > 0 && p.z < -wrapHalfDepth) p.z += 2 * wrapHalfDepth;
    if (wrapHalfDepth > 0 && p.z > wrapHalfDepth) p.z -= 2 * wrapHalfDepth;
    if (wrapHalfWidth > 0 && p.x < -wrapHalfWidth) p.x += 2 * wrapHalfWidth;
    if (wrapHalfWidth > 0 && p.x > wrapHalfWidth) p.x -= 2 * wrapHalfWidth;
    transform().SetPosition(p);
  }
};

// Flies round a centre on the play plane, nose first (for the trail).
class DemoOrbit : public Component {
 public:
  Vec3 centre{0};
  float radius = 1.5f;
  float degreesPerSecond = 120;
  float angle = 0;

  // The position is computed afresh from the angle, so wherever the object was placed before is
  // overwritten. At angle 0 it sits on the +x side facing +z; at 90 it sits on the +z side facing
  // -x. That is nose first for a positive degreesPerSecond; a negative one would fly it backwards.
  void Update() override {
    angle += degreesPerSecond * GameTime().deltaTime;
    const float a = angle * math::kDeg2Rad;
    transform().SetPosition(centre + Vec3(std::cos(a), 0, std::sin(a)) * radius);
    // Heading along the circle: a positive turn about y takes +z towards +x.
    transform().SetRotation(math::Euler(0, -angle, 0));
  }
};

MaterialPtr Lit(const Vec4& color, TexturePtr texture = nullptr) {
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(color);
  m->SetTexture(std::move(texture));
  return m;
}

// The emission alpha is fixed at 1, so transparency comes from the base colour alone. The same
// properties are set whichever shader is named.
MaterialPtr Glowing(const Vec4& color, const Vec3& emission, float glow, const char* shader = "Lit") {
  auto m = std::make_shared<Material>(shader);
  m->SetColor(color);
  m->SetColor("_EmissionColor", Vec4(emission, 1));
  m->SetFloat("_GlowIntensity", glow);
  return m;
}

GameObject& Show(Scene& scene, const std::string& name, MeshPtr mesh, MaterialPtr material, const Vec3& at,
                 float scale = 1) {
  GameObject& go = scene.CreateGameObject(name);
  go.transform().SetPosition(at);
  go.transform().SetLocalScale(Vec3(scale));
  go.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
  // Assigned as shared, so showing hundreds of objects makes no material copies. Tinting one of
  // them later through its renderer would split off a copy for that object only.
  go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
  return go;
}

void AddLight(Scene& scene) {
  GameObject& sun = scene.CreateGameObject("Sun");
  sun.transform().SetRotation(math::Euler(55, -35, 0));
  sun.AddComponent<Light>().intensity = 1.1f;
}

// The settings may follow AddComponent because the emitter reads them at each birth and reads a
// constant rate live. Lifetimes average 0.9 seconds, so a rate of 60 keeps about 54 sparks alive,
// far below the default maximum of 1000.
ParticleSystem& AddSparks(Scene& scene, const Vec3& at, const Vec4& color, float rate) {
  GameObject& go = scene.CreateGameObject("Sparks");
  go.transform().SetPosition(at);
  go.transform().SetRotation(math::Euler(-90, 0, 0));  // cone opens upwards
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.main.startLifetime = FloatRange(0.6f, 1.2f);
  ps.main.startSpeed = FloatRange(1.5f, 3.5f);
  ps.main.startSize = FloatRange(0.25f, 0.55f);
  ps.main.startColor = ColorRange(color, Vec4(1, 1, 0.8f, 1));
  ps.main.simulationSpace = SimulationSpace::World;
  ps.main.gravityModifier = 0.1f;
  ps.emission.rateOverTime = rate;
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.radius = 0.2f;
  ps.shape.angle = 35;
  ps.colorOverLifetime.enabled = true;
  // Alpha falls to 0 over the life, so sparks fade out instead of vanishing when they die.
  ps.colorOverLifetime.end = Vec4(1, 0.4f, 0.2f, 0);
  return ps;
}

void AddPanel(Scene& scene, const std::string& title, const std::string& body) {
  GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::Canvas>();
  GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
  auto& pr = panel.AddComponent<ui::RectTransform>();
  // Both anchors and the pivot are at the top centre, so the panel hangs 60 units below the top
  // edge and keeps its 900 by 250 size whatever the canvas measures.
  pr.SetAnchors({0.5f, 1}, {0.5f, 1});
  pr.SetPivot({0.5f, 1});
  pr.SetAnchoredPosition({0, -60});
  pr.SetSizeDelta({900, 250});
  auto& image = panel.AddComponent<ui::Image>();
  image.SetSprite("Panel");
  image.SetType(ui::Image::Type::Sliced);
  image.SetColor({0.08f, 0.16f, 0.3f, 0.85f});
  GameObject& text = scene.CreateGameObject("Text", &panel.transform());
  auto& tr = text.AddComponent<ui::RectTransform>();
  tr.SetAnchors({0, 0}, {1, 1});
  // With the anchors stretched to the panel's corners, the size is relative to the panel: 900 - 80
  // by 250 - 50 leaves 820 by 200 for the text.
  tr.SetSizeDelta({-80, -50});
  auto& t = text.AddComponent<ui::Text>();
  t.SetText(title + "\n" + body);
  t.SetFontSize(56);
  t.SetAlignment(ui::TextAnchor::MiddleCenter);
  t.SetColor({0.85f, 0.95f, 1, 1});
}

void BuildShowcase(Scene& scene) {
  GameObject& cam = scene.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 19, -14});
  // Pitched down 52 degrees from a height of 19, the view axis meets y = 0 near z = 0.8, within
  // the rows of models.
  cam.transform().SetRotation(math::Euler(52, 0, 0));
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 50;
  AddLight(scene);

  using namespace meshgen;
  TexturePtr rock = RockTexture(), panel = PanelTexture();
  const Vec4 white(1);
  // White leaves the rock's vertex colours and texture unchanged. The debris uses this material
  // too, so it matches the whole asteroids.
  auto rockMat = Lit(white, rock);
  auto hull = Lit(white, panel);
  auto crystalMat = Glowing({0.6f, 0.9f, 1, 1}, {0.1f, 0.35f, 0.5f}, 0.5f);
  auto planetMat = Glowing({0.35f, 0.5f, 0.9f, 1}, {0.02f, 0.05f, 0.12f}, 0);
  auto holoMat = Glowing({0.3f, 0.9f, 1, 0.8f}, {0.05f, 0.25f, 0.35f}, 0.5f, "Hologram");
  holoMat->SetBlendMode(BlendMode::Additive);
  holoMat->SetFloat("_GlitchIntensity", 0.4f);
  auto bulletMat = Glowing({1, 0.6f, 0.2f, 1}, {1, 0.5f, 0.1f}, 1.5f, "Unlit");
  bulletMat->SetBlendMode(BlendMode::Additive);

  struct Item {
    const char* name;
    MeshPtr mesh;
    MaterialPtr material;
    float scale;
  };
  // The order here decides each model's place in the grid, and the laser beam's ends below are
  // fixed numbers that rely on it. The scales bring sizes closer together: asteroid radii of 0.5,
  // 1 and 1.8 become 0.7, 1 and 1.35 before noise.
  const Item items[] = {
      {"AsteroidSmall", Asteroid(AsteroidSize::Small, 1), rockMat, 1.4f},
      {"AsteroidMedium", Asteroid(AsteroidSize::Medium, 2), rockMat, 1},
      {"AsteroidLarge", Asteroid(AsteroidSize::Large, 3), rockMat, 0.75f},
      {"Crystal", Crystal(4), crystalMat, 1.2f},
      {"ProbeA", Probe(0), hull, 1.1f},
      {"ProbeB", Probe(1), hull, 1.2f},
      {"Ship", Ship(), hull, 0.75f},
      {"LaserTurret", LaserTurret(), hull, 1.4f},
      {"MissileTurretA", MissileTurret(0), hull, 1.4f},
      {"MissileTurretB", MissileTurret(1), hull, 1.3f},
      {"Hangar", Hangar(), hull, 0.8f},
      {"MenuPlatform", MenuPlatform(), hull, 0.4f},
      {"Planet", Planet(), planetMat, 1.0f},
      {"Hologram", Probe(1), holoMat, 1.2f},
      {"Missile", Missile(), hull, 2.5f},
  };
  const int columns = 3;
  for (int i = 0; i < int(std::size(items)); ++i) {
    const Item& it = items[i];
    // Column and row come from integer arithmetic before the conversion to float. Item 7, the
    // laser turret, gets column 7 % 3 - 1 = 0 and row 7 / 3 = 2, so it stands at x = 0, z = 10 -
    // 7.2 = 2.8.
    Vec3 at(float(i % columns - 1) * 4.2f, 0, 10.0f - float(i / columns) * 3.6f);
    GameObject& go = Show(scene, it.name, it.mesh, it.material, at, it.scale);
    go.transform().SetRotation(math::Euler(-20, float(i) * 40, 0));
    auto& motion = go.AddComponent<DemoMotion>();
    motion.spinDegrees = 25 + float(i % 4) * 6;
  }
  // A large asteroid's pieces drifting apart from where the rock was.
  const Vec3 broken(-4.4f, 0, -8.0f);
  // Size and seed match AsteroidLarge above, so these are the pieces of that same rock. Offset and
  // mesh are both scaled by 0.6, which makes the pieces fit together at the start; changing only
  // one would open gaps or overlaps.
  for (const DebrisPiece& piece : AsteroidDebris(AsteroidSize::Large, 3)) {
    GameObject& go = Show(scene, "Debris", piece.mesh, rockMat, broken + piece.offset * 0.6f, 0.6f);
    auto& motion = go.AddComponent<DemoMotion>();
    // The small added vector gives a usable axis even to a piece whose offset is zero, which could
    // not be normalized.
    motion.spinAxis = math::Normalized(piece.offset + Vec3(0.1f, 0.2f, 0));
    motion.spinDegrees = 40;
    // Speed grows with the offset, so the rock spreads evenly: 0.12 / 0.6 is a fifth of the
    // starting distance each second, doubling the spacing after five seconds.
    motion.velocity = piece.offset * 0.12f;
  }
  // Bullets in flight up the screen.
  for (int i = 0; i < 4; ++i)
    Show(scene, "Bullet", Bullet(), bulletMat, Vec3(-0.6f + float(i % 2) * 1.2f, 0.5f, -6.0f - float(i / 2) * 1.6f), 2);
  AddSparks(scene, Vec3(4.2f, 0, -7.5f), Vec4(1, 0.6f, 0.15f, 1), 60);
  // A missile circling the sparks with its exhaust trail.
  GameObject& flying = Show(scene, "MissileInFlight", Missile(), hull, Vec3(0), 1.6f);
  auto& orbit = flying.AddComponent<DemoOrbit>();
  orbit.centre = Vec3(3.8f, 0.8f, -6.8f);
  orbit.radius = 1.3f;
  auto& trail = flying.AddComponent<TrailRenderer>();
  // At 120 degrees a second, 0.8 seconds of trail covers 96 degrees of the circle, about 2.2 units
  // at this radius.
  trail.time = 0.8f;
  trail.startWidth = 0.45f;
  trail.endWidth = 0;
  trail.startColor = Vec4(1, 0.8f, 0.4f, 1);
  trail.endColor = Vec4(1, 0.3f, 0.1f, 0);

  // The laser beam from the turret to the small asteroid.
  GameObject& beam = scene.CreateGameObject("LaserBeam");
  auto& line = beam.AddComponent<LineRenderer>();
  // These points are set by hand near grid items 7 and 0, at (0, 0, 2.8) and (-4.2, 0, 10). Move
  // them if the grid spacing or the item order changes.
  line.SetPositions({Vec3(0, 1.0f, 4.0f), Vec3(-4.2f, 0.3f, 10.0f)});
  line.startWidth = 0.25f;
  line.endWidth = 0.12f;
  line.startColor = Vec4(0.3f, 0.9f, 1, 1);
  line.endColor = Vec4(0.6f, 1, 1, 0.8f);

  AddPanel(scene, "KORVEL", "generated meshes, effects and text");
}

// The whole crowd draws from six rock meshes, one bullet mesh and two materials, so the object
// count grows without more geometry. Wrapping keeps all 500 in the box, which holds the load
// steady however long the scene runs.
void BuildCrowd(Scene& scene) {
  GameObject& cam = scene.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 40, 0});
  cam.transform().SetRotation(math::Euler(90, 0, 0));
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 16;
  AddLight(scene);

  using namespace meshgen;
  auto rockMat = Lit(Vec4(1), RockTexture());
  auto bulletMat = Glowing({1, 0.6f, 0.2f, 1}, {1, 0.5f, 0.1f}, 1.5f, "Unlit");
  bulletMat->SetBlendMode(BlendMode::Additive);
  const MeshPtr rocks[] = {Asteroid(AsteroidSize::Small, 11),  Asteroid(AsteroidSize::Small, 12),
                           Asteroid(AsteroidSize::Medium, 13), Asteroid(AsteroidSize::Medium, 14),
                           Asteroid(AsteroidSize::Large, 15),  Asteroid(AsteroidSize::Large, 16)};
  const MeshPtr bullet = Bullet();
  const float halfWidth = 10, halfDepth = 17;
  // Placement draws from the engine's generator in sequence, so an extra draw anywhere in these
  // loops changes everything placed after it.
  Random& rng = Engine::Current().random();
  for (int i = 0; i < 300; ++i) {
    // Rock centres lie between y = -2 and 0, while bullets and ship are at y = 1, nearer the
    // overhead camera.
    Vec3 at(rng.Range(-halfWidth, halfWidth), rng.Range(-2.0f, 0.0f), rng.Range(-halfDepth, halfDepth));
    GameObject& go = Show(scene, "Asteroid", rocks[i % 6], rockMat, at, 0.6f);
    auto& m = go.AddComponent<DemoMotion>();
    // The nudge along y keeps the axis from being zero if the random point falls on the origin.
    m.spinAxis = math::Normalized(rng.InsideUnitSphere() + Vec3(0, 0.01f, 0));
    m.spinDegrees = rng.Range(20.0f, 90.0f);
    // The minus sign sends every rock towards -z, against the bullets. At 1 to 3 units a second,
    // the 34-unit depth takes roughly 11 to 34 seconds.
    m.velocity = Vec3(rng.Range(-0.5f, 0.5f), 0, -rng.Range(1.0f, 3.0f));
    m.wrapHalfWidth = halfWidth;
    m.wrapHalfDepth = halfDepth;
  }
  for (int i = 0; i < 200; ++i) {
    Vec3 at(rng.Range(-halfWidth, halfWidth), 1, rng.Range(-halfDepth, halfDepth));
    GameObject& go = Show(scene, "Bullet", bullet, bulletMat, at, 1.5f);
    auto& m = go.AddComponent<DemoMotion>();
    // Replaces the default of 20 degrees a second, which would turn the bullet away from its line
    // of flight.
    m.spinDegrees = 0;
    m.velocity = Vec3(0, 0, 14);
    m.wrapHalfWidth = halfWidth;
    m.wrapHalfDepth = halfDepth;
  }
  Show(scene, "Ship", Ship(), Lit(Vec4(1), PanelTexture()), Vec3(0, 1, -12), 1.2f);
  for (int i = 0; i < 5; ++i)
    AddSparks(scene, Vec3(-8.0f + float(i) * 4.0f, 1, float(i % 2) * 6.0f - 3.0f), Vec4(1, 0.5f, 0.2f, 1), 80);
}

}  // namespace

// The scenes are known to the engine by these names, so code that asks for one must use the same
// string.
void RegisterRenderDemoScenes(Engine& engine) {
  engine.RegisterScene("RenderShowcase", BuildShowcase);
  engine.RegisterScene("RenderCrowd", BuildCrowd);
}

}  // namespace engine
