// A routine is a coroutine that a component runs across frames:
//
//   engine::Routine Banner::Flash() { co_await engine::Seconds(0.5f); node().SetActive(false); }
//   Run(Flash());
//
// Take parameters by value: a reference would dangle after the first wait.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for. Every wait lasts at least until the next frame, or this frame's end.
struct Wait {
  std::function<bool()> over;
  bool endOfFrame = false;
};

inline Wait NextFrame() { return {}; }
inline Wait EndOfFrame() { return {.endOfFrame = true}; }
inline Wait Until(std::function<bool()> condition) { return {std::move(condition)}; }
Wait Seconds(float seconds);

class [[nodiscard]] Routine {
 public:
  struct promise_type;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool done() const { return handle_.done(); }
  // Takes the next step if the wait is over.
  void Step(bool endOfFrame);
  void Begin();

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

  std::coroutine_handle<promise_type> handle_;
};

struct Routine::promise_type {
  struct Suspend : std::suspend_always {
    bool await_ready() const noexcept { return ready; }
    bool ready = false;
  };

  Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
  Suspend await_transform(Wait next);
  // Awaiting another routine runs it to its end.
  Suspend await_transform(Routine routine);

  Wait wait;
  long long waitingSince = 0;
  Routine inner{nullptr};
};

}  // namespace engine
