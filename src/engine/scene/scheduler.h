// Keeps the lists behind the frame: who is due to start, who takes a turn in which phase, which routines run and what
// is waiting to be destroyed. Private to the scene graph.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class Scheduler {
 public:
  enum class Phase { FixedStep, Frame, LateFrame, EndOfFrame };

  // Inline, like Mark: showing an effect asks for both for each of its components.
  static Scheduler& Get() { return instance_ ? *instance_ : Create(); }
  static std::unique_ptr<Node> NewRoot(std::string name);
  // Into the order of building, less the destroyed ones.
  static void SortByOrder(Refs<Component>& components);
  // Runs one of a component's hooks; an exception is reported with the component's name.
  static void Invoke(Component& component, void (Component::*hook)());

  // Takes a new component into the frame; Wake then creates it, now or when the building is over.
  void Enlist(Component& component);
  void Wake(const Refs<Component>& components);
  void Wake(Component& component);
  // After the node's activity in the hierarchy may have changed: brings its subtree's hooks into line.
  void Wake(Node& node);
  bool building() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  void QueueStart(Component& component) { unstarted_.emplace_back(component); }
  // After a component's running or started flag has changed.
  void Mark(const Component& component) {
    const bool due = component.TakesTurns();
    // Most components take no turn at all, and the rest mostly one.
    for (unsigned phases = component.type_->phases; phases != 0; phases &= phases - 1) {
      const auto phase = static_cast<std::size_t>(std::countr_zero(phases));
      phases_[phase].due[component.turns_[phase]] = due;
    }
  }
  void RunStarts();
  void RunPhase(Phase phase);
  void Broadcast(const std::vector<Node*>& roots, void (Component::*hook)());

  void StartRoutine(Component& host, Routine routine);
  void StopRoutines(const Component& host);
  void StepRoutines(bool endOfFrame);

  void Doom(Node& node, float delaySeconds);
  void Doom(Component& component) { doomedComponents_.emplace_back(component); }
  // Memory is freed only between frames, since a destroyed object's code may still be on the stack.
  void Bury(std::unique_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
  void FinishFrame();

 private:
  static Scheduler& Create();
  // Never destroyed, for the same reason as the table of ids; null until first asked for, even in a static's
  // constructor.
  static constinit inline Scheduler* instance_ = nullptr;

  struct RunningRoutine {
    const Component* host;  // null once stopped
    Routine routine;
  };
  struct DoomedNode {
    Ref<Node> node;
    double time;
  };

  // Beside each component, whether it takes its turn, as 0 or 1: a phase then searches the bytes for those that do,
  // rather than reading every component, and a stage has thousands of hidden effects.
  struct Turns {
    std::vector<Component*> components;
    std::vector<std::uint8_t> due;
  };
  // Wakes what lies in waking_ from first on, in the order of building, and takes it off.
  void WakeFrom(std::size_t first);

  std::array<Turns, 4> phases_;
  Refs<Component> sleeping_;
  // One list for every wake under way, a stack: a hook may wake others meanwhile, which are listed above its caller's
  // and taken off before the caller goes on. No list is made for each activation, since a blast shows dozens.
  detail::WakeList waking_;
  Refs<Component> unstarted_;
  Refs<Component> startedBuffer_;  // empty: the queue's other buffer
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<DoomedNode> doomedNodes_;
  Refs<Component> doomedComponents_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::uint64_t nextOrder_ = 0;
  int buildDepth_ = 0;
};

}  // namespace engine
