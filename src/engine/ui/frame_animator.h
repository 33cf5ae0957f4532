// Plays named runs of pictures on a sprite.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

class Sprite;

class FrameAnimator : public Component {
 public:
  struct Clip {
    std::string name;
    std::vector<std::string> frames;
    float frameSeconds = 0.1f;
    bool loop = true;  // otherwise it holds its last frame
  };

  Ref<Sprite> sprite;
  std::vector<Clip> clips;  // the first plays from the start
  float speed = 1;
  Event<> onFinished;

  // From its first frame; an unknown name changes nothing.
  void Play(std::string_view clip);
  const std::string& current() const;

  void OnEnable() override { Show(); }
  void OnFrame() override;

 private:
  void Show();

  std::size_t clip_ = 0, frame_ = 0;
  float secondsInFrame_ = 0;
  bool finished_ = false;
};

}  // namespace engine
