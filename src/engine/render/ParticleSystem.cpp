#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystemUpdater.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// A smooth, cheap drift field: deterministic, no tables.
Vec3 NoiseField(const Vec3& p, float clock, float seed) {
  return Vec3(std::sin(p.y * 1.3f + p.z * 0.7f + clock + seed), std::sin(p.z * 1.1f + p.x * 0.9f + clock * 1.7f + seed),
              std::sin(p.x * 1.7f + p.y * 0.5f + clock * 2.3f + seed));
}

// Where on the shape a particle starts and which way it goes, in the emitter's unscaled space.
void SampleShape(const ParticleShapeModule& s, Random& r, Vec3& position, Vec3& direction) {
  if (!s.enabled) {
    position = Vec3(0);
    direction = math::kForward;
    return;
  }
  float thickness = math::Clamp01(s.radiusThickness);
  switch (s.shapeType) {
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      direction = r.OnUnitSphere();
      if (s.shapeType == ParticleShapeType::Hemisphere) direction.z = std::fabs(direction.z);
      // Even over the volume between the surface and (1 - thickness) of the radius.
      float inner = 1 - thickness;
      float u = r.Value();
      float dist = std::cbrt(inner * inner * inner + u * (1 - inner * inner * inner));
      position = direction * (s.radius * dist);
      break;
    }
    case ParticleShapeType::Cone: {
      Vec2 disc = r.InsideUnitCircle();
      float len = glm::length(disc);
      if (len > 0 && thickness < 1) disc *= ((1 - thickness) + thickness * len) / len;
      position = Vec3(disc * s.radius, 0);
      // Straight ahead at the centre, tilted out by the full angle at the rim.
      float spread = std::tan(math::Clamp(s.angle, 0.0f, 89.0f) * math::kDeg2Rad);
      Vec2 tilt = s.radius > 0 ? disc : r.InsideUnitCircle();
      direction = glm::normalize(Vec3(tilt * spread, 1));
      break;
    }
    case ParticleShapeType::Box:
      position = Vec3(r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f)) * s.boxSize;
      direction = math::kForward;
      break;
  }
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& ps) {
    ps.state_ = State::Stopped;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return state_ != State::Stopped || !particles_.empty();
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (ps->IsAlive(false)) return true;
  return false;
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  bool resume = state_ == State::Paused;
  state_ = State::Playing;
  if (isActiveAndEnabled()) ParticleSystemUpdater::Get().Add(*this);
  if (resume) return;
  FollowTransform();
  delayLeft_ = std::max(0.0f, main.startDelay.Sample(Rand()));
  BeginCycle();
}

void ParticleSystem::BeginCycle() {
  cycleTime_ = 0;
  cycleDone_ = false;
  emitCarry_ = 0;
  rate_ = std::max(0.0f, emission.rateOverTime.Sample(Rand()));
  burstCyclesDone_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Emit(int count) {
  FollowTransform();
  Spawn(count);
}

Vec3 ParticleSystem::ScaleForMode() const {
  switch (main.scalingMode) {
    case ScalingMode::Hierarchy: return transform().lossyScale();
    case ScalingMode::Local: return transform().localScale();
    case ScalingMode::Shape: return Vec3(1);
  }
  return Vec3(1);
}

Mat4 ParticleSystem::EmitterMatrix() const {
  const Transform& t = transform();
  Mat4 m = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(m, ScaleForMode());
}

void ParticleSystem::Advance(float dt) {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) return;
  FollowTransform();
  Simulate(dt);
  if (state_ == State::Playing) {
    EmitOverTime(dt);
    if (cycleDone_ && particles_.empty()) state_ = State::Stopped;
  }
}

// Local space: the particles ride along with the emitter's move, turn and scale since last time.
// In world space only the pose is noted, so a later switch to local space starts from here.
// With no particles there is nothing to carry: the pose is only noted as owed, and taken when the
// next particle is born (the emitter has not moved in between: both happen in one call), so an
// idle emitter costs no matrix a frame.
void ParticleSystem::FollowTransform() {
  if (particles_.empty()) {
    poseOwed_ = true;
    return;
  }
  Mat4 now = EmitterMatrix();
  if (now == lastMatrix_) return;
  // A flattened emitter (scale 0) has no inverse: its particles stay put.
  bool singular = std::fabs(glm::determinant(glm::mat3(lastMatrix_))) < 1e-12f;
  if (main.simulationSpace == SimulationSpace::World || particles_.empty() || singular) {
    lastMatrix_ = now;
    lastSizeScale_ = MaxAbs(ScaleForMode());
    return;
  }
  Mat4 delta = now * glm::inverse(lastMatrix_);
  glm::mat3 linear(delta);
  float sizeScale = MaxAbs(ScaleForMode());
  float sizeRatio = lastSizeScale_ != 0 ? sizeScale / lastSizeScale_ : 1;
  for (Particle& p : particles_) {
    p.position = Vec3(delta * Vec4(p.position, 1));
    p.velocity = linear * p.velocity;
    p.startSize *= sizeRatio;
  }
  lastMatrix_ = now;
  lastSizeScale_ = sizeScale;
}

void ParticleSystem::Simulate(float dt) {
  // An emitter with no particles (most of them, most of the time) only moves its noise on.
  if (particles_.empty()) {
    noiseClock_ += dt * noise.scrollSpeed;
    return;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [dt](Particle& p) {
                                    p.age += dt;
                                    return p.age >= p.lifetime;
                                  }),
                   particles_.end());
  if (int(particles_.size()) > std::max(0, main.maxParticles))
    particles_.resize(size_t(std::max(0, main.maxParticles)));

  Vec3 gravity(0, -kGravity * main.gravityModifier * dt, 0);
  noiseClock_ += dt * noise.scrollSpeed;
  float noiseStrength = noise.enabled ? noise.strength.constant() : 0;
  for (Particle& p : particles_) {
    p.velocity += gravity;
    Vec3 motion = p.velocity;
    if (noiseStrength != 0) motion += NoiseField(p.position * noise.frequency, noiseClock_, p.seed) * noiseStrength;
    p.position += motion * dt;
    float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    p.size = p.startSize *
             (sizeOverLifetime.enabled && !sizeOverLifetime.size.empty() ? sizeOverLifetime.size.Evaluate(life) : 1.0f);
    p.color = colorOverLifetime.enabled
                  ? p.startColor * glm::mix(colorOverLifetime.start, colorOverLifetime.end, math::Clamp01(life))
                  : p.startColor;
  }
}

void ParticleSystem::EmitOverTime(float dt) {
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;  // the part of the frame after the delay
    delayLeft_ = 0;
  }
  float duration = std::max(main.duration, 0.001f);
  // Bursts may be changed while the emitter plays; new ones count from none fired.
  burstCyclesDone_.resize(emission.bursts.size(), 0);
  while (!cycleDone_) {
    float step = std::min(dt, duration - cycleTime_);
    cycleTime_ += step;
    dt -= step;
    if (emission.enabled) {
      // A constant rate is read live (game code changes it while the effect runs); a range is
      // picked once per cycle.
      float rate = emission.rateOverTime.isConstant() ? std::max(0.0f, emission.rateOverTime.constant()) : rate_;
      emitCarry_ += double(rate) * step;
      int n = int(emitCarry_);
      emitCarry_ -= n;
      Spawn(n);
      for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        int& done = burstCyclesDone_[i];
        while ((b.cycles <= 0 || done < b.cycles) && b.time + done * std::max(b.interval, 0.001f) <= cycleTime_) {
          ++done;
          if (b.probability >= 1 || Rand().Value() < b.probability) Spawn(b.count);
        }
      }
    }
    if (cycleTime_ >= duration) {
      if (main.looping)
        BeginCycle();  // and round again at once, for the new cycle's bursts at time 0
      else
        cycleDone_ = true;
      continue;
    }
    if (dt <= 0) break;
  }
}

void ParticleSystem::Spawn(int count) {
  int room = std::max(0, main.maxParticles) - int(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  if (poseOwed_) {
    lastMatrix_ = EmitterMatrix();
    lastSizeScale_ = MaxAbs(ScaleForMode());
    poseOwed_ = false;
  }
  Random& r = Rand();
  const Transform& t = transform();
  Quat rotation = t.rotation();
  Vec3 scale = ScaleForMode();
  Vec3 shapeScale = main.scalingMode == ScalingMode::Shape ? t.lossyScale() : scale;
  float sizeScale = MaxAbs(scale);
  Vec3 origin = t.position();
  for (int i = 0; i < count; ++i) {
    Vec3 local(0), dir(0, 0, 1);
    SampleShape(shape, r, local, dir);
    Particle p;
    p.position = origin + rotation * (local * shapeScale);
    p.velocity = rotation * (dir * scale) * main.startSpeed.Sample(r);
    p.startSize = p.size = main.startSize.Sample(r) * sizeScale;
    p.startColor = p.color = main.startColor.Sample(r);
    p.rotation = main.startRotation.Sample(r);
    p.lifetime = std::max(main.startLifetime.Sample(r), 0.0f);
    p.seed = r.Range(0.0f, 100.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::OnEnable() {
  ParticleSystemUpdater::Get().Add(*this);
  if (main.playOnAwake) {
    state_ = State::Stopped;
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  particles_.clear();
}

}  // namespace engine
