#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/fault.h"

namespace engine {

Scheduler& Scheduler::Create() {
  instance_ = new Scheduler;
  return *instance_;
}

std::unique_ptr<Node> Scheduler::NewRoot(std::string name) {
  std::unique_ptr<Node> root(new Node);
  root->name = std::move(name);
  return root;
}

void Scheduler::Invoke(Component& component, void (Component::*hook)()) {
  try {
    (component.*hook)();
  } catch (const std::exception& error) {
    ReportFault(fmt::format("exception in {} on \"{}\": {}", detail::TypeName(typeid(component)), component.node().name,
                            error.what()));
  } catch (...) {
    ReportCurrentException();
  }
}

void Scheduler::SortByOrder(Refs<Component>& components) {
  // Each resolved once, and not at every comparison; the keys' buffer is kept, since the board sorts a list for
  // every effect that it shows. No hook runs in here, so one buffer serves every call.
  using Keyed = std::pair<std::uint64_t, Component*>;
  static std::vector<Keyed> keyed;
  keyed.clear();
  bool sorted = true;
  for (const Ref<Component>& reference : components) {
    Component* component = reference.get();
    if (!component) continue;
    sorted = sorted && (keyed.empty() || keyed.back().first <= component->order_);
    keyed.emplace_back(component->order_, component);
  }
  // A subtree mostly lists its components in the order of building already.
  if (sorted && keyed.size() == components.size()) return;
  if (!sorted) std::ranges::sort(keyed, {}, &Keyed::first);
  components.resize(keyed.size());
  std::ranges::transform(keyed, components.begin(), [](const Keyed& entry) { return Ref<Component>(entry.second); });
}

void Scheduler::Enlist(Component& component) {
  component.order_ = ++nextOrder_;
  for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
    if (!(component.type_->phases >> phase & 1)) continue;
    Turns& turns = phases_[phase];
    component.turns_[phase] = static_cast<std::uint32_t>(turns.components.size());
    turns.components.push_back(&component);
    turns.due.push_back(component.TakesTurns());
  }
}

void Scheduler::Wake(const Refs<Component>& components) {
  const std::size_t first = waking_.size();
  for (const Ref<Component>& reference : components) {
    if (const Component* component = reference) waking_.push_back({component->order_, reference});
  }
  WakeFrom(first);
}

void Scheduler::Wake(Component& component) {
  const std::size_t first = waking_.size();
  waking_.push_back({component.order_, component});
  WakeFrom(first);
}

void Scheduler::Wake(Node& node) {
  // Only what is active on one side of the change has hooks to run.
  const std::size_t first = waking_.size();
  node.UpdateActivity(&waking_, !node.activeInHierarchy_);
  WakeFrom(first);
}

void Scheduler::WakeFrom(std::size_t first) {
  // Taken off even if a hook throws past its guard.
  struct TakeOff {
    detail::WakeList& list;
    std::size_t first;
    ~TakeOff() { list.resize(first); }
  } takeOff{waking_, first};
  const auto listed = [&] {
    return std::ranges::subrange(waking_.begin() + static_cast<std::ptrdiff_t>(first), waking_.end());
  };
  if (building()) {
    const auto asleep = std::ranges::remove_if(listed(), [this](const detail::Waking& waking) {
      const bool asleep = waking.component && !waking.component->created_;
      if (asleep) sleeping_.push_back(waking.component);
      return asleep;
    });
    waking_.erase(asleep.begin(), asleep.end());
  }
  // A subtree mostly lists its components in the order of building already.
  if (!std::ranges::is_sorted(listed(), {}, &detail::Waking::order))
    std::ranges::sort(listed(), {}, &detail::Waking::order);
  // By index: the hooks list more above the end, and may move the list.
  for (std::size_t i = first, end = waking_.size(); i < end; ++i) {
    if (Component* component = waking_[i].component) component->Refresh();
  }
}

void Scheduler::EndBuild() {
  if (--buildDepth_ == 0) Wake(std::exchange(sleeping_, {}));
}

void Scheduler::RunStarts() {
  while (!unstarted_.empty()) {
    // The two lists trade buffers, rather than grow one afresh each frame: a blast queues hundreds.
    Refs<Component> due = std::exchange(unstarted_, std::move(startedBuffer_));
    // Only an OnStart has an order to keep; a blast starts hundreds of components that have none.
    std::erase_if(due, [this](const Ref<Component>& reference) {
      Component* component = reference.get();
      if (!component || !component->running_ || component->started_) return true;
      if (component->type_->hooks & detail::StartHook) return false;
      component->started_ = true;
      Mark(*component);
      return true;
    });
    SortByOrder(due);
    for (const Ref<Component>& component : due) {
      if (!component || !component->running_ || component->started_) continue;
      component->started_ = true;
      Mark(*component);
      if (component->type_->hooks & detail::StartHook) Invoke(*component, &Component::OnStart);
    }
    due.clear();
    startedBuffer_ = std::move(due);
  }
}

void Scheduler::RunPhase(Phase phase) {
  static constexpr void (Component::*Hooks[])() = {&Component::OnFixedStep, &Component::OnFrame,
                                                   &Component::OnLateFrame, &Component::OnEndOfFrame};
  RunStarts();
  const auto index = static_cast<std::size_t>(phase);
  const Turns& turns = phases_[index];
  // By index, with the list read afresh after every turn: a hook may add components. Most sit out, so the bytes are
  // searched for the next one that is due rather than read one by one.
  for (std::size_t i = 0; i < turns.due.size(); ++i) {
    const auto* next = static_cast<const std::uint8_t*>(std::memchr(&turns.due[i], 1, turns.due.size() - i));
    if (!next) break;
    i = static_cast<std::size_t>(next - turns.due.data());
    Invoke(*turns.components[i], Hooks[index]);
  }
}

void Scheduler::Broadcast(const std::vector<Node*>& roots, void (Component::*hook)()) {
  Refs<Component> all;
  for (const Node* root : roots) std::ranges::copy(root->SubtreeComponents(Search::Active), std::back_inserter(all));
  SortByOrder(all);
  for (const Ref<Component>& component : all) {
    if (component && component->created_) Invoke(*component, hook);
  }
}

void Scheduler::StartRoutine(Component& host, Routine routine) {
  if (host.destroyed() || !host.node().activeInHierarchy()) return;
  // Listed before its first step, which may already stop it.
  routines_.push_back(std::make_unique<RunningRoutine>(&host, std::move(routine)));
  routines_.back()->routine.Begin();
}

void Scheduler::StopRoutines(const Component& host) {
  for (const auto& running : routines_) {
    if (running->host == &host) running->host = nullptr;
  }
}

void Scheduler::StepRoutines(bool endOfFrame) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& running = *routines_[i];
    if (!running.host || running.routine.done()) continue;
    try {
      running.routine.Step(endOfFrame);
    } catch (...) {
      ReportCurrentException();
      running.host = nullptr;
    }
  }
}

void Scheduler::Doom(Node& node, float delaySeconds) {
  doomedNodes_.push_back({node, clock::GameTime() + delaySeconds});
}

void Scheduler::FinishFrame() {
  // By index: OnDestroy may doom more.
  for (std::size_t i = 0; i < doomedComponents_.size(); ++i) {
    if (Component* component = doomedComponents_[i]) component->DestroyNow();
  }
  doomedComponents_.clear();
  for (std::size_t i = 0; i < doomedNodes_.size(); ++i) {
    if (Node* node = doomedNodes_[i].node; node && doomedNodes_[i].time <= clock::GameTime()) node->DestroyNow();
  }
  std::erase_if(doomedNodes_, [](const DoomedNode& doomed) { return !doomed.node; });
  std::erase_if(routines_, [](const auto& running) { return !running->host || running->routine.done(); });

  if (graveyard_.empty()) return;
  for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
    Turns& turns = phases_[phase];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < turns.components.size(); ++i) {
      Component* component = turns.components[i];
      if (component->destroyed()) continue;
      component->turns_[phase] = static_cast<std::uint32_t>(kept);
      turns.components[kept] = component;
      turns.due[kept++] = turns.due[i];
    }
    turns.components.resize(kept);
    turns.due.resize(kept);
  }
  std::exchange(graveyard_, {}).clear();
}

}  // namespace engine
