/*
 * Swaps the running scene while the screen is covered. Load starts Change, which loads in the
 * background, and points updateFunc at FadeOut; OnFrame runs that step until it raises
 * sceneChangeTiming. Change then lets the new scene in, waits for it and hands updateFunc to
 * FadeIn.
 */
#include "core/scene_manager2.h"

#include "core/main_manager.h"
#include "core/nodes.h"
#include "engine/engine.h"
#include "engine/ui/panel.h"
#include "foundation/debug.h"
#include "foundation/resources.h"
#include "services/analytics/affiliate_setting.h"

void SceneManager2::OnCreate() {
  if (instance) {
    Destroy();
    return;
  }
  instance = this;
  node().KeepAcrossScenes();
  updateFunc = &SceneManager2::FadeIn;
  fadeTimer = fadeTime;
  if (!fadeSprite) Debug::LogError("fadeSprite");
}

void SceneManager2::OnFrame() {
  if (!updateFunc) return;
  (this->*updateFunc)();
  // A finished step clears updateFunc, yet alpha is still written in that frame, so the clamped
  // end value reaches the sprite.
  if (fadeSprite) fadeSprite->alpha = fadeTimer / fadeTime;
}

void SceneManager2::FadeOut() {
  fadeTimer = std::min(fadeTimer + engine::clock::Delta(), fadeTime);
  if (fadeTimer < fadeTime) return;
  updateFunc = nullptr;
  sceneChangeTiming = true;
}

void SceneManager2::FadeIn() {
  fadeTimer = std::max(fadeTimer - engine::clock::Delta(), 0.0f);
  if (fadeTimer > 0) return;
  updateFunc = nullptr;
  SetActive(loading, false);
  if (MainManager::instance) MainManager::instance->DisplayFillter(false);
}

void SceneManager2::Load(const std::string& sceneName) {
  if (!nextSceneName.empty()) return;
  // Checked first, or the screen would stay covered for good.
  if (!engine::world::HasScene(sceneName)) throw std::invalid_argument("no scene " + sceneName);

  Resources::LoadStop = true;
  engine::clock::SetTimeScale(1);
  nextSceneName = sceneName;
  Run(Change());
  // A fade-in that is still running is cut short and turns back from where it stood: at 0.1 of 0.3
  // seconds, 0.2 remain.
  updateFunc = &SceneManager2::FadeOut;
  SetActive(loading, true);
  if (MainManager::instance) MainManager::instance->DisplayFillter(true);
}

engine::Routine SceneManager2::Change() {
  const auto asyncOperation = engine::world::LoadScene(nextSceneName);
  asyncOperation->allowActivation = false;
  while (!sceneChangeTiming) co_await engine::NextFrame();

  sceneChangeTiming = false;
  Resources::CleanCache();
  asyncOperation->allowActivation = true;
  AffiliateSetting::DAUStart();
  while (!asyncOperation->done) co_await engine::NextFrame();

  // Until here Load ignores further calls; from here on one may interrupt the fade-in.
  nextSceneName.clear();
  updateFunc = &SceneManager2::FadeIn;
}

void SceneManager2::Receive(engine::Message& message) { ENGINE_ANSWER(message, Load); }
