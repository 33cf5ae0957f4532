// Turns a click into messages to other nodes, then a change of scene, then the touch sound.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

class TouchMessage : public engine::Component, public engine::PointerListener {
 public:
  struct SendObject {
    engine::Ref<engine::Node> sendObject;
    std::string methodName;
    std::string stringParam;
  };

  std::vector<SendObject> sendObjects;
  std::string nextSceneName;
  bool nextSceneSame = false;
  bool sendObjectActivate = true;
  bool playSound = true;
  bool onClickFlag = true;  // a carousel item clears it and calls OnClickExecute itself

  void OnClick() override;
  void OnClickExecute();
  // The messages alone, for code that borrows a button's bindings.
  void SendAll(bool activate = false) const;
};
