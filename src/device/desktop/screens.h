// What the desktop's stand-ins show over the game where a phone would show a screen of its own. They say what; how it
// looks is in scenes/desktop/. Each call gives a node that outlives scenes, and destroying it takes the screen down.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/node.h"

namespace device::desktop {

// In both languages; one text serves for both.
struct Words {
  Words(std::string both = {}) : jp(both), en(std::move(both)) {}
  Words(std::string jp, std::string en) : jp(std::move(jp)), en(std::move(en)) {}

  std::string jp, en;
};

// Any button closes it, but one that says what it did; the back key closes it without an answer.
struct Dialog {
  struct Button {
    enum class Role { Positive, Neutral, Negative };

    Words caption;
    Role role = Role::Positive;
    engine::Action action = {};
    Words done = {};  // when set, the caption once pressed, and the dialog stays
  };

  Words title, message;
  std::string icon = {};       // a sprite
  std::string quotation = {};  // set apart below the message: a path, or the text being shared
  std::vector<Button> buttons = {};
  bool busy = false;  // shows a spinner, and stays until it is taken down
};

class Screens {
 public:
  virtual ~Screens() = default;

  virtual engine::Node& ShowDialog(const Dialog& dialog) = 0;
  // These two go when the player closes them, and say so once.
  virtual engine::Node& ShowInterstitial(engine::Action closed) = 0;
  virtual engine::Node& ShowVideo(std::function<void(bool watchedToTheEnd)> closed) = 0;
  virtual engine::Node& ShowBanner() = 0;
};

}  // namespace device::desktop
