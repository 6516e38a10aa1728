/*
 * Drives coroutine processes and delayed calls from a shared clock. Starting or awaiting a process
 * gives its frame to the entry list; each wait is recorded in the promise, and a pass resumes the
 * entries whose wait is over. Stopping only sets flags, and frames are destroyed in the sweep that
 * ends a pass, so a process may stop itself or its owner while it runs. Delayed calls follow the
 * same pattern: they are marked cancelled first and removed later.
 */
#include "engine/process/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

// ---- Process ----------------------------------------------------------------------------

Process& Process::operator=(Process&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Process::~Process() {
  if (handle_) handle_.destroy();  // never started
}

// Swallows the exception, so the coroutine still reaches its final suspend and a waiting parent
// continues as if the child had ended normally.
void Process::promise_type::unhandled_exception() {
  log::Error("a timed process ended with an exception");
  done = true;
}

// Runs the parent nested inside this call. That is possible because the child is already suspended
// and its frame stays until a sweep.
void Process::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  p.done = true;
  p.wait = WaitKind::None;
  Engine::Current().scheduler().NoteFinished();
  // A parent still inside its co_await of this child continues by itself (see below).
  if (p.parent && !p.parent.promise().stopped && !p.parent.promise().startingChild) {
    p.parent.promise().wait = WaitKind::None;
    p.parent.resume();
  }
}

// Runs the child up to its first wait inside this call. While startingChild is set, a child that
// ends does not resume the caller, which is still suspending here; returning false continues it
// instead. A caller stopped meanwhile stays suspended until it is swept.
bool Process::await_suspend(Handle caller) {
  Handle child = Release();
  Engine::Current().scheduler().AdoptChild(child, caller);
  caller.promise().startingChild = true;
  child.resume();
  caller.promise().startingChild = false;
  // The child's frame lives on until the next sweep, which never runs inside a process.
  if (child.promise().done && !caller.promise().stopped) {
    caller.promise().wait = WaitKind::None;
    return false;  // it never waited: carry on without a frame's delay
  }
  return true;
}

void detail::WaitAwaiter::await_suspend(Process::Handle h) {
  Engine::Current().scheduler().NoteSuspend(h.promise(), kind, seconds, std::move(until));
}

// ---- Scheduler --------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

// The entry is listed before the first resume, because a child awaited during that run looks up
// its parent's entry to inherit the owner. The returned id may belong to a process that has
// already ended.
ProcessHandle Scheduler::Start(Process process, ObjectId ownerObject, ObjectId ownerComponent) {
  if (!process.Valid()) return {};
  Process::Handle h = process.Release();
  uint32_t id = nextId_++;
  h.promise().entryId = id;
  entries_.push_back({id, h, ownerObject, ownerComponent});
  h.resume();
  return {id};
}

void Scheduler::AdoptChild(Process::Handle child, Process::Handle parent) {
  const Entry* owner = Find(parent.promise().entryId);
  uint32_t id = nextId_++;
  child.promise().entryId = id;
  child.promise().parent = parent;
  parent.promise().wait = WaitKind::Child;
  entries_.push_back({id, child, owner ? owner->object : ObjectId{}, owner ? owner->component : ObjectId{}});
}

// Wait(0.5) begun at game time 2.0 gives a wake time of 2.5. The tick and frame recorded here keep
// a pass from resuming a process again for a wait it began during that same pass.
void Scheduler::NoteSuspend(Process::promise_type& p, WaitKind kind, double seconds, std::function<bool()> until) {
  p.wait = kind;
  p.suspendTick = tick_;
  p.suspendFrame = clock_.frame;
  p.until = std::move(until);
  if (kind == WaitKind::GameTime) p.wakeTime = clock_.gameTime + seconds;
  if (kind == WaitKind::RealTime) p.wakeTime = clock_.realTime + seconds;
}

Scheduler::Entry* Scheduler::Find(uint32_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}
const Scheduler::Entry* Scheduler::Find(uint32_t id) const {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

// Only flags the entry, since the process may be the one running now; it then goes on to its next
// suspension and is never resumed. The early return also ends the recursion at children already
// stopped.
void Scheduler::MarkStopped(Entry& e) {
  auto& p = e.handle.promise();
  if (p.stopped) return;
  p.stopped = true;
  sweepNeeded_ = true;
  // A process waiting on a child takes the child down with it.
  for (auto& other : entries_)
    if (other.handle.promise().parent == e.handle) MarkStopped(other);
}

void Scheduler::Stop(ProcessHandle handle) {
  if (Entry* e = Find(handle.id)) MarkStopped(*e);
}

// Children are caught too, as they carry the owner of the process that awaited them.
void Scheduler::StopAllOfObject(ObjectId object) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].object == object) MarkStopped(entries_[i]);
}

void Scheduler::StopAllOfComponent(ObjectId component) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].component == component) MarkStopped(entries_[i]);
}

// False as soon as a process is stopped or done, even while its entry still waits for the sweep.
bool Scheduler::IsRunning(ProcessHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->handle.promise().done && !e->handle.promise().stopped;
}

size_t Scheduler::RunningCount() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e.handle.promise().done && !e.handle.promise().stopped;
  return n;
}

void Scheduler::Pass(bool (*ready)(const Process::promise_type&, const Clock&, uint64_t)) {
  const uint64_t pass = ++tick_;
  const size_t count = entries_.size();  // processes started during the pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    // The handle is copied and entries are reached by index, because a resumed process may start
    // others and grow the list.
    Process::Handle h = entries_[i].handle;
    auto& p = h.promise();
    if (p.done || p.stopped || !ready(p, clock_, pass)) continue;
    // The old wait is cleared before resuming; doing it afterwards would wipe the next wait the
    // process records while running.
    p.wait = WaitKind::None;
    p.until = nullptr;
    h.resume();
  }
  Sweep();
}

void Scheduler::ResumeAfterUpdate() {
  Pass([](const Process::promise_type& p, const Clock& c, uint64_t pass) {
    if (p.suspendTick >= pass) return false;
    // A child wait falls to the default: the child's end resumes the parent, not a pass.
    switch (p.wait) {
      case WaitKind::GameTime: return p.suspendFrame < c.frame && c.gameTime >= p.wakeTime;
      case WaitKind::RealTime: return p.suspendFrame < c.frame && c.realTime >= p.wakeTime;
      case WaitKind::NextFrame: return p.suspendFrame < c.frame;
      case WaitKind::Until: return p.until && p.until();
      default: return false;
    }
  });
  // Calls added by the processes just resumed carry this frame's number, so they wait for a later
  // frame.
  RunInvokes();
}

// Checks the tick but not the frame, so a process can resume in two steps of one frame.
void Scheduler::ResumeFixedStep() {
  Pass([](const Process::promise_type& p, const Clock&, uint64_t pass) {
    return p.wait == WaitKind::FixedStep && p.suspendTick < pass;
  });
}

void Scheduler::ResumeEndOfFrame() {
  Pass([](const Process::promise_type& p, const Clock&, uint64_t pass) {
    return p.wait == WaitKind::EndOfFrame && p.suspendTick < pass;
  });
}

void Scheduler::Sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  std::erase_if(entries_, [](Entry& e) {
    auto& p = e.handle.promise();
    if (!p.done && !p.stopped) return false;
    // Destroying a parent's frame leaves its child's alone, since awaiting released that handle to
    // the list.
    e.handle.destroy();
    return true;
  });
}

// ---- delayed calls ----------------------------------------------------------------------

uint32_t Scheduler::AddInvoke(ObjectId component, std::function<void()> call, float delay, float period) {
  uint32_t id = nextId_++;
  // Serials only grow and entries are appended, which keeps the list sorted for the binary
  // searches.
  const uint64_t serial = nextInvokeSerial_++;
  invokes_.push_back(
      {id, component, std::move(call), clock_.gameTime + std::max(0.0f, delay), period, clock_.frame, false, serial});
  invokesByOwner_[Key(component)].push_back(serial);
  return id;
}

Scheduler::InvokeEntry* Scheduler::FindInvoke(uint64_t serial) {
  auto it = std::lower_bound(invokes_.begin(), invokes_.end(), serial,
                             [](const InvokeEntry& inv, uint64_t s) { return inv.serial < s; });
  return it != invokes_.end() && it->serial == serial ? &*it : nullptr;
}

// Entries are marked, not erased, because this can be called from a delayed call while RunInvokes
// is walking the list by index.
void Scheduler::CancelInvokes(ObjectId component) {
  auto owned = invokesByOwner_.find(Key(component));
  if (owned == invokesByOwner_.end()) return;
  for (uint64_t serial : owned->second)
    if (InvokeEntry* inv = FindInvoke(serial); inv && !inv->cancelled) {
      inv->cancelled = true;
      ++cancelledCount_;
    }
}

bool Scheduler::HasInvokes(ObjectId component) const {
  auto owned = invokesByOwner_.find(Key(component));
  if (owned == invokesByOwner_.end()) return false;
  for (uint64_t serial : owned->second) {
    auto it = std::lower_bound(invokes_.begin(), invokes_.end(), serial,
                               [](const InvokeEntry& inv, uint64_t s) { return inv.serial < s; });
    if (it != invokes_.end() && it->serial == serial && !it->cancelled) return true;
  }
  return false;
}

void Scheduler::RunInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || invokes_[i].addedFrame >= clock_.frame || clock_.gameTime < invokes_[i].due) continue;
    if (!ObjectTable::Resolve(invokes_[i].component)) {
      invokes_[i].cancelled = true;
      ++cancelledCount_;
      continue;
    }
    // The call may add invokes and move the list, so it runs from here: a one-shot's is taken
    // out of its entry (which is done with), a repeating one's copied.
    std::function<void()> call;
    if (invokes_[i].period > 0) {
      // Counts from the due time, not from now: due 1.0 with period 0.5, run at 2.2, becomes due
      // at 1.5, so missed calls catch up one per frame.
      invokes_[i].due += invokes_[i].period;
      call = invokes_[i].call;
    } else {
      // Marked before the call runs, so a call that cancels its owner's calls does not count this
      // one twice.
      invokes_[i].cancelled = true;
      ++cancelledCount_;
      call = std::move(invokes_[i].call);
    }
    call();
  }
  // The finished and cancelled ones leave the list and their owner's list, once they are a
  // good part of it: until then they are passed over (nothing runs or counts a cancelled one),
  // and the list is not moved up on every frame that ends a few of them.
  if (cancelledCount_ == 0 || cancelledCount_ * 4 < invokes_.size()) return;
  // With 10 entries, 2 cancelled ones stay (8 < 10) and 3 trigger the removal (12).
  cancelledCount_ = 0;
  std::erase_if(invokes_, [this](const InvokeEntry& inv) {
    if (!inv.cancelled) return false;
    auto owned = invokesByOwner_.find(Key(inv.component));
    if (owned != invokesByOwner_.end()) {
      std::erase(owned->second, inv.serial);
      if (owned->second.empty()) invokesByOwner_.erase(owned);
    }
    return true;
  });
}

}  // namespace engine
