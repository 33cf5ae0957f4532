// The life left to one type of boss, beside its face.
#pragma once

#include "engine/ui/sprite.h"

class BossGauge : public engine::Component {
 public:
  engine::Ref<engine::Sprite> face;
  engine::Ref<engine::Sprite> gauge;
};
