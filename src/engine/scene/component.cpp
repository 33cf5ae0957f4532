#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scheduler.h"

namespace engine {

void Component::enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (created_) Refresh();
}

// Each hook may change the state that called for it, so the state is read afresh after every one.
void Component::Refresh() {
  if (!created_ && Awake()) {
    created_ = true;
    if (type_->hooks & detail::CreateHook) {
      creating_ = true;
      Scheduler::Invoke(*this, &Component::OnCreate);
      creating_ = false;
    }
  }
  if (creating_) return;
  const bool awake = Awake();
  if (!awake) StopRoutines();
  const bool running = awake && enabled_;
  if (running_ == running) return;
  running_ = running;
  Scheduler& scheduler = Scheduler::Get();
  scheduler.Mark(*this);
  if (running && !started_) {
    // With neither a start nor a turn to wait for, starting changes nothing: a blast shows a hundred such.
    if (type_->phases == 0 && !(type_->hooks & detail::StartHook)) {
      started_ = true;
    } else {
      scheduler.QueueStart(*this);
    }
  }
  if (type_->hooks & (running ? detail::EnableHook : detail::DisableHook))
    Scheduler::Invoke(*this, running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Rest(bool resting) {
  if (resting_ == resting || dying_) return;
  resting_ = resting;
  Scheduler::Get().Mark(*this);
}

void Component::Finish() {
  if (std::exchange(dying_, true)) return;
  Refresh();
  if (created_) Scheduler::Invoke(*this, &Component::OnDestroy);
  StopRoutines();
}

void Component::Destroy() { Scheduler::Get().Doom(*this); }

void Component::DestroyNow() {
  if (dying_) return;
  Finish();
  if (destroyed()) return;  // its last hook destroyed the node
  Retire();
  const auto owner = std::ranges::find(node_->components_, this, &std::unique_ptr<Component>::get);
  Scheduler::Get().Bury(std::move(*owner));
  node_->components_.erase(owner);
}

void Component::Run(Routine routine) { Scheduler::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutines() { Scheduler::Get().StopRoutines(*this); }

}  // namespace engine
