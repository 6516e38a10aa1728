#pragma once
// The generated art of the menu's hangar: the launch bay (deck, back wall, ceiling ribs, pylons,
// rails), its lamps and light strips, the hangar turret in its four paintable parts and its
// glowing engine ring, the hologram projector's beam and the star-dust planes. Each is built once
// per process; all are modest (a few thousand triangles, one 256 × 256 texture).
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Korvel::MenuStageLook {

// The bay's structure (one mesh, drawn with the hull material) and its lamps (one mesh of
// self-lit vertex colours).
engine::MeshPtr Bay();
engine::MeshPtr BayLamps();
engine::MaterialPtr Lamps();

// Where the hologram floats above its projector, and where the ship hovers over the pad.
inline constexpr float kShipHover = 1.3f;
engine::Vec3 HologramAt();

// The hangar turret: the shop paints the first four parts ("_MainTex" is the material's
// texture); the engine ring glows through "_EmissionColor".
enum class TurretPart { Base, Pivot, Protection, Cannon, Engine };
engine::MeshPtr Turret(TurretPart part);
// A fresh material for one paintable part (each part has its own, so a skin changes only it).
engine::MaterialPtr TurretPaint();
engine::MaterialPtr TurretEngineGlow();

engine::MeshPtr HologramBeam();
engine::MaterialPtr HologramBeamGlow();
engine::MaterialPtr Hologram();

// A square plane of soft specks on the xz plane, `size` units across, and its two looks.
engine::MeshPtr DustPlane(float size);
engine::MaterialPtr Dust(const engine::Vec4& color);

}  // namespace Korvel::MenuStageLook
