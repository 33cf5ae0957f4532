/*
 * Changes subtrees through two components that call each other. SceneChange notes the target and
 * wakes the LoadManager, whose OnFrame steps through its modes: fade to black, FinishFadeOut to
 * swap the subtrees, fade back, FinishFadeIn to put the LoadManager's node to sleep. FadeOutSet
 * and FadeInSet each last one frame and start a fade.
 */
#include "core/scene_switcher.h"

#include "core/global.h"
#include "engine/core/clock.h"
#include "engine/ui/sprite.h"

namespace {

constexpr float StowedScale = 0.0001f;

}  // namespace

void SceneManager::OnCreate() { Global::scene = this; }

void SceneManager::OnStart() {
  for (const SceneObject& entry : sceneObject) {
    entry.sceneNode->SetParent(&node());
    entry.sceneNode->SetActive(false);
  }
  if (!develop) return;
  // A reference, so the fallback to INIT_SCENE is also written back to the field it came from.
  Scene& first = develop->isDevelop ? develop->scene : scene;
  if (first == Scene::None) first = INIT_SCENE;
  SceneChange(first);
}

void SceneManager::SceneChange(Scene target) {
  if (!load) return;
  load->node().SetActive(true);
  load->mode = LoadManager::Mode::FadeOutSet;
  scene = target;
}

void SceneManager::FinishFadeOut() {
  // Set before the search, so a scene missing from the list still fades back in, with the current
  // subtree left in place.
  load->mode = LoadManager::Mode::FadeInSet;
  const auto next = std::ranges::find(sceneObject, scene, &SceneObject::scene);
  if (next == sceneObject.end()) return;
  if (current) {
    current->SetParent(&node());
    current->localScale = engine::Vec3(StowedScale);
    current->SetActive(false);
  }
  current = next->sceneNode;
  current->SetParent(nullptr);
  current->localScale = engine::Vec3(1);
  current->SetActive(true);
}

void SceneManager::FinishFadeIn() { load->node().SetActive(false); }

bool LoadManager::Fade::Step() const {
  const auto elapsed = static_cast<float>(engine::clock::RealTime() - progressTime);
  sprite->color = engine::Lerp(startColor, endColor, engine::Clamp01(elapsed / time));
  return elapsed >= time;
}

// The end alpha mirrors the start: 0 goes to 1, and 1 to 0.
void LoadManager::BeginFade(float fromAlpha, Mode next) {
  fade = Fade{background, FADE_TIME, engine::Black.WithAlpha(fromAlpha), engine::Black.WithAlpha(1 - fromAlpha),
              engine::clock::RealTime()};
  background->enabled(true);
  background->color = fade->startColor;
  mode = next;
}

void LoadManager::OnFrame() {
  switch (mode) {
    case Mode::None: break;
    case Mode::FadeOutSet: BeginFade(0, Mode::FadeOut); break;
    case Mode::FadeInSet: BeginFade(1, Mode::FadeIn); break;
    case Mode::FadeOut:
    case Mode::FadeIn:
      // The mode starts as FadeIn with no fade set, so the check on fade keeps that state idle
      // until a SceneChange.
      if (fade && fade->Step()) mode = mode == Mode::FadeIn ? Mode::FinishFadeIn : Mode::FinishFadeOut;
      break;
    case Mode::FinishFadeOut: scene->FinishFadeOut(); break;
    case Mode::FinishFadeIn:
      background->enabled(false);
      scene->FinishFadeIn();
      mode = Mode::None;
      break;
  }
}
