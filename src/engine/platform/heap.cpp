#include "engine/platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

namespace engine {

void PrepareHeap() {
  constexpr int kReserved = 256 << 20, kHugePage = 2 << 20;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserved);
  // Addresses only: nothing here takes memory until it is used.
  void* reserved = std::aligned_alloc(kHugePage, kReserved);
  if (reserved) madvise(reserved, kReserved, MADV_HUGEPAGE);
  std::free(reserved);
}

}  // namespace engine
