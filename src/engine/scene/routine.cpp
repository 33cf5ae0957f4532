/*
 * Runs coroutines a step at a time, innermost first: an awaited routine is kept in its awaiter's
 * promise, and Step descends to it before anything outside it may go on.
 */
#include "engine/scene/routine.h"

#include "engine/core/clock.h"
#include "engine/core/fault.h"

namespace engine {
namespace {

// The frame's length is a float, so sixty of them fall a hair short of or beyond a second.
constexpr double Slack = 1e-5;

}  // namespace

Wait Seconds(float seconds) {
  return {[end = clock::GameTime() + seconds - Slack] { return clock::GameTime() >= end; }};
}

// Returning from here takes the coroutine to its final suspension, so a routine that threw counts
// as done and its awaiter goes on.
void Routine::promise_type::unhandled_exception() { ReportCurrentException(); }

Routine::promise_type::Suspend Routine::promise_type::await_transform(Wait next) {
  wait = std::move(next);
  waitingSince = clock::FrameCount();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine routine) {
  routine.Begin();
  // It ended without waiting, so the awaiter carries on without suspending.
  if (routine.done()) return {.ready = true};
  inner = std::move(routine);
  return {};
}

void Routine::Begin() { handle_.resume(); }

void Routine::Step(bool endOfFrame) {
  promise_type& promise = handle_.promise();
  if (promise.inner.handle_) {
    promise.inner.Step(endOfFrame);
    if (!promise.inner.done()) return;
    // Cleared before resuming, as the next Step would otherwise descend into a finished routine.
    promise.inner = Routine(nullptr);
  } else {
    if (promise.wait.endOfFrame != endOfFrame) return;
    if (!endOfFrame && promise.waitingSince == clock::FrameCount()) return;
    if (promise.wait.over && !promise.wait.over()) return;
  }
  handle_.resume();
}

}  // namespace engine
