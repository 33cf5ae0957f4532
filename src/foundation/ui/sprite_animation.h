// Two ways of flipping through the pictures of a sprite.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/call_method.h"

namespace engine {
class Sprite;
}

namespace Halv {

// By named patterns, which can follow one another.
class WidgetSpriteAnimation : public engine::Component {
 public:
  struct Pattern {
    std::string patternName;
    std::string spriteName;  // followed by the frame's number, from 1
    int animationCount = 1;
    float animationSpeed = 0.1f;  // seconds a frame
    bool roop = false;
    CallMethod finishTarget;  // told when the order moves on from it
  };

  std::string initAnimation;
  bool play = false;
  bool order = false;  // each pattern is followed by the next
  bool roop = false;
  std::vector<Pattern> patternList;
  engine::Ref<engine::Sprite> sprite;
  CallMethod finishTarget;
  std::function<void()> finish;

  // Gives the pattern's index; 0, and no change, for an unknown name.
  int ChangeAnimation(std::string_view name);
  void ChangeAnimation(int index);
  void Play();
  void Pause() { pause = true; }
  void Stop();
  // Keeps several copies from running in step.
  void SetRandomAnimationSpeed();

  void OnCreate() override { orderCount = ChangeAnimation(initAnimation); }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void EndPattern();
  void Show();

  int current = -1;
  int frame = 0;
  float time = 0;
  int orderCount = 0;
  bool stop = false;
  bool pause = false;
};

// By a list of pictures, each with its own time.
class WidgetSpriteSimpleAnimation : public engine::Component {
 public:
  struct Status {
    std::string spriteName;
    float time = 0;
  };

  bool play = false;
  bool roop = false;
  bool makePixelPerfect = false;
  engine::Ref<engine::Sprite> sprite;
  std::vector<Status> statusList;
  int currentIndex = 0;

  void Init();
  void Reset();

  void OnEnable() override { Init(); }
  void OnFrame() override;

 private:
  bool Showing() const { return sprite && currentIndex >= 0 && currentIndex < std::ssize(statusList); }

  float elapsed = 0;
};

}  // namespace Halv
