#pragma once
// Runs timed processes and delayed calls for one engine. Frames of stopped or finished
// processes are destroyed only at the sweep that ends each resume pass, never while a
// coroutine is running, so a process may switch off its own object safely.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/process/Process.h"

namespace engine {

class Scheduler {
 public:
  struct Clock {
    double gameTime = 0;
    double realTime = 0;
    int64_t frame = 0;
  };

  ~Scheduler();

  // Takes the process over for the given owner and runs it to its first wait.
  ProcessHandle Start(Process process, ObjectId ownerObject, ObjectId ownerComponent);
  void Stop(ProcessHandle handle);
  void StopAllOfObject(ObjectId object);
  void StopAllOfComponent(ObjectId component);
  bool IsRunning(ProcessHandle handle) const;
  size_t RunningCount() const;

  uint32_t AddInvoke(ObjectId component, std::function<void()> call, float delay, float period);
  void CancelInvokes(ObjectId component);
  bool HasInvokes(ObjectId component) const;

  // The resume passes of one frame.
  void ResumeAfterUpdate();  // game-time and real-time waits, NextFrame, WaitUntil, then invokes
  void ResumeFixedStep();
  void ResumeEndOfFrame();
  // Destroys the frames of finished and stopped processes. Never call it from inside a process.
  void Sweep();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // Called by the awaiters while a process suspends.
  void NoteSuspend(Process::promise_type& promise, WaitKind kind, double seconds, std::function<bool()> until);
  // Registers a child process started by co_await, under its parent's owner.
  void AdoptChild(Process::Handle child, Process::Handle parent);
  void NoteFinished() { sweepNeeded_ = true; }

 private:
  struct Entry {
    uint32_t id;
    Process::Handle handle;
    ObjectId object;
    ObjectId component;
  };
  struct InvokeEntry {
    uint32_t id;
    ObjectId component;
    std::function<void()> call;
    double due;
    float period;
    int64_t addedFrame;
    bool cancelled;
    uint64_t serial;  // invokes_ is in serial order
  };
  static uint64_t Key(ObjectId id) { return uint64_t(id.index) << 32 | id.generation; }
  InvokeEntry* FindInvoke(uint64_t serial);

  void Pass(bool (*ready)(const Process::promise_type&, const Clock&, uint64_t));
  void RunInvokes();
  Entry* Find(uint32_t id);
  const Entry* Find(uint32_t id) const;
  void MarkStopped(Entry& e);

  std::vector<Entry> entries_;
  std::vector<InvokeEntry> invokes_;
  // Per component, the serials of its invokes still in invokes_: cancelling finds them without
  // walking every invoke (every object switched off cancels its own).
  std::unordered_map<uint64_t, std::vector<uint64_t>> invokesByOwner_;
  uint64_t nextInvokeSerial_ = 1;
  size_t cancelledCount_ = 0;  // cancelled entries still in invokes_
  Clock clock_;
  uint64_t tick_ = 0;
  uint32_t nextId_ = 1;
  bool sweepNeeded_ = false;
};

}  // namespace engine
