#pragma once
// Recycles the memory of game objects and components. A game creates and destroys thousands of
// short-lived objects (bullets, debris, effects); handing their blocks back to per-size free lists
// instead of the general heap keeps that churn cheap. Main thread only, like the rest of the
// engine. Sanitizer builds use the plain heap, so use-after-free stays visible there.
#include <cstddef>

namespace engine::detail {

void* SmallAlloc(std::size_t size);
void SmallFree(void* p, std::size_t size) noexcept;

}  // namespace engine::detail
