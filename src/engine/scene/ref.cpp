/*
 * Gives objects ids made of a place in one slot table and a generation, so that an id outliving
 * its object can be recognised. Construction fills the slot and Retire releases it for reuse,
 * while a second table maps originals to their twins during a copy.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace detail {
namespace {

// Stands in until the first id is allotted, so that slots can be read even during static
// initialisation.
Slot noObjects[1];

struct Table {
  // Place 0 is taken from the start and not handed out by AllotId.
  std::vector<Slot> slots{1};
  std::vector<Id> twins{1};  // beside the slots
  std::vector<std::uint32_t> free;
  int copies = 0;  // under way
};

// Never destroyed: objects and Refs in static storage may outlive any other static.
Table& table() {
  static auto* const instance = new Table;
  return *instance;
}

}  // namespace

constinit Slot* slots = noObjects;
constinit Id* twins = nullptr;

Id AllotId() {
  Table& t = table();
  if (t.free.empty()) {
    // A place in bytes must fit in an Id.
    if (t.slots.size() >= std::numeric_limits<std::uint32_t>::max() / sizeof(Slot))
      throw std::length_error("too many objects");
    t.free.push_back(static_cast<std::uint32_t>(t.slots.size()));
    t.slots.emplace_back();
    t.twins.emplace_back();
    // Growth may move both vectors, so the raw pointers are renewed; twins stays null unless a
    // copy is under way.
    slots = t.slots.data();
    if (twins) twins = t.twins.data();
  }
  const std::uint32_t slot = t.free.back();
  t.free.pop_back();
  // The object takes up the generation when it is made.
  return {static_cast<std::uint32_t>(slot * sizeof(Slot)), slots[slot].generation + 1};
}

void ReleaseId(Id id) {
  Slot& slot = SlotOf(id);
  // From a slot at generation 4 an id gets 5, its object writes 5 and release leaves 6. A second
  // release of 5 matches neither case and does nothing.
  const bool live = slot.generation == id.generation, unmade = slot.generation + 1 == id.generation;
  if (!live && !unmade) return;
  slot = {.generation = id.generation + 1};
  table().free.push_back(static_cast<std::uint32_t>(IndexOf(id)));
}

void BeginTwins() {
  Table& t = table();
  ++t.copies;
  twins = t.twins.data();
}

void EndTwins() {
  // Copies may nest, so the outermost one ends the translation.
  if (--table().copies == 0) twins = nullptr;
}

std::string TypeName(const std::type_info& type) {
  // The demangler allocates with malloc, hence free; on failure it returns null and the raw name
  // is used.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : type.name();
}

void ThrowNullRef(const std::type_info& type) {
  throw std::logic_error("unset or destroyed reference to " + TypeName(type));
}

}  // namespace detail

Object::Object() : id_(detail::AllotId()) { detail::SlotOf(id_) = {this, id_.generation}; }

Object::Object(const Object& original) : id_(detail::Translate(original.id_)) {
  // The same place back means that no twin was allotted, so the copy gets an id of its own.
  if (id_.place == original.id_.place) id_ = detail::AllotId();
  detail::SlotOf(id_) = {this, id_.generation};
}

void Object::Retire() { detail::ReleaseId(id_); }

}  // namespace engine
