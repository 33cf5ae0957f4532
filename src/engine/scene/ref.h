// The scene owns its objects. Everything else holds a Ref, which reads as null once its target is destroyed.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct Id {
  // The slot's place in bytes from the start of the table, rather than its index, so that following a Ref needs no
  // multiplication. Place 0 is always empty.
  std::uint32_t place = 0;
  std::uint32_t generation = 0;
};

// A generation is even while its object lives, and odd while the slot is free or allotted to an object yet to be
// made: so a Ref whose generation matches always finds its object.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Plain pointers, so that a Ref works during static construction and destruction too.
extern Slot* slots;
// Only while a subtree is being copied: by slot, the id that each object's copy will have. Null otherwise, so that
// copying a Ref touches no slot.
extern Id* twins;

inline Slot& SlotOf(Id id) { return *reinterpret_cast<Slot*>(reinterpret_cast<char*>(slots) + id.place); }
inline std::size_t IndexOf(Id id) { return id.place / sizeof(Slot); }

inline Object* Resolve(Id id) {
  const Slot& slot = SlotOf(id);
  if (slot.generation != id.generation) return nullptr;
  // Spares every caller a second test for null: the board follows thousands of Refs a frame.
  if (!slot.object) __builtin_unreachable();
  return slot.object;
}

inline Id Translate(Id id) {
  if (!twins) return id;
  const Id twin = twins[IndexOf(id)];
  return twin.place != 0 && SlotOf(id).generation == id.generation ? twin : id;
}

Id AllotId();
void ReleaseId(Id id);
// Bracket the copying of a subtree, and may nest.
void BeginTwins();
void EndTwins();
std::string TypeName(const std::type_info& type);
[[noreturn]] void ThrowNullRef(const std::type_info& type);

}  // namespace detail

// What a Ref can point at: a node or a component.
class Object {
 public:
  virtual ~Object() { Retire(); }
  Object& operator=(const Object&) = delete;

  bool destroyed() const { return detail::Resolve(id_) == nullptr; }

 protected:
  Object();
  Object(const Object& original);
  // Turns every Ref to this object null. The memory outlives the frame, so running code may finish.
  void Retire();

 private:
  template <class>
  friend class Ref;
  friend class Node;

  detail::Id id_;
};

// Converts to and from T*. Going through a null one throws, which ends the current call and no more.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id_ : detail::Id{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : id_(other.id_) {}

  // While a subtree is copied, a reference into it becomes one into the copy; so components need no cloning code.
  Ref(const Ref& other) noexcept : id_(detail::Translate(other.id_)) {}
  Ref& operator=(const Ref& other) noexcept {
    id_ = detail::Translate(other.id_);
    return *this;
  }
  // Only a copy translates; a move keeps its target, and costs nothing in a list that grows or is sorted.
  Ref(Ref&& other) noexcept = default;
  Ref& operator=(Ref&& other) noexcept = default;

  T* get() const { return static_cast<T*>(detail::Resolve(id_)); }
  operator T*() const { return get(); }
  explicit operator bool() const { return detail::Resolve(id_) != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* target = get();
    if (!target) detail::ThrowNullRef(typeid(T));
    return target;
  }

 private:
  template <class>
  friend class Ref;

  detail::Id id_;
};

template <class T>
using Refs = std::vector<Ref<T>>;

}  // namespace engine
