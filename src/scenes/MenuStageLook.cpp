#include "scenes/MenuStageLook.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshGen.h"

namespace Korvel::MenuStageLook {

namespace {

using engine::Mat4;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

Vec4 Rgb(float r, float g, float b) { return {r, g, b, 1}; }

Mat4 Place(const Vec3& p, const Quat& q = math::kIdentity) { return glm::translate(Mat4(1), p) * glm::mat4_cast(q); }
Quat Heading(float degrees) { return math::AngleAxis(degrees, math::kUp); }
// Out from the middle of the deck at this heading (0 is +z, the ship's nose; 90 is +x).
Vec3 Out(float degrees) { return {std::sin(degrees * math::kDeg2Rad), 0, std::cos(degrees * math::kDeg2Rad)}; }

// The deck: an octagon of this radius (to its corners), its top at y = 0.
constexpr float kDeckRadius = 10;
constexpr float kPadRadius = 4.4f;
// The back wall stands on the deck's rim behind the ship, in five segments.
constexpr float kWallRadius = 9.6f;
constexpr float kWallHeight = 9;
constexpr float kWallFrom = 125, kWallSegment = 22;
constexpr int kWallSegments = 5;
constexpr float kRibHeight = 9.6f, kRibInner = 3.6f;
// The two pylons on the open side.
constexpr float kPylonHeadings[] = {52, -52};
constexpr float kPylonRadius = 9.0f, kPylonHeight = 6.5f;
const Vec3 kProjector(-5.4f, 0, 2.6f);
constexpr float kProjectorHeight = 0.9f;

const Vec4 kDeck = Rgb(0.30f, 0.33f, 0.40f);
const Vec4 kDeckDark = Rgb(0.20f, 0.22f, 0.27f);
const Vec4 kFrame = Rgb(0.58f, 0.61f, 0.68f);
const Vec4 kWall = Rgb(0.36f, 0.40f, 0.48f);
const Vec4 kInset = Rgb(0.22f, 0.25f, 0.31f);
const Vec4 kHazard = Rgb(0.95f, 0.6f, 0.12f);
const Vec4 kHazardDark = Rgb(0.14f, 0.14f, 0.16f);

const Vec4 kCyan = Rgb(0.35f, 0.85f, 1.0f);
const Vec4 kCyanDim = Rgb(0.12f, 0.38f, 0.55f);
const Vec4 kWarm = Rgb(1.0f, 0.78f, 0.45f);
const Vec4 kLampWhite = Rgb(1.0f, 0.95f, 0.85f);
const Vec4 kBeacon = Rgb(1.0f, 0.28f, 0.15f);

// A wall quad at `heading`, `width` wide along the rim and `height` tall from `y`, facing the
// middle. One-sided on purpose: with the camera outside the bay it is culled, so the bay opens
// like a cutaway instead of hiding the ship.
void InnerPanel(MeshBuilder& b, float heading, float radius, float y, float width, float height, const Vec4& color) {
  b.SetTransform(Place(Out(heading) * radius, Heading(heading)));
  const float w = width / 2;
  b.QuadFacing({-w, y, 0}, {w, y, 0}, {w, y + height, 0}, {-w, y + height, 0}, math::kBack, color);
}

float Chord(float radius, float degrees) { return 2 * radius * std::sin(degrees * 0.5f * math::kDeg2Rad); }

Vec3 DeckCorner(int k, float radius) {
  const float a = float(k) * 45 * math::kDeg2Rad;
  return {std::cos(a) * radius, 0, -std::sin(a) * radius};
}

}  // namespace

Vec3 HologramAt() { return kProjector + Vec3(0, kProjectorHeight + 1.9f, 0); }

MeshPtr Bay() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    b.uvScale = 3;
    // The deck slab with its tapered underside and a keel, the landing pad on top.
    b.SetTransform(Place({0, -0.8f, 0}));
    b.Cylinder(kDeckRadius, kDeckRadius, 0.8f, 8, kDeck);
    b.SetTransform(Place({0, -2.6f, 0}));
    b.Cylinder(5.0f, kDeckRadius * 0.96f, 1.8f, 8, kDeckDark);
    b.SetTransform(Place({0, -3.8f, 0}));
    b.Cylinder(1.6f, 5.0f, 1.2f, 16, kFrame);
    b.SetTransform(Place({0, 0, 0}));
    b.Cylinder(kPadRadius, kPadRadius - 0.2f, 0.12f, 40, kDeckDark);
    b.SetTransform(Place({0, 0.12f, 0}));
    b.Cylinder(3.2f, 3.2f, 0.03f, 40, kInset);
    // Hazard stripes round the pad's rim.
    for (int i = 0; i < 32; ++i) {
      b.SetTransform(
          Place(Out(float(i) * 11.25f) * (kPadRadius - 0.55f) + Vec3(0, 0.13f, 0), Heading(float(i) * 11.25f)));
      b.Box({0, 0, 0}, {0.62f, 0.03f, 0.5f}, i % 2 ? kHazard : kHazardDark);
    }
    // Plate seams running out from the pad, and a trim along each of the deck's edges.
    for (int i = 0; i < 16; ++i) {
      const float h = float(i) * 22.5f + 11.25f;
      b.SetTransform(Place(Out(h) * 7.0f + Vec3(0, 0.01f, 0), Heading(h)));
      b.Box({0, 0, 0}, {0.07f, 0.02f, 4.6f}, kDeckDark);
    }
    for (int k = 0; k < 8; ++k) {
      const Vec3 a = DeckCorner(k, kDeckRadius - 0.25f), c = DeckCorner(k + 1, kDeckRadius - 0.25f);
      const Vec3 mid = (a + c) * 0.5f;
      b.SetTransform(Place(mid + Vec3(0, 0.1f, 0), math::LookRotation(c - a)));
      b.Box({0, 0, 0}, {0.45f, 0.2f, glm::length(c - a)}, kFrame);
    }

    // The back wall: panels facing in, with darker insets, pillars between them and ribs that
    // reach over the pad from the pillars' tops, tied by a ring beam.
    for (int s = 0; s < kWallSegments; ++s) {
      const float h = kWallFrom + kWallSegment * (float(s) + 0.5f);
      const float w = Chord(kWallRadius, kWallSegment);
      InnerPanel(b, h, kWallRadius, 0, w, kWallHeight, kWall);
      for (float y : {1.0f, 4.9f}) InnerPanel(b, h, kWallRadius - 0.05f, y, w * 0.78f, 3.3f, kInset);
      InnerPanel(b, h, kWallRadius - 0.06f, 8.55f, w, 0.45f, kFrame);
      b.SetTransform(Place(Out(h) * kRibInner + Vec3(0, kRibHeight - 0.1f, 0), Heading(h)));
      b.Box({0, 0, 0}, {Chord(kRibInner, kWallSegment) + 0.2f, 0.45f, 0.45f}, kFrame);
    }
    for (int p = 0; p <= kWallSegments; ++p) {
      const float h = kWallFrom + kWallSegment * float(p);
      b.SetTransform(Place(Out(h) * (kWallRadius - 0.3f), Heading(h)));
      b.Box({0, 5.0f, 0}, {0.7f, 10.0f, 1.0f}, kFrame);
      b.Box({0, 0.4f, -0.4f}, {1.1f, 0.8f, 1.2f}, kDeckDark);
      const float ribLength = kWallRadius - kRibInner;
      b.SetTransform(Place(Out(h) * (kRibInner + ribLength / 2) + Vec3(0, kRibHeight, 0), Heading(h)));
      b.Box({0, 0, 0}, {0.4f, 0.6f, ribLength}, kFrame);
      b.Box({0, -0.45f, 0.6f}, {0.25f, 0.3f, ribLength * 0.6f}, kDeckDark);
    }

    // Pylons on the open side, braced to the deck.
    for (float h : kPylonHeadings) {
      b.SetTransform(Place(Out(h) * kPylonRadius, Heading(h)));
      b.Box({0, kPylonHeight / 2, 0}, {0.5f, kPylonHeight, 0.5f}, kFrame);
      b.Box({0, 0.3f, 0}, {1.2f, 0.6f, 1.2f}, kDeckDark);
      b.Box({0, kPylonHeight, 0}, {0.8f, 0.25f, 0.8f}, kDeckDark);
      for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(
            Place(Out(h) * kPylonRadius + Vec3(0, 1.6f, 0), Heading(h) * math::AngleAxis(side * 28, math::kForward)));
        b.Box({0, 0, 0}, {0.18f, 3.2f, 0.18f}, kFrame);
      }
    }
    // A rail round the open side of the rim.
    for (float h = kWallFrom + kWallSegments * kWallSegment + 10; h <= kWallFrom + 350; h += 15) {
      b.SetTransform(Place(Out(h) * (kDeckRadius - 1.0f), Heading(h)));
      b.Box({0, 0.45f, 0}, {0.1f, 0.9f, 0.1f}, kFrame);
      if (h + 15 <= kWallFrom + 350) {
        b.SetTransform(
            Place(Out(h + 7.5f) * (kDeckRadius - 1.0f) * std::cos(7.5f * math::kDeg2Rad), Heading(h + 7.5f)));
        b.Box({0, 0.9f, 0}, {Chord(kDeckRadius - 1.0f, 15), 0.07f, 0.07f}, kFrame);
      }
    }
    // The hologram projector's pedestal.
    b.SetTransform(Place(kProjector));
    b.Cylinder(0.75f, 0.5f, kProjectorHeight, 12, kFrame);
    b.SetTransform(Place(kProjector + Vec3(0, kProjectorHeight, 0)));
    b.Cylinder(0.55f, 0.55f, 0.06f, 12, kInset);
    return b.Build("MenuBay");
  }();
  return mesh;
}

MeshPtr BayLamps() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    // Landing lights round the pad, and dimmer strips out along the deck.
    for (int i = 0; i < 36; ++i) {
      b.SetTransform(Place(Out(float(i) * 10) * (kPadRadius + 0.15f), Heading(float(i) * 10)));
      b.Box({0, 0.03f, 0}, {0.32f, 0.06f, 0.1f}, kCyan);
    }
    for (int i = 0; i < 8; ++i) {
      const float h = float(i) * 45 + 22.5f;
      b.SetTransform(Place(Out(h) * 7.0f, Heading(h)));
      b.Box({0, 0.02f, 0}, {0.1f, 0.04f, 3.4f}, kCyanDim);
    }
    // The deck's edge glows faintly all round, so the bay reads against space.
    for (int k = 0; k < 8; ++k) {
      const Vec3 a = DeckCorner(k, kDeckRadius + 0.02f), c = DeckCorner(k + 1, kDeckRadius + 0.02f);
      b.SetTransform(Place((a + c) * 0.5f + Vec3(0, -0.35f, 0), math::LookRotation(c - a)));
      b.Box({0, 0, 0}, {0.04f, 0.1f, glm::length(c - a) * 0.92f}, kCyanDim);
    }
    // Strips along the wall, lamps under the ribs.
    for (int s = 0; s < kWallSegments; ++s) {
      const float h = kWallFrom + kWallSegment * (float(s) + 0.5f);
      const float w = Chord(kWallRadius, kWallSegment);
      InnerPanel(b, h, kWallRadius - 0.1f, 0.45f, w * 0.9f, 0.14f, kWarm);
      InnerPanel(b, h, kWallRadius - 0.1f, 8.2f, w * 0.9f, 0.12f, kCyan);
      InnerPanel(b, h, kWallRadius - 0.08f, 4.55f, w * 0.5f, 0.1f, kCyanDim);
    }
    for (int p = 0; p <= kWallSegments; ++p) {
      const float h = kWallFrom + kWallSegment * float(p);
      b.SetTransform(Place(Out(h) * (kRibInner + 0.8f) + Vec3(0, kRibHeight - 0.38f, 0), Heading(h)));
      b.Box({0, 0, 0}, {0.5f, 0.12f, 1.0f}, kLampWhite);
    }
    for (float h : kPylonHeadings) {
      b.SetTransform(Place(Out(h) * kPylonRadius, Heading(h)));
      b.Box({0, kPylonHeight + 0.3f, 0}, {0.32f, 0.32f, 0.32f}, kBeacon);
      b.Box({0, kPylonHeight * 0.55f, -0.26f}, {0.12f, 1.6f, 0.04f}, kWarm);
    }
    b.SetTransform(Place(kProjector + Vec3(0, kProjectorHeight + 0.06f, 0)));
    b.Cylinder(0.32f, 0.32f, 0.03f, 12, kCyan);
    return b.Build("MenuBayLamps");
  }();
  return mesh;
}

engine::MaterialPtr Lamps() {
  static const engine::MaterialPtr material = [] {
    auto m = std::make_shared<engine::Material>("Unlit");
    m->SetColor(Vec4(1));
    return m;
  }();
  return material;
}

MeshPtr Turret(TurretPart part) {
  // The game's laser turret taken apart: a round mount, the engine ring on it, the swivel neck,
  // the armoured head and the twin barrels. Pale vertex colours let the skins' paint show.
  auto build = [](TurretPart which) {
    MeshBuilder b;
    b.uvScale = 0.6f;
    const Vec4 pale = Rgb(0.86f, 0.88f, 0.92f), mid = Rgb(0.62f, 0.65f, 0.71f), dark = Rgb(0.34f, 0.37f, 0.43f);
    switch (which) {
      case TurretPart::Base: b.Cylinder(0.6f, 0.5f, 0.22f, 18, mid); break;
      case TurretPart::Engine:
        b.SetTransform(Place({0, 0.22f, 0}));
        b.Cylinder(0.47f, 0.47f, 0.08f, 18, Vec4(1));
        b.SetTransform(Place({0, 0.76f, -0.08f}));
        b.Cylinder(0.11f, 0.11f, 0.04f, 10, Vec4(1));
        break;
      case TurretPart::Pivot:
        b.SetTransform(Place({0, 0.3f, 0}));
        b.Cylinder(0.45f, 0.32f, 0.32f, 18, pale);
        break;
      case TurretPart::Protection:
        b.SetTransform(Place({0, 0.62f, 0}));
        b.Cylinder(0.32f, 0.13f, 0.14f, 18, pale);
        b.SetTransform(Mat4(1));
        for (float side : {-1.0f, 1.0f}) {
          b.Box({side * 0.36f, 0.5f, 0.02f}, {0.1f, 0.28f, 0.62f}, pale);
          b.Box({side * 0.42f, 0.5f, 0.02f}, {0.04f, 0.16f, 0.5f}, dark);
        }
        break;
      case TurretPart::Cannon:
        for (float side : {-0.17f, 0.17f}) {
          b.SetTransform(Place({side, 0.45f, 0.15f}, math::AngleAxis(90, math::kRight)));
          b.Cylinder(0.09f, 0.07f, 1.05f, 10, mid);
          b.SetTransform(Place({side, 0.45f, 0.55f}, math::AngleAxis(90, math::kRight)));
          b.Cylinder(0.1f, 0.1f, 0.12f, 10, pale);
          b.SetTransform(Place({side, 0.45f, 1.2f}, math::AngleAxis(90, math::kRight)));
          b.Cylinder(0.1f, 0.08f, 0.1f, 10, Rgb(0.5f, 0.9f, 1.0f));
        }
        break;
    }
    return b.Build("MenuTurret");
  };
  static const MeshPtr parts[] = {build(TurretPart::Base), build(TurretPart::Pivot), build(TurretPart::Protection),
                                  build(TurretPart::Cannon), build(TurretPart::Engine)};
  return parts[int(part)];
}

engine::MaterialPtr TurretPaint() {
  auto m = std::make_shared<engine::Material>("Lit");
  m->SetColor(Vec4(1));
  m->SetTexture(engine::meshgen::PanelTexture());
  return m;
}

engine::MaterialPtr TurretEngineGlow() {
  auto m = std::make_shared<engine::Material>("Unlit");
  m->SetColor(Rgb(0.06f, 0.09f, 0.13f));
  m->SetColor("_EmissionColor", Rgb(0.25f, 0.75f, 1.0f));
  return m;
}

MeshPtr HologramBeam() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    b.SetTransform(Place(kProjector + Vec3(0, kProjectorHeight + 0.08f, 0)));
    b.Cylinder(0.3f, 1.15f, 1.45f, 16, Vec4(1), false);
    return b.Build("MenuHologramBeam");
  }();
  return mesh;
}

engine::MaterialPtr HologramBeamGlow() {
  auto m = std::make_shared<engine::Material>("Unlit");
  m->SetColor({0.2f, 0.65f, 1.0f, 0.22f});
  m->SetBlendMode(engine::BlendMode::Additive);
  return m;
}

engine::MaterialPtr Hologram() {
  auto m = std::make_shared<engine::Material>("Hologram");
  m->SetColor({0.3f, 0.9f, 1.0f, 0.85f});
  m->SetColor("_EmissionColor", Rgb(0.04f, 0.22f, 0.32f));
  m->SetFloat("_GlowIntensity", 0.6f);
  m->SetFloat("_GlitchIntensity", 0);
  m->SetBlendMode(engine::BlendMode::Additive);
  return m;
}

MeshPtr DustPlane(float size) {
  MeshBuilder b;
  b.uvScale = size / 2;  // the specks repeat twice across
  const float h = size / 2;
  b.QuadFacing({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, math::kUp, Vec4(1));
  return b.Build("MenuDust");
}

namespace {
// White specks of varied size and brightness on clear, 256 × 256, tiling seamlessly (the specks
// are drawn wrapped round the edges).
engine::TexturePtr DustTexture() {
  constexpr int kSize = 256;
  static const engine::TexturePtr texture = std::make_shared<const engine::Texture>("MenuDust", kSize, kSize, [] {
    std::vector<float> alpha(size_t(kSize * kSize), 0);
    uint32_t state = 0x6b6f7276u;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return float(state >> 8) / float(1 << 24);
    };
    for (int i = 0; i < 140; ++i) {
      const float cx = next() * kSize, cy = next() * kSize;
      const float radius = 0.8f + next() * next() * 2.6f, bright = 0.35f + next() * 0.65f;
      const int reach = int(radius * 2) + 1;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int x = (int(cx) + dx + kSize) % kSize, y = (int(cy) + dy + kSize) % kSize;
          const float fx = float(int(cx) + dx) + 0.5f - cx, fy = float(int(cy) + dy) + 0.5f - cy;
          const float d = std::sqrt(fx * fx + fy * fy) / radius;
          float& a = alpha[size_t(y * kSize + x)];
          a = std::min(1.0f, a + bright * std::max(0.0f, 1 - d * d));
        }
    }
    std::vector<uint8_t> rgba(size_t(kSize * kSize * 4), 255);
    for (size_t p = 0; p < alpha.size(); ++p) rgba[p * 4 + 3] = uint8_t(alpha[p] * 255 + 0.5f);
    return rgba;
  });
  return texture;
}
}  // namespace

engine::MaterialPtr Dust(const Vec4& color) {
  auto m = std::make_shared<engine::Material>("Unlit");
  m->SetColor(color);
  m->SetTexture(DustTexture());
  m->SetBlendMode(engine::BlendMode::Additive);
  return m;
}

}  // namespace Korvel::MenuStageLook
