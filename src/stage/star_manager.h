// The row of stars on the result. Won stars land one a second; those that are new then fly to the level meter.
#pragma once

#include <string>

#include "engine/scene/node.h"

class StarManager;

namespace engine {
class Particles;
class Sprite;
}  // namespace engine

// One star of the row. Its tweens are given while it is hidden, and play once it is shown.
class StarBase : public engine::Component {
 public:
  static constexpr float defaultScale = 0.44f;

  void Receive(engine::Message& message) override;

  void SetParticle();
  void SetNewStartParticle();
  void FinishNewStarTween();

  engine::Ref<engine::Sprite> star;
  engine::Ref<StarManager> starManager;
  engine::Ref<engine::Node> scaleObject, rotateObject, moveTarget;
  engine::Ref<engine::Node> onCompleteTarget;
  std::string onComplete;  // sent by the last star won
  engine::Ref<engine::Particles> bonusParticle, heartParticle;
  bool last = false;
  bool newStar = false;

 private:
  bool Reports() const { return last && onCompleteTarget && !onComplete.empty(); }
};

class StarManager : public engine::Component {
 public:
  void OnFrame() override { UpdateStar(); }

  // Once a play.
  void InitStar(int starTotal, int prevStarTotal);
  void StartNewStarTween();

  // The templates. The place of `starBase` is the first slot's; the third mirrors it.
  engine::Ref<StarBase> starBase, newStarBase;
  engine::Ref<engine::Node> starFrame;
  engine::Ref<engine::Sprite> starFrameBase;

  engine::Refs<StarBase> starList, newStarList;
  engine::Refs<engine::Sprite> starLFrameist;
  int starTotal = 0, prevStarTotal = 0;
  bool newStarFlag = false;

 private:
  void SetStarParticle();
  void SetStarWakuTween();
  void UpdateStar();

  float starDiray = 1;  // seconds between stars, and before the frames
  float starTimer = 0, wakuTimer = 0;
  int starCount = 0;
};
