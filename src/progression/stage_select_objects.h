// What on the stage select only follows the world mode and the first clear: the clouds, the dock, and the ways into
// and out of the weekday worlds.
#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

class StageSelectObjects : public engine::Component {
 public:
  void OnStart() override;

  engine::Ref<engine::Sprite> cloud1, cloud2;
  engine::Ref<engine::Node> weekdayButton, inWeekdayWorld;
  engine::Refs<engine::Node> afterFirstClear;
};
