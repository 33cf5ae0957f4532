// Helpers for lists and tables. A container that may be absent is passed by pointer and returned as an optional, and
// an item is null when it is a pointer, Ref or optional that holds nothing.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/node.h"
#include "foundation/debug.h"

namespace Halvenor::Basic::Collection {

using Dictionary = std::map<std::string, std::string>;

template <class T>
bool IsNull(const T& item) {
  if constexpr (!std::is_arithmetic_v<T> && std::is_constructible_v<bool, T>) return !item;
  return false;
}

template <class Container>
bool IsNullOrEmpty(const Container* container) {
  return !container || std::empty(*container);
}

// A grid counts its cells, not its rows.
template <class T>
bool IsNullOrEmpty(const std::vector<std::vector<T>>* grid) {
  return !grid || std::ranges::all_of(*grid, &std::vector<T>::empty);
}

template <class Container>
bool IsNullOrExist(const Container* items, std::size_t index) {
  return !items || index >= std::size(*items) || IsNull((*items)[index]);
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>* list, std::size_t index) {
  return IsNullOrExist(list, index);
}

template <class Key, class Value>
bool IsNullOrEmpty(const std::map<Key, Value>* table, const std::type_identity_t<Key>& key) {
  return !table || !table->contains(key) || IsNull(table->at(key));
}

template <class T, class... Items>
std::vector<T> ToCollection(Items&&... items) {
  return {T(std::forward<Items>(items))...};
}

template <class T, class... Items>
std::optional<std::vector<T>> ToList(Items&&... items) {
  if (sizeof...(items) == 0) return std::nullopt;
  return ToCollection<T>(std::forward<Items>(items)...);
}

// Appends the items that are not null. The list stays absent only when there are no items at all.
template <class T>
std::optional<std::vector<T>>& AddCollection(std::optional<std::vector<T>>& list, const std::vector<T>& items) {
  if (!items.empty() && !list) list.emplace();
  for (const T& item : items) {
    if (!IsNull(item)) list->push_back(item);
  }
  return list;
}

// Adds key, value, key, value... to the table, making it when absent. Null for no items or an odd number of them; a
// null or repeated key throws.
template <class T>
std::map<T, T>* CollectionToDictionary(std::optional<std::map<T, T>>& table, const std::vector<T>& items) {
  if (items.empty()) return nullptr;
  if (!table) table.emplace();
  if (items.size() % 2 != 0) {
    Debug::LogError("Hash requires an even number of arguments!");
    return nullptr;
  }
  for (std::size_t i = 0; i < items.size(); i += 2) {
    if (IsNull(items[i]) || !table->emplace(items[i], items[i + 1]).second) {
      throw std::invalid_argument("a key is null or repeated");
    }
  }
  return &*table;
}

template <class T>
std::optional<std::map<T, T>> CollectionToHashtable(const std::vector<T>& items) {
  std::optional<std::map<T, T>> table;
  return CollectionToDictionary(table, items) ? table : std::nullopt;
}

inline std::optional<Dictionary> CollectionToDictionary(const std::vector<std::string>& items) {
  return CollectionToHashtable(items);
}

}  // namespace Halvenor::Basic::Collection

namespace Halv::CollectionsCustom {

using namespace Halvenor::Basic::Collection;

// Null for a list that was absent or empty.
template <class T>
std::vector<T>* RemoveAtNull(std::vector<T>* list) {
  if (!list || list->empty()) return nullptr;
  std::erase_if(*list, IsNull<T>);
  return list;
}

}  // namespace Halv::CollectionsCustom

namespace Halvenor::Basic::Cast {

// Every T on the nodes, in their order; absent when there is none.
template <class T>
std::optional<engine::Refs<T>> GetUpCastList(const engine::Refs<engine::Node>& objects) {
  if (objects.empty()) Debug::Log("オブジェクトが設定されていません。");
  std::optional<engine::Refs<T>> list;
  for (const engine::Node* object : objects) {
    if (!object) continue;
    for (const auto& component : object->components()) {
      if (T* found = dynamic_cast<T*>(component.get())) Collection::AddCollection(list, {engine::Ref(found)});
    }
  }
  return list;
}

}  // namespace Halvenor::Basic::Cast
