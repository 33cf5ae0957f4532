// Wakes the widget tweens, labels and particles of a subtree when a message says so, or skips the tweens to their end.
#pragma once

#include "engine/scene/node.h"

class TweenManager : public engine::Component {
 public:
  void OnActiveAll();
  // These three are for this node alone.
  void OnActivePosition();
  void OnActiveScale();
  void OnActiveLabel();
  // The rest are for a node's descendants, children before their parents.
  void OnActiveParticleAllPlay() { OnActiveParticleAllPlayRoop(node()); }
  static void OnActiveParticleAllPlayRoop(engine::Node& parent);
  void OnActiveTweenAll() { OnActiveTweenAllRoop(node()); }
  static void OnActiveTweenAllRoop(engine::Node& parent);
  static void TweenSkipAll(engine::Node& parent) { TweenSkipAllRoop(parent); }
  static void TweenSkipAllRoop(engine::Node& parent);

  static void PositionSkip(engine::Node& node);
  static void ScaleSkip(engine::Node& node);

  void Receive(engine::Message& message) override;
};
