// How the process gets its memory.
#pragma once

namespace engine {

// The first touch of each fresh page of memory traps into the kernel, and for a background that can cost more than
// drawing it. After this call what is freed stays in the process to be used again, by any thread. Call it before a
// thread starts.
void KeepFreedMemory();
// Touches the memory that the next scenes will need, on another thread.
void WarmUpMemory();

}  // namespace engine
