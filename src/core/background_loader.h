// Shows one of a numbered series of backgrounds on its node's sprite, and hides the node when there is no such picture.
#pragma once

#include <string>
#include <utility>

#include "foundation/resources.h"

class BackgroundLoader : public engine::Component {
 public:
  bool init = false;  // shows it at the start
  int bgNo = 0;
  std::string bgName;

  void Set() { ResourcesBytesLoader::Show(node(), bgName + std::to_string(bgNo)); }
  void Set(int number) {
    bgNo = number;
    Set();
  }

  void OnStart() override {
    if (std::exchange(init, false)) Set();
  }
};
