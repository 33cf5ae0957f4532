// Shows or hides nodes that a scene may have left unset.
#pragma once

#include "engine/scene/node.h"

inline void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

inline void SetActive(const engine::Refs<engine::Node>& nodes, bool active) {
  for (engine::Node* node : nodes) SetActive(node, active);
}
