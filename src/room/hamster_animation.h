// The hamster: it lives as a cat does, but is a stack of layers, so that it can wear a part of each type. Each motion
// has an animator of its own in place of the cats' frames.
#pragma once

#include "room/cat_manager.h"
#include "room/dress_up.h"

class HamsterAnimation : public CatManager {
 public:
  // Its own pictures of the furniture, which stand in for the room's while it plays there.
  engine::Ref<engine::Sprite> standSprite, sofaSprite;

  // Design 0 is none. False for a design that does not exist.
  bool ChangeDressItemNo(DressUp::Type type, int itemNo);
  // Puts on what the player has chosen.
  void SetDress();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 protected:
  void ChangeAnimator() override;

 private:
  engine::Refs<DressUp> dressupList;
};

// Shows one motion of the hamster while its node, named after that motion, is active.
class MotionAnimator : public engine::Component {
 public:
  struct Key {
    float time = 0;
    engine::Vec2 offset{0};
    float angle = 0;
  };

  engine::Ref<engine::Sprite> body, head;
  engine::Ref<engine::Node> face, figure;
  std::vector<std::string> frames;  // suffixes
  float frameTime = 1;
  std::vector<Key> path;  // of the figure, in rising time; it rests on the last

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Show();

  float timer = 0;
};
