// Making, copying and removing nodes, in three families that differ in small ways.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/util/collections.h"

namespace Halvenor::Basic::SceneNode {

// Templates that ship with the game: each builds itself on the node that it is given.
inline std::map<std::string, std::function<void(engine::Node&)>> templates;

// Null, and a line in the log, when there is no such template.
engine::Node* CreateFromResources(const std::string& path);

// Hides and detaches the node at once, so that nothing finds it while it waits to be destroyed.
void Destroy(engine::Node* object, float time = 0);

// With the source's name and local placement, under its parent unless another is given. Null for no source.
engine::Node* Clone(const engine::Node* object, engine::Node* parent = nullptr);

// Replaces each entry of the list by its copy, and gives the copies' components.
template <class T>
std::optional<engine::Refs<T>> GetCloneBaseList(engine::Refs<engine::Node>& list, engine::Node* parent) {
  if (list.empty()) {
    Debug::Log("listが設定されていません。");
    return std::nullopt;
  }
  for (engine::Ref<engine::Node>& entry : list) entry = Clone(entry, parent);
  return Cast::GetUpCastList<T>(list);
}

}  // namespace Halvenor::Basic::SceneNode

namespace Halv::SceneNodeCustom {

using Halvenor::Basic::SceneNode::Clone;
using Halvenor::Basic::SceneNode::CreateFromResources;

// The plain removal.
void Destroy(engine::Node* object);
// The safe removal, which also lets go of the node's picture.
void Destroy(engine::Node* object, float time);

}  // namespace Halv::SceneNodeCustom

namespace HV::SceneNodeExtensions {

using Halvenor::Basic::SceneNode::Clone;
using Halvenor::Basic::SceneNode::CreateFromResources;

inline void Destroy(engine::Node* object, float time = 0) { Halv::SceneNodeCustom::Destroy(object, time); }

template <class T>
T* Clone(const engine::Node* object, engine::Node* parent = nullptr) {
  engine::Node* copy = Clone(object, parent);
  return copy ? copy->Get<T>() : nullptr;
}

}  // namespace HV::SceneNodeExtensions
