/*
 * Steers glibc's allocator to keep freed pages in one shared arena, and touches 24 MiB ahead of
 * use.
 */
#include "engine/platform/heap.h"

#include <malloc.h>

#include <memory>
#include <thread>

namespace engine {

void KeepFreedMemory() {
  mallopt(M_ARENA_MAX, 1);
  // Large blocks would otherwise be mapped apart and unmapped when freed.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
}

void WarmUpMemory() {
  static const std::jthread toucher([] {
    constexpr size_t Bytes = 24 << 20, Page = 4096;
    const auto block = std::make_unique_for_overwrite<char[]>(Bytes);
    // Volatile, so that the compiler keeps writes which nothing reads back.
    volatile char* bytes = block.get();
    for (size_t at = 0; at < Bytes; at += Page) bytes[at] = 0;
  });
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace engine
