// The row of five hearts in the top bar, and the flight of the one that a stage is about to cost.
#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {
class Particles;
class Sprite;
}  // namespace engine

class Heart : public engine::Component {
 public:
  static constexpr int Count = 5;

  // Stages cost nothing here.
  void Free() { free = true; }
  // Flies the last lit heart to fallTarget, and sends targetFunc to targetObject once it has landed and spun.
  void PlayAnimation(engine::Target targetObject, std::string targetFunc, engine::Node& fallTarget, bool freePlay);
  void PlayParticle();
  void StartParticle(engine::Node& target);

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<engine::Node> animeFilter;
  engine::Ref<engine::Sprite> heartBase, heartFrame;  // the first of each, to be copied
  engine::Ref<engine::Sprite> heartFree;              // may be unset
  engine::Ref<engine::Particles> heartParticle, heartLoopParticle;
  int flightDepth = 0;  // of the panel that lifts the flying heart above the ready window

 private:
  engine::Refs<engine::Sprite> heartList;
  engine::Ref<engine::Sprite> moveHeart;
  engine::Call landed;
  bool free = false;
};
