#include "engine/core/SmallObjectPool.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_PLAIN_HEAP 1
#endif
#endif

namespace engine::detail {
#ifndef KORVEL_PLAIN_HEAP
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 32;  // blocks up to 512 bytes are recycled
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* gFree[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace
#endif

void* SmallAlloc(std::size_t size) {
#ifndef KORVEL_PLAIN_HEAP
  std::size_t c = ClassOf(size);
  if (size > 0 && c < kClasses) {
    if (!gFree[c]) {
      // Carve a fresh chunk into blocks of this class. Chunks are kept for the life of the
      // process: the number of live objects of a game peaks early and stays bounded.
      const std::size_t block = (c + 1) * kGranule;
      char* chunk = static_cast<char*>(std::malloc(block * kBlocksPerChunk));
      if (!chunk) throw std::bad_alloc();
      for (std::size_t i = 0; i < kBlocksPerChunk; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = gFree[c];
        gFree[c] = b;
      }
    }
    FreeBlock* b = gFree[c];
    gFree[c] = b->next;
    return b;
  }
#endif
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void SmallFree(void* p, std::size_t size) noexcept {
  if (!p) return;
#ifndef KORVEL_PLAIN_HEAP
  std::size_t c = ClassOf(size);
  if (size > 0 && c < kClasses) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = gFree[c];
    gFree[c] = b;
    return;
  }
#endif
  std::free(p);
}

}  // namespace engine::detail
