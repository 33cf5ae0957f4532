/*
 * Sends a click's messages from a copy of the bindings, but reads the scene and sound fields only
 * afterwards, so what a receiver changes there counts for the same click.
 */
#include "foundation/ui/touch_message.h"

#include "core/main_manager.h"
#include "core/scene_manager2.h"
#include "engine/scene/world.h"

void TouchMessage::OnClick() {
  if (onClickFlag) OnClickExecute();
}

void TouchMessage::SendAll(bool activate) const {
  // A copy, since a receiver may rebind this very button.
  for (const SendObject& entry : std::vector(sendObjects)) {
    if (entry.sendObject && activate) entry.sendObject->SetActive(true);
    if (entry.sendObject) entry.sendObject->Send(entry.methodName, entry.stringParam);
  }
}

void TouchMessage::OnClickExecute() {
  SendAll(sendObjectActivate);
  // The running scene wins over nextSceneName when both are set.
  if (nextSceneSame) {
    SceneManager2::instance->Load(engine::world::ActiveSceneName());
  } else if (!nextSceneName.empty()) {
    SceneManager2::instance->Load(nextSceneName);
  }
  if (playSound) MainManager::instance->PlaySound(MainManager::SoundType::TouchSound);
}
