#pragma once
// The settings of a ParticleSystem, grouped as an effects editor shows them. Plain values: scene
// code authors them and game code changes them while the effect runs.
#include <vector>

#include "engine/anim/KeyedCurve.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"

namespace engine {

// A value that is either a constant (min == max) or picked evenly between two bounds.
struct FloatRange {
  float min = 0;
  float max = 0;
  FloatRange() = default;
  FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float constant() const { return max; }
  bool isConstant() const { return min == max; }
  float Sample(Random& random) const { return isConstant() ? max : random.Range(min, max); }
};

// A colour that is either a constant or picked between two colours.
struct ColorRange {
  Vec4 min{1};
  Vec4 max{1};
  ColorRange() = default;
  ColorRange(const Vec4& constant) : min(constant), max(constant) {}  // NOLINT
  ColorRange(const Vec4& a, const Vec4& b) : min(a), max(b) {}
  Vec4 color() const { return max; }
  Vec4 Sample(Random& random) const { return min == max ? max : glm::mix(min, max, random.Value()); }
};

enum class SimulationSpace {
  Local,  // particles move with the emitter
  World,  // particles stay where they were emitted
};

// Which scale of the transform the effect takes.
enum class ScalingMode {
  Hierarchy,  // the whole world scale: shape, speed and size
  Local,      // only the emitter's own local scale: shape, speed and size
  Shape,      // the world scale, but only for where particles start
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // plays each time the object is switched on
  FloatRange startDelay = 0;
  FloatRange startLifetime = 5;
  FloatRange startSpeed = 5;
  FloatRange startSize = 1;
  FloatRange startRotation = 0;  // degrees, about the viewing axis
  ColorRange startColor;
  float gravityModifier = 0;  // × 9.81 units/s² downwards (world -y)
  SimulationSpace simulationSpace = SimulationSpace::Local;
  ScalingMode scalingMode = ScalingMode::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 30;
  int cycles = 1;  // 0: every interval until the cycle ends
  float interval = 0.01f;
  float probability = 1;
};

struct ParticleEmissionModule {
  bool enabled = true;
  FloatRange rateOverTime = 10;  // particles per second; a range is picked once per cycle
  std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box };

// Shapes lie in the emitter's space; cones and hemispheres open along +z (its forward).
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;
  float radiusThickness = 1;  // 0: from the surface only, 1: from the whole volume
  float angle = 25;           // cone half-angle, degrees
  Vec3 boxSize{1};
};

// A smooth drift added to each particle's motion.
struct ParticleNoiseModule {
  bool enabled = false;
  FloatRange strength = 1;  // units per second
  float frequency = 0.5f;
  float scrollSpeed = 0;
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  KeyedCurve size;  // multiplier of the start size over the particle's life 0..1
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Vec4 start{1};  // multiplier of the start colour at birth ...
  Vec4 end{1};    // ... and at death, blended linearly
};

// One live particle, in world space, ready to draw.
struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float size = 1;
  float startSize = 1;
  Vec4 color{1};
  Vec4 startColor{1};
  float rotation = 0;  // degrees
  float age = 0;
  float lifetime = 1;
  float seed = 0;  // varies the noise between particles
};

}  // namespace engine
