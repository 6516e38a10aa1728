#pragma once
// Component: behaviour attached to a GameObject. The engine calls, in this order:
//
//   Awake        once, when the object is first active in the hierarchy (even if the component
//                is disabled). Objects built from a template awake only after the whole tree is
//                built, parents before children, components in the order they were added.
//   OnEnable     each time the component becomes active-and-enabled (right after Awake the
//                first time).
//   Start        once, before the component's first FixedUpdate/Update. Components enabled
//                during a frame join the per-frame lists at the next join point (the start of
//                the fixed steps or the start of Update), where their Start is called.
//   FixedUpdate  every fixed step (0.02 s of game time), before physics and its contact calls.
//   OnTriggerEnter/Exit, OnCollisionEnter/Exit   after each physics step.
//   Update       every frame.
//   LateUpdate   every frame, after processes and the engine's animation step.
//   OnDisable    when it stops being active-and-enabled (disabled, object switched off, or
//                destroyed while active). Switching the object off also stops its processes.
//   OnDestroy    once, when the destroy takes effect (end of frame), after OnDisable.
//   OnApplicationPause(bool) / OnApplicationQuit   from the application, between frames.
//
// Components are never deleted by hand: Object::Destroy queues them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  // Asked for everywhere (physics, particles, game code): kept at hand rather than reached through
  // the object.
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return enabledDelivered_; }

  // --- lifecycle (override what you need) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // --- timed processes (see engine/process/Process.h) ---
  // Runs the process at once up to its first wait. It belongs to this component's object.
  ProcessHandle StartProcess(Process process);
  void StopProcess(ProcessHandle handle);
  void StopAllProcesses();

  // --- delayed calls of this component's own operations ---
  template <class C>
  void Invoke(void (C::*method)(), float delay) {
    ScheduleInvoke([this, method] { (static_cast<C*>(this)->*method)(); }, delay, -1.0f);
  }
  template <class C>
  void InvokeRepeating(void (C::*method)(), float delay, float period) {
    ScheduleInvoke([this, method] { (static_cast<C*>(this)->*method)(); }, delay, period);
  }
  void CancelInvoke();
  bool IsInvoking() const;

  // Convenience lookups on the owning object.
  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void ScheduleInvoke(std::function<void()> call, float delay, float period);

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, which lives as long as the object
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledDelivered_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  int32_t listIndex_ = -1;  // place in the engine's per-frame list, -1 when not in it
  bool pendingJoin_ = false;
  bool hasInvokes_ = false;  // some delayed call was scheduled (lets destroys skip the scan)

 protected:
  // Components that never need FixedUpdate/Update/LateUpdate (transforms, colliders) say so,
  // which keeps them out of the per-frame list.
  bool wantsFrameCalls_ = true;
};

// dynamic_cast<T*>(component), remembered: the answer depends only on the component's class,
// so each (class, T) answer (where the T part sits in it, or that it has none) is kept after
// the first cast, and the lookups made on every contact and every frame cost a table read
// instead of a walk through the class hierarchy. A slot two pairs share is simply filled again.
namespace detail {
struct KnownCast {
  const std::type_info* type = nullptr;
  const std::type_info* target = nullptr;
  std::ptrdiff_t offset = 0;
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline thread_local std::array<KnownCast, 1024> knownCasts{};
inline KnownCast& KnownCastSlot(const std::type_info* type, const std::type_info* target) {
  const std::uint64_t key = std::uint64_t(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull ^
                            std::uint64_t(reinterpret_cast<std::uintptr_t>(target)) * 0xC2B2AE3D27D4EB4Full;
  return knownCasts[size_t(key >> 54)];  // the top 10 bits
}
}  // namespace detail

template <class T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    const std::type_info* target = &typeid(T);
    detail::KnownCast& slot = detail::KnownCastSlot(type, target);
    if (slot.type != type || slot.target != target) {
      T* cast = dynamic_cast<T*>(component);
      slot.type = type;
      slot.target = target;
      slot.offset = cast ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(cast) - reinterpret_cast<std::uintptr_t>(component))
                         : detail::kNotA;
      return cast;
    }
    if (slot.offset == detail::kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(component) + std::uintptr_t(slot.offset));
  }
}

}  // namespace engine
