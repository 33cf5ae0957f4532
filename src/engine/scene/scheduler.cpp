#include "engine/scene/scheduler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/fault.h"

namespace engine {

Scheduler& Scheduler::Get() {
  // Never destroyed, for the same reason as the table of ids.
  static auto* const instance = new Scheduler;
  return *instance;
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
  std::erase_if(components, [](const Ref<Component>& component) { return !component; });
  const auto order = [](const Ref<Component>& component) { return component.get()->order_; };
  // A subtree mostly lists its components in the order of building already.
  if (std::ranges::is_sorted(components, {}, order)) return;
  // Each resolved once, and not at every comparison.
  std::vector<std::pair<std::uint64_t, Component*>> keyed;
  keyed.reserve(components.size());
  for (const Ref<Component>& component : components) keyed.emplace_back(order(component), component.get());
  std::ranges::sort(keyed, {}, &std::pair<std::uint64_t, Component*>::first);
  std::ranges::transform(keyed, components.begin(), [](const auto& entry) { return Ref<Component>(entry.second); });
}

void Scheduler::Enlist(Component& component) {
  component.order_ = ++nextOrder_;
  for (std::size_t phase = 0; phase < phases_.size(); ++phase) {
    if (component.type_->phases >> phase & 1) phases_[phase].push_back(&component);
  }
}

void Scheduler::Wake(Refs<Component> components) {
  if (building()) {
    std::erase_if(components, [this](const Ref<Component>& component) {
      const bool asleep = component && !component->created_;
      if (asleep) sleeping_.push_back(component);
      return asleep;
    });
  }
  SortByOrder(components);
  for (const Ref<Component>& component : components) {
    if (component) component->Refresh();
  }
}

void Scheduler::EndBuild() {
  if (--buildDepth_ == 0) Wake(std::exchange(sleeping_, {}));
}

void Scheduler::RunStarts() {
  while (!unstarted_.empty()) {
    Refs<Component> due = std::exchange(unstarted_, {});
    SortByOrder(due);
    for (const Ref<Component>& component : due) {
      if (!component || !component->running_ || component->started_) continue;
      component->started_ = true;
      Invoke(*component, &Component::OnStart);
    }
  }
}

void Scheduler::RunPhase(Phase phase) {
  static constexpr void (Component::*Hooks[])() = {&Component::OnFixedStep, &Component::OnFrame,
                                                   &Component::OnLateFrame, &Component::OnEndOfFrame};
  RunStarts();
  const auto index = static_cast<std::size_t>(phase);
  const std::vector<Component*>& components = phases_[index];
  // By index: a hook may add components.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.running_ && component.started_) Invoke(component, Hooks[index]);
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
  for (auto& components : phases_) {
    std::erase_if(components, [](const Component* component) { return component->destroyed(); });
  }
  std::exchange(graveyard_, {}).clear();
}

}  // namespace engine
