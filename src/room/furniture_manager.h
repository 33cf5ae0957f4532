// The room has one object for each kind of furniture. It shows the piece of that kind that is in use, where the player
// left it, and is hidden when there is none.
#pragma once

#include "core/data/rows.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class CageManager;
class CatManager;
class StationaryMove;

namespace engine {
class BoxCollider;
class Panel;
class Sprite;
}  // namespace engine

class FurnitureManager : public engine::Component {
 public:
  static constexpr int NoItem = -1;

  ItemCategory itemType = ItemCategory::Max;
  int itemNo = 1;
  bool always = false;         // piece 1 stands in when none is in use
  bool posUpdateFlag = false;  // its place is stored
  engine::Ref<engine::Sprite> itemSprite;
  engine::Ref<engine::Sprite> useHideSprite;  // a second picture, hidden with the first while the hamster plays here
  engine::Ref<engine::Panel> panel;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<StationaryMove> stationaryMove;  // unset for what is fixed

  engine::Vec2 place() const;
  bool shown() const;
  bool held() const;

  void Init();
  void ChangeSprite(int number);
  void UpdatePositionDatabase();
  // In degrees a frame.
  void SetRotate(bool flag, float value);

  void OnStart() override;
  void OnFrame() override;

 protected:
  // What is shown exactly while a piece is in use.
  virtual engine::Node& object() const { return node(); }

 private:
  bool rotFlag = false;
  float rotValue = 0;
};

class BowlManager : public FurnitureManager {
 public:
  engine::Ref<CageManager> cageManager;
  engine::Ref<engine::Node> bowlObject;
  engine::Ref<engine::Sprite> foodSprite;
  int foodNo = 1;
  int foodCount = 0;  // portions

  void ChangeFoodSprite(int number);
  bool CanEat() const { return foodCount > 0; }
  void EatFood();
  void TouchEventDown();

  void OnStart() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Node& object() const override { return *bowlObject; }
};

// A stand with a toy hanging from it, which swings while a cat jumps at it.
class DangleToyManager : public FurnitureManager {
 public:
  engine::Ref<engine::Sprite> toySprite;
  engine::Ref<engine::Node> dangleToyObject, rotCenterObject;
  int toyNo = 1;
  bool shakeFlag = false;
  float shakeTime = 3, rotAmplitude = 30;
  int shakeNum = 4;

  void ChangeToySprite(int number);
  // With a jump, the swing waits until the cat has reached the toy.
  void Shake(bool jump, CatManager& cat);
  // From 0 to 1 and back, once for each swing.
  float Swing(float time) const;

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  engine::Node& object() const override { return *dangleToyObject; }
  void StopShaking();

  engine::Ref<CatManager> catManager;
  float shakeTimer = 0;
  bool jumpFlag = false;
};
