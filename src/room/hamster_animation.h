// The hamster: it lives as a cat does, but is a stack of layers, so that it can wear a part of each type. Each motion
// has an animator of its own in place of the cats' frames.
#pragma once

#include "room/cat_manager.h"
#include "room/dress_up.h"

namespace engine {
class Slider;
}

class HamsterAnimation : public CatManager {
 public:
  struct Dress {
    std::string name;
    DressUp::Type type;
    int itemNo = 0;
  };
  struct DressUpList {
    std::string name;
    engine::Refs<DressUp> dressupList;
  };

  // Both by type: what it wears, and the sprites that show it.
  std::vector<Dress> dressList;
  std::vector<DressUpList> dressUpListList;
  // What the next Init is to do: group the parts, bind the animators, bind the sliders.
  bool dressSet = true, animatorSet = false, debugVolumeSet = false;

  // In a development scene, a slider for each type tries its designs on.
  bool debug = false;
  engine::Refs<engine::Slider> volumeList;

  // Its own pictures of the furniture, which stand in for the room's while it plays there.
  engine::Ref<engine::Sprite> standSprite, sofaSprite;

  void Init();
  bool CheckDress(DressUp::Type type, int itemNo) const;
  // Design 0 is none. False for a design that does not exist.
  bool ChangeDressItemNo(DressUp::Type type, int itemNo);
  // Puts on what the player has chosen.
  void SetDress();

  void ChangeVolumehead() { ChangeVolume(DressUp::Type::head); }
  void ChangeVolumeclothes() { ChangeVolume(DressUp::Type::clothes); }
  void ChangeVolumeface() { ChangeVolume(DressUp::Type::face); }
  void ChangeVolumetail() { ChangeVolume(DressUp::Type::tail); }
  // Step a slider, given by its type's number.
  void Up(const std::string& index) { StepVolume(index, 1); }
  void Down(const std::string& index) { StepVolume(index, -1); }

  void OnEnable() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 protected:
  void ChangeAnimator() override;

 private:
  void GroupParts();
  void BindAnimators();
  void BindSliders();
  void ChangeDress(DressUp::Type type);
  void ChangeVolume(DressUp::Type type);
  void StepVolume(const std::string& index, int step);
};

// Logs a sprite's state in every frame, for working on an animator.
class TestHamsterAnime : public engine::Component {
 public:
  engine::Ref<engine::Sprite> sprite;

  void OnFrame() override;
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
