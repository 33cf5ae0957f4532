// How the process gets its memory.
#pragma once

namespace engine {

// The first touch of each fresh page of memory traps into the kernel, and for a background that can cost more than
// drawing it. After this call what is freed stays in the process to be used again, by any thread. Call it before a
// thread starts.
void KeepFreedMemory();
// Touches the memory that the next scenes will need, on another thread.
void WarmUpMemory();
// Gives the freed memory back. Over many scenes the kept memory breaks into pieces, and a large picture then grows the
// heap though more than enough lies free; so each scene change, once its first frame is drawn, gives back what the old
// scene left, and the memory of the game stays level.
void ReturnFreedMemory();

}  // namespace engine
