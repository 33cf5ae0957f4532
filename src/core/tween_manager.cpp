/*
 * Starts or shortens the effects of a widget tree. OnActiveAll enables the tweens and labels on
 * its own node and plays the particles below it; OnActiveTweenAllRoop has each TweenManager under
 * a node do the same. The Roop methods hand a small function to ForDescendants, which does the
 * walking.
 */
#include "core/tween_manager.h"

#include "engine/ui/label.h"
#include "engine/ui/particles.h"
#include "engine/ui/widget_tween.h"

namespace {

template <class T>
void EnableEvery(engine::Node& node) {
  for (const auto& component : node.components()) {
    if (dynamic_cast<T*>(component.get())) component->enabled(true);
  }
}

// The parent itself is not visited: with A holding B and B holding C, a call on A visits C, then
// B.
void ForDescendants(engine::Node& parent, void (*visit)(engine::Node&)) {
  for (const auto& child : parent.Children()) {
    ForDescendants(*child, visit);
    visit(*child);
  }
}

}  // namespace

void TweenManager::OnActiveAll() {
  OnActivePosition();
  OnActiveScale();
  OnActiveLabel();
  OnActiveParticleAllPlay();
}

void TweenManager::OnActivePosition() { EnableEvery<engine::PositionTween>(node()); }
void TweenManager::OnActiveScale() { EnableEvery<engine::ScaleTween>(node()); }
void TweenManager::OnActiveLabel() { EnableEvery<engine::Label>(node()); }

void TweenManager::OnActiveParticleAllPlayRoop(engine::Node& parent) {
  ForDescendants(parent, [](engine::Node& node) {
    if (auto* particles = node.Get<engine::Particles>()) particles->Play();
  });
}

void TweenManager::OnActiveTweenAllRoop(engine::Node& parent) {
  ForDescendants(parent, [](engine::Node& node) {
    // Managers can be nested, and particles below two of them are told to play twice.
    if (auto* manager = node.Get<TweenManager>()) manager->OnActiveAll();
  });
}

void TweenManager::TweenSkipAllRoop(engine::Node& parent) {
  ForDescendants(parent, [](engine::Node& node) {
    PositionSkip(node);
    ScaleSkip(node);
  });
}

void TweenManager::PositionSkip(engine::Node& node) {
  // Nothing in this class restores the old duration.
  if (auto* tween = node.Get<engine::PositionTween>()) tween->duration = 0;
}

void TweenManager::ScaleSkip(engine::Node& node) {
  if (auto* tween = node.Get<engine::ScaleTween>()) tween->duration = 0;
}

void TweenManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OnActiveAll, OnActivePosition, OnActiveScale, OnActiveLabel, OnActiveParticleAllPlay,
                OnActiveTweenAll);
}
