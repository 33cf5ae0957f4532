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
  const auto awake = [this] { return !dying_ && node_->activeInHierarchy(); };
  if (awake() && !created_) {
    created_ = creating_ = true;
    if (type_->hooks & detail::CreateHook) Scheduler::Invoke(*this, &Component::OnCreate);
    creating_ = false;
  }
  if (creating_) return;
  if (!awake()) StopRoutines();
  if (running_ == (awake() && enabled_)) return;
  running_ = !running_;
  Scheduler::Get().Mark(*this);
  if (running_ && !started_) Scheduler::Get().QueueStart(*this);
  if (type_->hooks & (running_ ? detail::EnableHook : detail::DisableHook))
    Scheduler::Invoke(*this, running_ ? &Component::OnEnable : &Component::OnDisable);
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
