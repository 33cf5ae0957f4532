// A node is a named place in the scene tree that holds components and children.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Whether a search looks into inactive nodes too.
enum class Search { Active, All };
// Which placement stays the same when a node changes its parent.
enum class Keep { Local, World };

template <class T>
T* As(Component& component);

namespace tween {
struct Tally;
}

class Node final : public Object {
 public:
  ~Node() override;

  std::string name;
  Vec3 localPosition{0, 0, 0};
  Vec3 localScale{1, 1, 1};
  // Degrees; z turns anticlockwise, while x and y flatten and mirror the node as a turned card would look.
  Vec3 localAngles{0, 0, 0};

  // The placement in the world, in screen units. Depths add up and are never scaled.
  Vec3 position() const;
  void position(Vec3 world);
  Vec3 angles() const;
  void angles(Vec3 world);
  Vec3 worldScale() const;
  Affine LocalToParent() const {
    // Inline for the many nodes that are not turned, since placing a node walks every ancestor.
    if (localAngles == Vec3(0)) return {{localScale.x, 0}, {0, localScale.y}, Vec2(localPosition)};
    return TurnedToParent();
  }
  Affine LocalToWorld() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the hooks of the whole subtree inside the call.
  void SetActive(bool active);

  // Null at the top of a scene.
  Node* parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
  // Null moves the node to the top of its scene.
  void SetParent(Node* parent, Keep keep = Keep::Local);
  // Moves the node out of its scene, so that scene changes leave it alone.
  void KeepAcrossScenes();
  bool IsInside(const Node& ancestor) const;

  Node& AddChild(std::string childName, Vec2 at = {0, 0}, float z = 0);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& Child(int index) const { return *children_.at(index); }
  // A snapshot, safe to walk while the tree changes.
  Refs<Node> Children() const;
  // By name, or by a path such as "Body/Head"; inactive ones too.
  Node* FindChild(std::string_view path) const;

  // A deep copy with the same name and local placement, under this node's parent or the given one. It is created at
  // once if it is active there, and starts later, so the caller can set its fields first.
  Node& Copy(Node* parent = nullptr) const;

  // Removes the subtree, at the frame's end or at once.
  void Destroy(float delaySeconds = 0);
  void DestroyNow();

  template <class T, class... Args>
  T& Add(Args&&... args);

  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* found = As<T>(*component)) return found;
    }
    return nullptr;
  }
  // These three begin with the node itself.
  template <class T>
  T* GetInParents() const {
    for (const Node* node = this; node; node = node->parent_) {
      if (T* found = node->Get<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetInChildren(Search search = Search::Active) const {
    T* found = nullptr;
    Walk(search, [&](Component& component) { return (found = As<T>(component)) == nullptr; });
    return found;
  }
  template <class T>
  Refs<T> GetAllInChildren(Search search = Search::Active) const {
    Refs<T> all;
    Walk(search, [&](Component& component) {
      if (auto* found = As<T>(component)) all.emplace_back(found);
      return true;
    });
    return all;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Each tells whether anybody answered; an inactive node never does.
  bool Send(std::string_view message) { return Deliver(Message(message)); }
  bool Send(std::string_view message, std::string text) { return Deliver(Message(message, std::move(text))); }
  bool SendValue(std::string_view message, std::any value) { return Deliver(Message(message, std::move(value))); }
  // Whether a component here knows the message, active or not.
  bool Answers(std::string_view message) const;

 private:
  friend class Component;
  friend class Scheduler;
  friend struct tween::Tally;

  Node() = default;
  Node(const Node& original);

  void Attach(std::unique_ptr<Component> component);
  Node& Adopt(std::unique_ptr<Node> child);
  std::unique_ptr<Node> Detach();
  Node& SceneRoot();
  float WorldDepth() const;
  Affine TurnedToParent() const;
  void RequireAlive() const;
  // Lists in affected what is active on the side of the change that has hooks to run.
  void UpdateActivity(detail::WakeList* affected = nullptr, bool activating = false);
  void RefreshActivity();
  bool Deliver(Message message);
  // Depth first, until the visitor returns false.
  bool Walk(Search search, const std::function<bool(Component&)>& visit) const;
  Refs<Component> SubtreeComponents(Search search) const;
  void ListComponents(Search search, Refs<Component>& all) const;
  void ListSubtree(std::vector<const Object*>& objects) const;
  std::unique_ptr<Node> CopySubtree() const;
  void RetireSubtree();

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // How many unfinished tweens of each kind move this node. A copy has none.
  std::array<int, 3> tweens_{};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dying_ = false;
};

// While one of these lives, new components sleep, so that a subtree can be built and wired before any of it is
// created. Scenes are built under one; use another to build a window while the game runs.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
};

namespace detail {

template <class T>
std::unique_ptr<Component> CopyComponent(const Component& original) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(original));
  } else {
    return nullptr;
  }
}

// A hook that is not overridden still has the base's type; a private override fails the expression.
using BaseHook = void (Component::*)();
// clang-format off
template <class T>
inline constexpr ComponentType TypeOf{
    &CopyComponent<T>,
    !requires { requires std::is_same_v<decltype(&T::OnFixedStep), BaseHook>; } * 1u +
    !requires { requires std::is_same_v<decltype(&T::OnFrame), BaseHook>; } * 2u +
    !requires { requires std::is_same_v<decltype(&T::OnLateFrame), BaseHook>; } * 4u +
    !requires { requires std::is_same_v<decltype(&T::OnEndOfFrame), BaseHook>; } * 8u,
    !requires { requires std::is_same_v<decltype(&T::OnCreate), BaseHook>; } * CreateHook +
    !requires { requires std::is_same_v<decltype(&T::OnEnable), BaseHook>; } * EnableHook +
    !requires { requires std::is_same_v<decltype(&T::OnStart), BaseHook>; } * StartHook +
    !requires { requires std::is_same_v<decltype(&T::OnDisable), BaseHook>; } * DisableHook};
// clang-format on

}  // namespace detail

// The component as a T, or null. A final class is known by its type record alone, which costs far less than a cast
// through the hierarchy: a touch surveys every component on the screen. For a base class the answer depends on the
// component's class alone, so each class is cast once and its answer kept by its type record (a list measures its rows'
// widgets every frame); two classes that share a place only cast again.
template <class T>
T* As(Component& component) {
  if constexpr (std::is_final_v<T>) {
    return component.type_ == &detail::TypeOf<T> ? static_cast<T*>(&component) : nullptr;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    struct Known {
      const detail::ComponentType* type = nullptr;
      bool is = false;
    };
    static thread_local std::array<Known, 64> known;
    const detail::ComponentType* type = component.type_;
    if (!type) return dynamic_cast<T*>(&component);
    Known& slot = known[reinterpret_cast<std::uintptr_t>(type) / sizeof(detail::ComponentType) % known.size()];
    if (slot.type != type) slot = {type, dynamic_cast<T*>(&component) != nullptr};
    return slot.is ? static_cast<T*>(&component) : nullptr;
  } else {
    return dynamic_cast<T*>(&component);
  }
}

inline bool Component::Awake() const { return !dying_ && node_->activeInHierarchy(); }

template <class T, class... Args>
T& Node::Add(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  static_cast<Component&>(added).type_ = &detail::TypeOf<T>;
  Attach(std::move(component));
  return added;
}

}  // namespace engine
