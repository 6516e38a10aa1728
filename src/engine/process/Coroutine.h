#pragma once
// g++ and recent libc++ have <coroutine>; the web toolchain's libc++ (clang 14) has only the
// experimental header. This picks one and exposes the names in engine::coro.
#if __has_include(<coroutine>) && !defined(KORVEL_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

namespace engine::coro {
#if __has_include(<coroutine>) && !defined(KORVEL_EXPERIMENTAL_COROUTINES)
inline coroutine_handle<> Noop() { return std::noop_coroutine(); }
#else
inline coroutine_handle<> Noop() { return std::experimental::noop_coroutine(); }
#endif
}  // namespace engine::coro
