/*
 * Runs a job for each index below a count on the calling thread and up to seven helpers, and
 * returns once all have finished. One crew keeps its threads between calls; its mutex guards the
 * counters and is released while a job runs.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr unsigned MostThreads = 8;

using Job = std::function<void(std::size_t)>;

class Crew {
 public:
  Crew() {
    while (helpers_.size() + 1 < std::min(std::thread::hardware_concurrency(), MostThreads)) {
      helpers_.emplace_back([this](std::stop_token stop) {
        std::unique_lock lock(mutex_);
        while (offered_.wait(lock, stop, [this] { return next_ < count_; })) Work(lock);
      });
    }
  }

  void Run(std::size_t count, const Job& job) {
    std::unique_lock lock(mutex_);
    // These fields describe a single run, so a job must not call ParallelFor itself, nor may two
    // threads call it at once.
    job_ = &job;
    next_ = 0;
    count_ = unfinished_ = count;
    Work(lock);
    finished_.wait(lock, [this] { return unfinished_ == 0; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  void Work(std::unique_lock<std::mutex>& lock) {
    while (next_ < count_) {
      const std::size_t index = next_++;
      const bool more = next_ < count_;
      lock.unlock();
      // Each taker wakes one more helper while indices remain, so a short run need not wake them
      // all.
      if (more) offered_.notify_one();
      std::exception_ptr failure;
      try {
        (*job_)(index);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      // A failure does not stop the other indices; the last one recorded is rethrown by Run.
      if (failure) failure_ = failure;
      if (--unfinished_ == 0) finished_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any offered_;
  std::condition_variable finished_;
  const Job* job_ = nullptr;
  std::size_t next_ = 0, count_ = 0, unfinished_ = 0;
  std::exception_ptr failure_;
  // Declared last and so destroyed first: the threads are joined while the mutex and conditions
  // still exist.
  std::vector<std::jthread> helpers_;
};

}  // namespace

void ParallelFor(std::size_t count, const Job& job) {
  static Crew crew;
  crew.Run(count, job);
}

}  // namespace engine
