// Everyday work on a scene's parts: showing, hiding, lettering and copying them. A part that the scene has left unset
// is passed over.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/label.h"

inline void SetActive(engine::Target target, bool active) {
  if (target.node) target.node->SetActive(active);
}

inline void SetActive(const engine::Refs<engine::Node>& nodes, bool active) {
  for (engine::Node* node : nodes) SetActive(node, active);
}

inline void Show(engine::Target target) { SetActive(target, true); }
inline void Hide(engine::Target target) { SetActive(target, false); }
inline bool Shown(engine::Target target) { return target.node && target.node->activeSelf(); }

inline void SetText(engine::Label* label, std::string_view text) {
  if (label) label->text(text);
}

// A shown copy of a hidden template, that far from it.
template <class T>
T& CopyOf(engine::Ref<T> original, engine::Vec2 offset = {0, 0}) {
  engine::Node& copy = original->node().Copy();
  copy.localPosition += engine::Vec3(offset, 0);
  copy.SetActive(true);
  return *copy.Get<T>();
}
