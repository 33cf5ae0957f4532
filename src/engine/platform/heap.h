// How the process gets its memory.
#pragma once

namespace engine {

// The first touch of each fresh page of memory traps into the kernel, and for a background that can cost more than
// drawing it. After this call the heap lies on huge pages where the system has them, and what is freed is used again
// rather than handed back. Call it before any thread starts.
void PrepareHeap();

}  // namespace engine
