/*
 * Turns changes of a component's enabled flag into OnEnable and OnDisable calls, and hands its
 * processes and delayed calls to the engine's scheduler. enabledDelivered_ records which callback
 * was delivered last, so neither is sent twice in a row from here. Delayed calls are filed under
 * the component's id, so cancelling them leaves other components' calls alone.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; no callback is due.
  if (!gameObject_->activeInHierarchy()) return;
  Engine& engine = Engine::Current();
  if (enabled && !enabledDelivered_) {
    enabledDelivered_ = true;
    OnEnable();
    // OnEnable may have disabled the component again, and then it must not be queued.
    if (enabledDelivered_) engine.QueueJoin(this);
  } else if (!enabled && enabledDelivered_) {
    enabledDelivered_ = false;
    engine.Leave(this);
    OnDisable();
  }
}

ProcessHandle Component::StartProcess(Process process) {
  if (!gameObject_->activeInHierarchy() || destroyed_) {
    log::Warning("a process cannot start because the object \"", gameObject_->name(), "\" is inactive");
    return {};
  }
  gameObject_->hadProcesses_ = true;
  return Engine::Current().scheduler().Start(std::move(process), gameObject_->Id(), Id());
}

void Component::StopProcess(ProcessHandle handle) { Engine::Current().scheduler().Stop(handle); }
void Component::StopAllProcesses() { Engine::Current().scheduler().StopAllOfComponent(Id()); }

void Component::ScheduleInvoke(std::function<void()> call, float delay, float period) {
  if (destroyed_) return;
  hasInvokes_ = true;
  Engine::Current().scheduler().AddInvoke(Id(), std::move(call), delay, period);
}
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(Id()); }
bool Component::IsInvoking() const { return Engine::Current().scheduler().HasInvokes(Id()); }

}  // namespace engine
