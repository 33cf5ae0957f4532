/*
 * Turns a click into either a scene change or messages, never both, after counting it against the
 * limit.
 */
#include "foundation/ui/touch_utility.h"

#include "core/global.h"

void TouchUtility::OnCreate() {
  isClick = false;
  if (name.empty()) name = node().name;
}

void TouchUtility::OnClick() {
  if (limit == 0) return;
  // From 2 this reaches 0 after two clicks, and later ones are ignored; negative limits stay put.
  if (limit > 0) --limit;
  isClick = true;
  if (scene != SceneManager::Scene::None) return Global::scene->SceneChange(scene);
  for (const auto& [receiver, methodName] : std::vector(sendSceneNode)) {
    if (receiver && !methodName.empty()) receiver->SendValue(methodName, engine::Ref(this));
  }
}
