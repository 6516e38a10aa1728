#pragma once
// MeshGen: the game's generated art. Every model is built in code from a fixed seed, so the
// same program always draws the same shapes; MeshLibrary builds each once per process.
//
// Sizes are in world units with the model's origin at its centre (turrets and the hangar stand
// on y = 0), facing +z.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

enum class AsteroidSize { Small, Medium, Large };

// One piece of a broken asteroid. The piece's vertices are relative to `offset`, its place in
// the whole asteroid, so pieces put at their offsets rebuild the rock exactly.
struct DebrisPiece {
  MeshPtr mesh;
  Vec3 offset{0};
};

namespace meshgen {

// Radius of an asteroid of this size before its surface noise (0.5, 1, 1.8).
float AsteroidRadius(AsteroidSize size);
// A rock: an icosphere displaced by fractal noise, flat shaded in dusty greys and browns.
MeshPtr Asteroid(AsteroidSize size, uint32_t seed);
// The same rock (same size and seed) cut into pieces that fit together; 3, 4 or 6 pieces.
std::vector<DebrisPiece> AsteroidDebris(AsteroidSize size, uint32_t seed);
// A cluster of faceted six-sided crystal spires.
MeshPtr Crystal(uint32_t seed);
// Probe designs: 0, a ball with solar wings and an antenna; 1, a double cone with a ring.
MeshPtr Probe(int design);
MeshPtr Ship();
// A twin-barrelled cannon pointing along +z.
MeshPtr LaserTurret();
// A turret in five meshes, for a paint per part: the mount (base), the ring and trim it turns on
// (pivot), the head or launcher (protection), the barrels or tubes (cannon), all built white for
// their materials to colour, and its emitters or missile noses (lights; the laser's white too).
struct TurretParts {
  MeshPtr base, pivot, protection, cannon, lights;
};
TurretParts LaserTurretParts();
// Where the cannon's shots leave it, in the turret model's space: midway between the tips of its
// two barrels (whose axes run along +z).
Vec3 LaserTurretMuzzle();
// Missile turret designs: 0, a pod of four tubes; 1, a wide rack of three.
MeshPtr MissileTurret(int design);
TurretParts MissileTurretParts(int design);
// The ship's open hangar bay that catches obstacles.
MeshPtr Hangar();
// Menu scenery: the launch platform the ship rests on, and a banded planet.
MeshPtr MenuPlatform();
MeshPtr Planet();
// Small shapes for projectiles.
MeshPtr Bullet();
MeshPtr Missile();

// Procedural surface textures (greyscale detail, multiplied with the vertex colour). Every
// caller shares one texture while any holds it (the renderer uploads a texture per object, so
// five hulls once meant five identical uploads); painted again once all have let it go.
TexturePtr RockTexture();
TexturePtr PanelTexture();

}  // namespace meshgen
}  // namespace engine
