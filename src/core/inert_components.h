// Components with no behaviour on this platform: data for other phones, markers, and two spare bases.
#pragma once

#include "engine/scene/node.h"

namespace engine {
class Camera;
}

struct iOSBackground : engine::Component {
  engine::Ref<engine::Camera> activeCheckCamera;
  engine::Ref<engine::Node> activeCheckObject;
  bool titleOkFlag = false;
};

struct BackgroundColorIOS : engine::Component {
  engine::Ref<engine::Camera> camera;
  engine::Color color;
};

struct OldIphoneBalance : engine::Component {
  engine::Vec3 newPosition;
  engine::Ref<engine::Node> iPhoneBalanceObject;
  float balancePosY = 0;
};

struct AndroidOnlyObject : engine::Component {};
struct StartUp : engine::Component {};

// Every hook of a component is empty already.
struct CommonBase : engine::Component {};

// The last one created wins.
class SceneObjectSingleton : public engine::Component {
 public:
  static SceneObjectSingleton* GetInstance() { return instance; }

  void OnCreate() override { instance = this; }

 private:
  static inline engine::Ref<SceneObjectSingleton> instance;
};
