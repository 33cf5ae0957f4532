// A component gives a node behaviour. Its hooks run in this order:
//
//   OnCreate    once, when its node is first active in the hierarchy
//   OnEnable    each time it becomes enabled on an active node
//   OnStart     once, before its first frame, after every OnCreate that is due
//   OnFixedStep, OnFrame, OnLateFrame, OnEndOfFrame    while it is enabled on an active node and not resting
//   OnDisable, OnDestroy    the latter only if it was created
//
// Components take their turns in the order in which they were added. One is copied with its node by its copy
// constructor, which points its Refs into the copy.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/message.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

namespace detail {

// The bits of ComponentType::hooks.
enum HookBit : unsigned { CreateHook = 1, EnableHook = 2, StartHook = 4, DisableHook = 8 };

// What Node::Add learns of a component's type.
struct ComponentType {
  std::unique_ptr<Component> (*copy)(const Component&);
  unsigned phases;  // a bit for each per-frame hook that it overrides
  unsigned hooks;   // the same for OnCreate, OnEnable, OnStart and OnDisable, which a blast runs for hundreds
};

}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& original) : Object(original), type_(original.type_), enabled_(original.enabled_) {}

  // Not yet usable in a constructor.
  Node& node() const { return *node_; }

  bool enabled() const { return enabled_; }
  void enabled(bool value);
  // Enabled, on a node that is active in the hierarchy.
  bool running() const { return running_; }

  // Removes this component alone, at the frame's end or at once.
  void Destroy();
  void DestroyNow();

  // Takes the routine's first step inside the call. It ends when the component is destroyed or its node is hidden.
  void Run(Routine routine);
  void StopRoutines();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnEndOfFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnQuit() {}
  virtual void Receive(Message&) {}

 protected:
  // A resting component takes no per-frame turns, and every other hook runs as ever: for one that mostly has nothing
  // to do, since a scene walks hundreds of them each frame.
  void Rest(bool resting);

 private:
  friend class Node;
  friend class Scheduler;
  template <class T>
  friend T* As(Component& component);

  // Brings the hooks into line with the node's activity and the enabled flag.
  void Refresh();
  bool Awake() const;
  bool TakesTurns() const { return running_ && started_ && !resting_; }
  // Runs the last hooks.
  void Finish();

  Node* node_ = nullptr;
  const detail::ComponentType* type_ = nullptr;
  std::uint64_t order_ = 0;
  std::array<std::uint32_t, 4> turns_{};  // its place in the list of each phase that it takes a turn in
  bool enabled_ = true;
  bool creating_ = false;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;
  bool dying_ = false;
  bool resting_ = false;
};

namespace detail {

// A component to wake, with its place in the order of building, read while it surely lived: a list of these is
// sorted without resolving a Ref at every step, and the Ref still tells whether a hook has destroyed it since.
struct Waking {
  std::uint64_t order;
  Ref<Component> component;
};
using WakeList = std::vector<Waking>;

}  // namespace detail

}  // namespace engine
