// Shares a burst of work among the processor's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Calls `job` with each index below `count`, beginning with the lowest, and returns when all are done. The caller works
// too, so on a busy machine it does not wait for a worker to get a core. An exception from a job is thrown again here.
// For the main thread only, and not from within a job.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace engine
