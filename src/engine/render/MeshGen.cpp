#include "engine/render/MeshGen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/MeshBuilder.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace engine::meshgen {
namespace {

using glm::translate;

// A small deterministic generator: the art must not depend on the engine's seeded stream.
struct Lcg {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1 << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

Vec4 Rgb(float r, float g, float b) { return {r, g, b, 1}; }

Mat4 Place(const Vec3& p, const Quat& q = math::kIdentity, const Vec3& s = Vec3(1)) {
  return glm::translate(Mat4(1), p) * glm::mat4_cast(q) * glm::scale(Mat4(1), s);
}

// ---- icosphere -------------------------------------------------------------------------------

struct IcoSphere {
  std::vector<Vec3> points;
  std::vector<std::array<uint32_t, 3>> faces;
};

IcoSphere MakeIcoSphere(int subdivisions) {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  IcoSphere s;
  for (Vec3 p : {Vec3(-1, t, 0), Vec3(1, t, 0), Vec3(-1, -t, 0), Vec3(1, -t, 0), Vec3(0, -1, t), Vec3(0, 1, t),
                 Vec3(0, -1, -t), Vec3(0, 1, -t), Vec3(t, 0, -1), Vec3(t, 0, 1), Vec3(-t, 0, -1), Vec3(-t, 0, 1)})
    s.points.push_back(glm::normalize(p));
  s.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (int level = 0; level < subdivisions; ++level) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto mid = [&](uint32_t a, uint32_t b) {
      auto key = std::minmax(a, b);
      auto it = midpoints.find(key);
      if (it != midpoints.end()) return it->second;
      s.points.push_back(glm::normalize(s.points[a] + s.points[b]));
      return midpoints[key] = uint32_t(s.points.size() - 1);
    };
    std::vector<std::array<uint32_t, 3>> next;
    for (auto [a, b, c] : s.faces) {
      uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      next.push_back({a, ab, ca});
      next.push_back({b, bc, ab});
      next.push_back({c, ca, bc});
      next.push_back({ab, bc, ca});
    }
    s.faces = std::move(next);
  }
  return s;
}

// The rock's displaced surface, shared by the whole asteroid and its debris.
struct Rock {
  IcoSphere sphere;
  std::vector<Vec4> faceColors;
};

// `subdivisions` 2 gives 320 facets: flat shaded, that reads as a rock at phone size, and a field
// of hundreds stays cheap (each facet has its own three vertices). 1 (80 facets) is the same
// rock's coarse version for when it is only a few dozen pixels across.
Rock MakeRock(AsteroidSize size, uint32_t seed, int subdivisions = 2) {
  Rock rock{MakeIcoSphere(subdivisions), {}};
  const float radius = AsteroidRadius(size);
  const float ox = float(seed % 97) * 1.37f, oy = float(seed % 89) * 2.11f;
  for (Vec3& p : rock.sphere.points) {
    Vec3 q = p * 1.6f + Vec3(ox, oy, 0.5f);
    float n = stb_perlin_fbm_noise3(q.x, q.y, q.z, 2.0f, 0.5f, 4);
    // A squashed, lumpy body with a few crater-like dents.
    Vec3 stretch(1.0f, 0.82f, 0.92f);
    p = p * stretch * radius * (1.0f + 0.28f * n);
  }
  Lcg rng{seed * 2654435761u + 7};
  for (auto [a, b, c] : rock.sphere.faces) {
    Vec3 centre = (rock.sphere.points[a] + rock.sphere.points[b] + rock.sphere.points[c]) / 3.0f;
    float shade = 0.55f + 0.25f * stb_perlin_noise3(centre.x * 2.3f, centre.y * 2.3f, centre.z * 2.3f, 0, 0, 0) +
                  rng.Range(-0.05f, 0.05f);
    rock.faceColors.push_back(Rgb(shade * 1.05f, shade * 0.93f, shade * 0.82f));
  }
  return rock;
}

// ---- materials of the ship family ------------------------------------------------------------

const Vec4 kHull = Rgb(0.78f, 0.80f, 0.84f);
const Vec4 kHullDark = Rgb(0.30f, 0.33f, 0.38f);
const Vec4 kAccent = Rgb(0.95f, 0.55f, 0.12f);
const Vec4 kGlow = Rgb(0.35f, 0.85f, 1.0f);

// Below this many pixels across, a rock draws its coarse version.
constexpr float kRockDetailPixels = 32;

}  // namespace

float AsteroidRadius(AsteroidSize size) {
  switch (size) {
    case AsteroidSize::Small: return 0.5f;
    case AsteroidSize::Medium: return 1.0f;
    case AsteroidSize::Large: return 1.8f;
  }
  return 1;
}

MeshPtr Asteroid(AsteroidSize size, uint32_t seed) {
  static const char* names[] = {"AsteroidSmall", "AsteroidMedium", "AsteroidLarge"};
  auto build = [&](int subdivisions, MeshPtr coarse) {
    Rock rock = MakeRock(size, seed, subdivisions);
    MeshBuilder b;
    b.uvScale = AsteroidRadius(size);
    for (size_t f = 0; f < rock.sphere.faces.size(); ++f) {
      auto [i, j, k] = rock.sphere.faces[f];
      b.Triangle(rock.sphere.points[i], rock.sphere.points[j], rock.sphere.points[k], rock.faceColors[f]);
    }
    // The coarse rock's corners are points of the fine one, displaced alike: it does not jump.
    return coarse ? b.Build(names[int(size)], coarse, kRockDetailPixels)
                  : b.Build(std::string(names[int(size)]) + "Coarse");
  };
  return build(2, build(1, nullptr));
}

std::vector<DebrisPiece> AsteroidDebris(AsteroidSize size, uint32_t seed) {
  Rock rock = MakeRock(size, seed);
  const IcoSphere& s = rock.sphere;
  const int pieces = size == AsteroidSize::Small ? 3 : (size == AsteroidSize::Medium ? 4 : 6);

  // Each face goes to the piece whose direction is nearest its centre (cells on the sphere).
  Lcg rng{seed * 40503u + 11};
  std::vector<Vec3> dirs;
  for (int i = 0; i < pieces; ++i)
    dirs.push_back(glm::normalize(Vec3(rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)) + Vec3(0, 0, 1e-3f)));
  std::vector<int> group(s.faces.size());
  for (size_t f = 0; f < s.faces.size(); ++f) {
    Vec3 c = glm::normalize(s.points[s.faces[f][0]] + s.points[s.faces[f][1]] + s.points[s.faces[f][2]]);
    int best = 0;
    for (int i = 1; i < pieces; ++i)
      if (glm::dot(c, dirs[size_t(i)]) > glm::dot(c, dirs[size_t(best)])) best = i;
    group[f] = best;
  }
  // Which face lies on the other side of each directed edge.
  std::map<std::pair<uint32_t, uint32_t>, size_t> edgeFace;
  for (size_t f = 0; f < s.faces.size(); ++f)
    for (int e = 0; e < 3; ++e) edgeFace[{s.faces[f][size_t(e)], s.faces[f][size_t((e + 1) % 3)]}] = f;

  const Vec4 inner = Rgb(0.36f, 0.31f, 0.27f);
  std::vector<DebrisPiece> out;
  for (int g = 0; g < pieces; ++g) {
    Vec3 centroid(0);
    int count = 0;
    for (size_t f = 0; f < s.faces.size(); ++f)
      if (group[f] == g)
        for (uint32_t v : s.faces[f]) centroid += s.points[v], ++count;
    if (count == 0) continue;
    centroid /= float(count);
    // Inner faces close each piece with a fan towards the rock's centre, which every piece
    // shares, so the cut faces of neighbours meet exactly.
    MeshBuilder b;
    b.uvScale = AsteroidRadius(size);
    b.SetTransform(glm::translate(Mat4(1), -centroid));
    for (size_t f = 0; f < s.faces.size(); ++f) {
      if (group[f] != g) continue;
      auto [i, j, k] = s.faces[f];
      b.Triangle(s.points[i], s.points[j], s.points[k], rock.faceColors[f]);
      for (int e = 0; e < 3; ++e) {
        uint32_t a = s.faces[f][size_t(e)], c = s.faces[f][size_t((e + 1) % 3)];
        auto other = edgeFace.find({c, a});
        if (other != edgeFace.end() && group[other->second] != g) b.Triangle(s.points[c], s.points[a], Vec3(0), inner);
      }
    }
    out.push_back({b.Build("Debris" + std::to_string(g)), centroid});
  }
  return out;
}

MeshPtr Crystal(uint32_t seed) {
  Lcg rng{seed * 977u + 3};
  MeshBuilder b;
  const int spires = 5;
  for (int i = 0; i < spires; ++i) {
    float h = i == 0 ? 1.6f : rng.Range(0.7f, 1.2f);
    float r = i == 0 ? 0.32f : rng.Range(0.16f, 0.26f);
    Quat tilt = i == 0 ? math::kIdentity
                       : math::AngleAxis(float(i) * 72.0f + rng.Range(-15, 15), math::kUp) *
                             math::AngleAxis(rng.Range(25, 45), math::kRight);
    float tint = rng.Range(-0.08f, 0.08f);
    Vec4 body = Rgb(0.55f + tint, 0.85f, 1.0f), tip = Rgb(0.85f, 0.97f, 1.0f);
    b.SetTransform(Place(Vec3(0, -0.6f, 0), tilt));
    b.Cylinder(r * 0.8f, r, h * 0.7f, 6, body, false);
    b.SetTransform(Place(Vec3(0, -0.6f, 0), tilt) * glm::translate(Mat4(1), Vec3(0, h * 0.7f, 0)));
    b.Cylinder(r, 0, h * 0.3f, 6, tip, false);
  }
  return b.Build("Crystal");
}

MeshPtr Probe(int design) {
  MeshBuilder b;
  if (design == 0) {
    b.Sphere(0.45f, 8, 12, Rgb(0.85f, 0.78f, 0.35f));
    b.SetTransform(Place(Vec3(0.95f, 0, 0)));
    b.Box(Vec3(0), Vec3(0.9f, 0.04f, 0.5f), Rgb(0.15f, 0.22f, 0.55f));
    b.SetTransform(Place(Vec3(-0.95f, 0, 0)));
    b.Box(Vec3(0), Vec3(0.9f, 0.04f, 0.5f), Rgb(0.15f, 0.22f, 0.55f));
    b.SetTransform(Mat4(1));
    b.Box(Vec3(0), Vec3(1.1f, 0.06f, 0.06f), kHullDark);
    b.SetTransform(Place(Vec3(0, 0.4f, 0)));
    b.Cylinder(0.03f, 0.03f, 0.5f, 5, kHullDark);
    b.SetTransform(Place(Vec3(0, 0.9f, 0)));
    b.Cylinder(0.12f, 0, 0.12f, 8, kAccent);
  } else {
    b.Cylinder(0.5f, 0, 0.6f, 8, Rgb(0.7f, 0.25f, 0.3f));
    b.SetTransform(Place(Vec3(0), math::AngleAxis(180, math::kRight)));
    b.Cylinder(0.5f, 0, 0.6f, 8, Rgb(0.55f, 0.18f, 0.25f));
    // The ring: a flat band of boxes around the waist.
    for (int i = 0; i < 12; ++i) {
      b.SetTransform(Place(Vec3(0), math::AngleAxis(float(i) * 30.0f, math::kUp)));
      b.Box(Vec3(0, 0, 0.75f), Vec3(0.4f, 0.06f, 0.1f), kHull);
    }
    b.SetTransform(Mat4(1));
    b.Box(Vec3(0), Vec3(0.3f, 0.3f, 0.3f), kGlow);
  }
  return b.Build(design == 0 ? "ProbeA" : "ProbeB");
}

MeshPtr Ship() {
  MeshBuilder b;
  b.uvScale = 0.5f;
  // Hull: a long tapered body along +z with a cockpit ridge.
  b.SetTransform(Place(Vec3(0, 0, -1.2f), math::AngleAxis(90, math::kRight)));
  b.Cylinder(0.55f, 0.2f, 2.6f, 8, kHull);
  b.SetTransform(Place(Vec3(0, 0.3f, 0.3f), math::AngleAxis(90, math::kRight), Vec3(1, 1, 0.6f)));
  b.Cylinder(0.25f, 0.05f, 0.9f, 6, kGlow);
  // Wings swept back, with orange tips.
  for (float side : {-1.0f, 1.0f}) {
    b.SetTransform(Mat4(1));
    Vec3 root0(side * 0.4f, 0, 0.4f), root1(side * 0.4f, 0, -1.1f), tip0(side * 1.9f, 0, -0.9f),
        tip1(side * 1.9f, 0, -1.3f);
    Vec3 up(0, 0.08f, 0);
    b.QuadFacing(root0 + up, root1 + up, tip1 + up, tip0 + up, math::kUp, kHull);
    b.QuadFacing(root0 - up, root1 - up, tip1 - up, tip0 - up, math::kDown, kHullDark);
    b.Box(Vec3(side * 1.9f, 0, -1.1f), Vec3(0.12f, 0.22f, 0.5f), kAccent);
    // Engines.
    b.SetTransform(Place(Vec3(side * 0.45f, -0.05f, -1.6f), math::AngleAxis(90, math::kRight)));
    b.Cylinder(0.2f, 0.24f, 0.8f, 8, kHullDark);
    b.SetTransform(Place(Vec3(side * 0.45f, -0.05f, -1.62f), math::AngleAxis(-90, math::kRight)));
    b.Cylinder(0.17f, 0.0f, 0.05f, 8, kGlow, false);
  }
  return b.Build("Ship");
}

// The laser turret's barrels sit this far either side of its middle.
constexpr float kLaserBarrelOffset = 0.17f;

namespace {
// The builders a turret's shapes go to: its mount (base), the ring it turns on (pivot), the head
// or launcher (protection), the barrels or tubes (cannon) and its glowing emitters (lights). A
// whole-turret mesh passes the same builder for all five. Painted parts are built white: their
// material's colour or texture gives their look (the laser's emitters too, for a glow colour;
// the missile noses keep theirs).
struct TurretBuilders {
  MeshBuilder* base;
  MeshBuilder* pivot;
  MeshBuilder* protection;
  MeshBuilder* cannon;
  MeshBuilder* lights;
  bool painted;  // parts white, for a material to colour
  Vec4 Paint(const Vec4& color) const { return painted ? Vec4(1) : color; }
};

void LaserTurretShapes(const TurretBuilders& t) {
  // Seen from above the turret must read as a gun: a round mount, a domed head with an orange
  // band, and two long barrels ending in glowing emitters.
  t.base->Cylinder(0.55f, 0.48f, 0.22f, 12, t.Paint(kHullDark));
  t.pivot->SetTransform(Place(Vec3(0, 0.22f, 0)));
  t.pivot->Cylinder(0.46f, 0.46f, 0.08f, 12, t.Paint(kAccent));
  t.protection->SetTransform(Place(Vec3(0, 0.3f, 0)));
  t.protection->Cylinder(0.44f, 0.3f, 0.32f, 12, t.Paint(kHull));
  t.protection->SetTransform(Place(Vec3(0, 0.62f, 0)));
  t.protection->Cylinder(0.3f, 0.12f, 0.12f, 12, t.Paint(kHull));
  t.lights->SetTransform(Place(Vec3(0, 0.74f, -0.05f)));
  t.lights->Cylinder(0.1f, 0.1f, 0.04f, 8, t.Paint(kGlow));
  const Vec3 muzzle = LaserTurretMuzzle();
  for (float side : {-kLaserBarrelOffset, kLaserBarrelOffset}) {
    t.cannon->SetTransform(Place(Vec3(side, muzzle.y, 0.15f), math::AngleAxis(90, math::kRight)));
    t.cannon->Cylinder(0.09f, 0.07f, 1.05f, 8, t.Paint(kHullDark));
    t.pivot->SetTransform(Place(Vec3(side, muzzle.y, 0.55f), math::AngleAxis(90, math::kRight)));
    t.pivot->Cylinder(0.1f, 0.1f, 0.12f, 8, t.Paint(kAccent));
    // The glowing emitter ends each barrel at the muzzle's depth.
    t.lights->SetTransform(Place(Vec3(side, muzzle.y, muzzle.z - 0.1f), math::AngleAxis(90, math::kRight)));
    t.lights->Cylinder(0.1f, 0.08f, 0.1f, 8, t.Paint(kGlow));
  }
}

void MissileTurretShapes(const TurretBuilders& t, int design) {
  // A round mount, a launcher box with darker side plates, and missile noses in the tubes.
  const Vec4 body = design == 0 ? kHull : Rgb(0.55f, 0.62f, 0.5f);
  t.base->Cylinder(0.55f, 0.48f, 0.22f, 12, t.Paint(kHullDark));
  t.pivot->SetTransform(Place(Vec3(0, 0.22f, 0)));
  t.pivot->Cylinder(0.46f, 0.46f, 0.08f, 12, t.Paint(kAccent));
  const int columns = design == 0 ? 2 : 3, rows = design == 0 ? 2 : 1;
  const float w = design == 0 ? 0.8f : 1.2f, h = float(rows) * 0.3f + 0.14f;
  const float cy = 0.32f + h / 2;
  t.protection->SetTransform(Mat4(1));
  t.protection->Box(Vec3(0, cy, 0), Vec3(w, h, 0.9f), t.Paint(body));
  t.pivot->SetTransform(Mat4(1));
  for (float side : {-1.0f, 1.0f})
    t.pivot->Box(Vec3(side * (w / 2 + 0.04f), cy, -0.05f), Vec3(0.08f, h * 0.8f, 0.7f), t.Paint(kHullDark));
  t.pivot->Box(Vec3(0, cy + h / 2 + 0.03f, -0.15f), Vec3(w * 0.5f, 0.06f, 0.4f), t.Paint(kHullDark));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      float x = (float(c) - float(columns - 1) / 2) * (w / float(columns));
      float y = cy + (float(r) - float(rows - 1) / 2) * 0.3f;
      t.cannon->SetTransform(Place(Vec3(x, y, 0.42f), math::AngleAxis(90, math::kRight)));
      t.cannon->Cylinder(0.12f, 0.12f, 0.06f, 8, t.Paint(kHullDark));
      t.lights->SetTransform(Place(Vec3(x, y, 0.44f), math::AngleAxis(90, math::kRight)));
      t.lights->Cylinder(0.08f, 0.0f, 0.16f, 8, kAccent);
    }
}

template <class Shapes>
TurretParts BuildParts(const std::string& name, Shapes shapes) {
  MeshBuilder base, pivot, protection, cannon, lights;
  shapes(TurretBuilders{&base, &pivot, &protection, &cannon, &lights, true});
  return {base.Build(name + "Base"), pivot.Build(name + "Pivot"), protection.Build(name + "Protection"),
          cannon.Build(name + "Cannon"), lights.Build(name + "Lights")};
}
}  // namespace

MeshPtr LaserTurret() {
  MeshBuilder b;
  LaserTurretShapes(TurretBuilders{&b, &b, &b, &b, &b, false});
  return b.Build("LaserTurret");
}

TurretParts LaserTurretParts() {
  static const TurretParts parts = BuildParts("LaserTurret", [](const TurretBuilders& t) { LaserTurretShapes(t); });
  return parts;
}

Vec3 LaserTurretMuzzle() { return Vec3(0, 0.45f, 1.3f); }

MeshPtr MissileTurret(int design) {
  MeshBuilder b;
  MissileTurretShapes(TurretBuilders{&b, &b, &b, &b, &b, false}, design);
  return b.Build(design == 0 ? "MissileTurretA" : "MissileTurretB");
}

TurretParts MissileTurretParts(int design) {
  auto make = [](int d) {
    return BuildParts(d == 0 ? "MissileTurretA" : "MissileTurretB",
                      [d](const TurretBuilders& t) { MissileTurretShapes(t, d); });
  };
  static const TurretParts parts[2] = {make(0), make(1)};
  return parts[design == 0 ? 0 : 1];
}

MeshPtr Hangar() {
  MeshBuilder b;
  b.uvScale = 0.5f;
  b.Box(Vec3(0, 0.05f, 0), Vec3(3.0f, 0.1f, 2.0f), kHullDark);
  for (float side : {-1.0f, 1.0f}) b.Box(Vec3(side * 1.45f, 0.6f, 0), Vec3(0.1f, 1.2f, 2.0f), kHull);
  b.Box(Vec3(0, 0.6f, -0.95f), Vec3(3.0f, 1.2f, 0.1f), kHull);
  b.Box(Vec3(0, 1.25f, 0), Vec3(3.0f, 0.1f, 2.0f), kHull);
  // Landing lights along the open mouth.
  for (int i = 0; i < 5; ++i) b.Box(Vec3(-1.2f + 0.6f * float(i), 0.12f, 0.95f), Vec3(0.2f, 0.05f, 0.05f), kGlow);
  return b.Build("Hangar");
}

MeshPtr MenuPlatform() {
  MeshBuilder b;
  b.uvScale = 0.5f;
  b.Cylinder(3.0f, 3.2f, 0.3f, 24, kHullDark);
  b.SetTransform(Place(Vec3(0, 0.3f, 0)));
  b.Cylinder(2.6f, 2.6f, 0.05f, 24, kHull);
  for (int i = 0; i < 6; ++i) {
    b.SetTransform(Place(Vec3(0), math::AngleAxis(float(i) * 60.0f, math::kUp)));
    b.Box(Vec3(0, 0.9f, 2.9f), Vec3(0.2f, 1.8f, 0.2f), kHull);
    b.Box(Vec3(0, 1.85f, 2.9f), Vec3(0.3f, 0.1f, 0.3f), kGlow);
  }
  return b.Build("MenuPlatform");
}

MeshPtr Planet() {
  MeshBuilder b;
  b.Sphere(1.0f, 24, 36, Vec4(1));
  return b.Build("Planet");
}

MeshPtr Bullet() {
  MeshBuilder b;
  b.SetTransform(Place(Vec3(0, 0, -0.3f), math::AngleAxis(90, math::kRight)));
  b.Cylinder(0.06f, 0.06f, 0.45f, 6, Vec4(1), false);
  b.SetTransform(Place(Vec3(0, 0, 0.15f), math::AngleAxis(90, math::kRight)));
  b.Cylinder(0.06f, 0, 0.15f, 6, Vec4(1), false);
  return b.Build("Bullet");
}

MeshPtr Missile() {
  MeshBuilder b;
  b.SetTransform(Place(Vec3(0, 0, -0.35f), math::AngleAxis(90, math::kRight)));
  b.Cylinder(0.08f, 0.08f, 0.55f, 8, kHull);
  b.SetTransform(Place(Vec3(0, 0, 0.2f), math::AngleAxis(90, math::kRight)));
  b.Cylinder(0.08f, 0, 0.2f, 8, kAccent);
  for (int i = 0; i < 4; ++i) {
    b.SetTransform(Place(Vec3(0), math::AngleAxis(float(i) * 90.0f + 45.0f, math::kForward)));
    b.Box(Vec3(0.12f, 0, -0.3f), Vec3(0.12f, 0.02f, 0.15f), kAccent);
  }
  return b.Build("Missile");
}

namespace {

TexturePtr NoiseTexture(const char* name, int size, float (*value)(float u, float v)) {
  return std::make_shared<const Texture>(name, size, size, [size, value] {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float v = math::Clamp01(value(float(x) / float(size), float(y) / float(size)));
        uint8_t g = uint8_t(v * 255.0f + 0.5f);
        uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
        p[0] = p[1] = p[2] = g;
        p[3] = 255;
      }
    return px;
  });
}

}  // namespace

TexturePtr RockTexture() {
  return SharedTexture("meshgen:Rock", [] {
    // Wrapped noise (period 4 over the tile) so the texture repeats without seams.
    return NoiseTexture("Rock", 128, [](float u, float v) {
      float n = stb_perlin_noise3_wrap_nonpow2(u * 4, v * 4, 0.3f, 4, 4, 0, 0) * 0.5f +
                stb_perlin_noise3_wrap_nonpow2(u * 16, v * 16, 1.7f, 16, 16, 0, 0) * 0.25f;
      return 0.82f + n * 0.4f;
    });
  });
}

TexturePtr PanelTexture() {
  return SharedTexture("meshgen:Panel", [] {
    // 256 texels with seams that fade over about a texel: on a phone's full-resolution screen the
    // hull is magnified, and hard one-texel steps showed there as a pixel grid.
    return NoiseTexture("Panel", 256, [](float u, float v) {
      auto seam = [](float t, float cells) {
        const float f = t * cells - std::floor(t * cells);
        const float d = std::min(f, 1 - f) / cells;  // distance to the nearest seam, in texture units
        const float x = std::clamp((d - 0.006f) / 0.006f, 0.0f, 1.0f);
        return 1 - x * x * (3 - 2 * x);
      };
      const float line = std::max({seam(u, 4), seam(v, 2), v > 0.5f ? seam(u, 8) : 0.0f});
      float n = stb_perlin_noise3_wrap_nonpow2(u * 8, v * 8, 2.1f, 8, 8, 0, 0) * 0.05f;
      return 0.95f - 0.17f * line + n;
    });
  });
}

}  // namespace engine::meshgen
