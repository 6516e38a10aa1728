#pragma once
// Timed processes: C++20 coroutines that a component starts and the engine resumes.
//
//   Process Component::BlinkProcess(int times) {
//     for (int i = 0; i < times; ++i) {
//       co_await Wait(0.5f);        // game time: stands still at time scale 0
//       co_await WaitRealtime(1);   // real time
//       co_await NextFrame();
//       co_await OtherProcess();    // runs the other process to its end first
//     }
//   }
//   StartProcess(BlinkProcess(3));
//
// A started process runs at once up to its first wait. Waits in game time, real time and on a
// condition are resumed after Update; NextFixedStep after each fixed step's physics; EndOfFrame
// after rendering. Every wait lasts at least until the next frame, except EndOfFrame and
// NextFixedStep, which resume at the next such point. Switching the owning object off or
// destroying it stops all of its processes.
//
// Rules for writers: one co_await per statement; never inside a ternary or an initializer list;
// pass state to processes by value (parameters), never through lambda captures.
#include <cstdint>
#include <functional>

#include "engine/process/Coroutine.h"

namespace engine {

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedStep, Until, Child };

class Process {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::function<bool()> until;
    coro::coroutine_handle<promise_type> parent;  // the process awaiting this one
    uint32_t entryId = 0;                         // scheduler entry, 0 until started
    uint64_t suspendTick = 0;                     // resume pass in which it last waited
    int64_t suspendFrame = -1;                    // frame in which it last waited
    bool done = false;
    bool stopped = false;
    bool startingChild = false;  // inside co_await of a child that has not waited yet

    Process get_return_object() { return Process(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // No symmetric transfer (await_suspend returning a handle): WebAssembly without the
    // tail-call feature cannot compile it. A finished child resumes its waiting parent directly.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Process() = default;
  explicit Process(Handle h) : handle_(h) {}
  Process(Process&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Process& operator=(Process&& o) noexcept;
  Process(const Process&) = delete;
  ~Process();

  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool Valid() const { return bool(handle_); }

  // co_await another process: it starts at once under the same owner; the caller continues when
  // it ends (at once if it never waits).
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle caller);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Identifies a started process for StopProcess. Zero means none.
struct ProcessHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Process::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {WaitKind::Until, 0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace engine
