#pragma once
// ParticleSystem: a CPU particle emitter. It owns its live particles (in world space, see
// particles()) and the renderer draws them; the ParticleSystemUpdater advances every enabled
// emitter once a frame after Update.
//
// States: stopped → Play → playing (emitting while the cycle runs; a looping one starts a new
// cycle at the end of each) → Stop → stopped, with the live particles dying out (or cleared).
// A non-looping emitter stops by itself once its cycle has ended and its last particle died.
// isPlaying is false from Stop on, even while particles remain (IsAlive tells those).
// Play, Stop, Pause and Clear act on the emitters of the object's children too unless told not
// to. Switching the object off clears and stops it; switching it on plays it from the start when
// main.playOnAwake. Random values come from the engine's Rand(), so a seeded run repeats.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystemModules.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  ParticleSystem() { wantsFrameCalls_ = false; }

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleNoiseModule noise;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleColorOverLifetimeModule colorOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits this many particles at once (up to the maximum), playing or not.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && !cycleDone_; }
  // Playing, or particles still alive (in the children too when asked).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return int(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // Live particles in world space: position, size, colour, rotation.
  const std::vector<Particle>& particles() const { return particles_; }

  // One step of the simulation (the updater calls it with the frame time).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSystemUpdater;
  enum class State { Stopped, Playing, Paused };

  template <class F>
  void ForEach(bool withChildren, F&& f);
  void PlaySelf();
  void BeginCycle();
  void FollowTransform();
  void Simulate(float dt);
  void EmitOverTime(float dt);
  void Spawn(int count);
  Mat4 EmitterMatrix() const;
  Vec3 ScaleForMode() const;

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float rate_ = 0;  // this cycle's rate over time
  double emitCarry_ = 0;
  std::vector<int> burstCyclesDone_;
  bool cycleDone_ = false;
  float noiseClock_ = 0;
  Mat4 lastMatrix_{1};
  float lastSizeScale_ = 1;
  bool poseOwed_ = false;  // lastMatrix_ is to be taken at the next birth (see FollowTransform)
  bool listed_ = false;    // in the updater's list
};

}  // namespace engine
