// The figures of the whole game in a real window. Each function prints its own, with their limits.
#pragma once

namespace bench {

// From the launch to the title's first frame, less what an empty window takes.
void MeasureStart();
// The cost of a frame in the four busiest situations.
void MeasureFrames();
// The longest frame of scripts that go through the scenes and their windows.
void MeasureOpenings();
// The peak beyond an empty window's, and the growth over 200 changes of scene.
void MeasureMemory();
void MeasureMinimised();

}  // namespace bench
