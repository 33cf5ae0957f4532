// One cat on the screen: a sprite stepped through a table of motions. In the room it also takes up activities, answers
// touches and counts strokes and meals; anywhere else it only idles and goes where its owner sends it.
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class CageManager;
class FurnitureManager;
class MotionAnimator;
struct Tbl_User_Item;

namespace engine {
class BoxCollider;
class Camera;
class Panel;
class PositionTween;
class Sprite;
}  // namespace engine

class CatManager : public engine::Component {
 public:
  // clang-format off
  enum class MotionType {
    Stroke, Eat, WakeUp, Tail, UnderJump, TopJump, NailWall, Back, Down, Angry, NailBoard, TouchWalk, TouchRun, Ball,
    SeeBall, ChaseBall, Slide, Stand, Sofa, Catch,
    None, Look, Walk, Run, Sleep, Licking,  // what an idle cat picks from
    Max,
    RandomType,  // as a next motion: an activity, or one of the idle motions
  };
  // clang-format on

  struct Motion {
    std::string motionName;
    float changeTime = 0;  // seconds a frame
    float motionTime = 0;
    bool motionTimeRandom = false;  // it lasts up to half as long again
    bool loop = false;
    MotionType nextMotionType = MotionType::None;
    std::vector<std::string> spriteNameList;  // suffixes
    void (CatManager::*MoveAction)() = nullptr;
    engine::Ref<MotionAnimator> animator = {};
  };

  struct MotionTable : std::array<Motion, static_cast<size_t>(MotionType::Max)> {
    Motion& operator[](MotionType type) { return at(static_cast<size_t>(type)); }
    const Motion& operator[](MotionType type) const { return at(static_cast<size_t>(type)); }
  };

  static constexpr int CatMax = 39;
  static constexpr char ImageName[] = "cat";
  static constexpr float WallX = 240, WallY = 400, WallYTopGap = 100, DepthMax = 100;
  static constexpr int StrokeLoveNum = 10000, EatLoveNum = 500, StrokeTiredNum = 500;

  // Over all of the player's cats; the first two are -1 until those are loaded.
  static inline int StrokeNum = -1, EatNum = -1, LoveMaxNum = 0;

  engine::Ref<CageManager> cageManager;  // unset outside the room
  engine::Ref<engine::Panel> panel;
  engine::Ref<engine::Sprite> catSprite, heartSprite, exclamationSprite;
  engine::Ref<engine::PositionTween> exclamationTweenPosition;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::Camera> camera;  // unset: the screen's own
  engine::Ref<engine::Node> animationScaleObject, animationNormalObject;
  float WallYUnderGap = 100;

  bool iconFlag = false;       // only its frames play
  bool moveIconFlag = false;   // its owner decides its motion, size and depth
  bool posStopFlag = false;    // it acts on the spot
  bool animationFlag = false;  // animators show it instead of frames
  bool nonWall = false;

  int catNo = 3, identityNo = 3;
  float Scale = 1;
  int thisStrokeNum = 0, thisEatNum = 0;
  bool loveMax = false;

  MotionTable catMotion = DefaultMotions();  // each cat's own, so an owner may change a row
  MotionType motionType = MotionType::None;
  int spriteIndex = 0;
  float motionTime = 0, motionTimer = 0;
  engine::Vec3 velocity{0};

  bool catchFlag = false, bedSleepFlag = false, boardNailFlag = false, dangleToyFlag = false, ballFlag = false;
  bool ballSeeFlag = false, slideFlag = false, standFlag = false, sofaFlag = false;

  // Who it is (cat_manager.cpp).
  static std::string GetImageName(int catNo, int imageNo);
  static bool CheckCageCat(int cageNo, int catNo, int identityNo);
  void ChangeAtlas(int catNo, int identityNo);
  void SetCat(const Tbl_User_Item& item, bool change);
  // Becomes one of the cats in the room, or cat 1; false when the room is empty.
  bool ChangeCatCage();
  bool ChangeCatCage(const Tbl_User_Item& cat);
  bool ChangeCatCage(const std::optional<Tbl_User_Item>& cat);
  bool Is(int number, int identity) const { return catNo == number && identityNo == identity; }
  float scale() const { return Scale; }
  void scale(float value);
  void SetDefaultScale();
  engine::Node& CatScale() const { return node(); }
  // `data` moved toward 1 by that share of the way.
  static float GetGap(float data, float multiple) { return (1 - data) * multiple + data; }
  // Half of the width that it loses by being small.
  float GetScaleGap() const;

  // Where it may go.
  void InitWall();
  void InitWall(float wallX, float wallY, float wallYTopGap, float wallYUnderGap);
  void CheckCollisionWall();
  void SetItemPos(engine::Vec3 movePos);
  void InitOnEnable();

  // What it does (cat_motion.cpp).
  static std::string_view MotionName(MotionType type);
  MotionTable& CatMotion() { return catMotion; }
  void ChangeMotion(MotionType type);
  // Starts the present motion over, on the frame that it has reached.
  void ChangeMotion();
  void ChangeMotionNext();
  void ChangeMotionRandom();
  // Walks or runs to a local position, and purrs there.
  void SetTouchVelocity(engine::Vec3 touchPos);
  void SetTouchVelocity(float x, float y, float z) { SetTouchVelocity({x, y, z}); }
  // Right for more than 0, else left.
  void SetDirection(float velX);
  void SetDirection(std::same_as<bool> auto flip) { SetDirection(flip ? 1.0f : -1.0f); }
  // Free to be called away or to start something new.
  bool CheckDoubleTouchCome() const;
  void HeartTweenEnd();

  // The ball (cat_activities.cpp).
  void SetBall(engine::Vec3 toyPos);
  void SetTouchVelocityBall(engine::Vec3 touchPos);
  // The cat of the room that watches it, if any.
  CatManager* CheckSeeBallCat() const;

  // Touch and love (cat_touch.cpp).
  void TouchEventDown();
  void TouchEventStationary();
  void TouchEventMove();
  void TouchEventUp();
  void CancelStationary();
  void InitStationary();
  bool CheckCatchAll() const;
  void ChangeInfo(int strokeNum, int eatNum);
  static bool CheckLoveMax(int strokeNum, int eatNum) { return strokeNum >= StrokeLoveNum && eatNum >= EatLoveNum; }
  static float CheckLoveFillAmount(int strokeNum, int eatNum);

  void OnEnable() override { InitOnEnable(); }
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override { InitStationary(); }
  void Receive(engine::Message& message) override;

 protected:
  virtual void ChangeAnimator() {}

 private:
  static MotionTable DefaultMotions();

  void ShowFrame();
  void ShowFrame(MotionType type, int index);
  void Arm(MotionType type);
  void LeaveFurniture();
  void StayInSight();
  void UpdateMotion();
  void UpdateMotionTime();
  void UpdateMove();
  void UpdateWalkRun();
  void UpdateLook();
  void SetRandomVelocity(float multiple);
  void HeartTweenStart();
  void UpdateHeart();
  void UpdateCatch();

  bool StartActivity();
  bool CheckCollisionRect(const FurnitureManager& item) const;
  bool TakesTo(const FurnitureManager* item, int percentage) const;
  bool CheckBallCat() const;
  bool CheckSlideCat() const;
  bool CheckEat();
  bool CheckSleep();
  bool CheckNail();
  bool CheckDangleToy();
  bool CheckBall();
  bool CheckSlide();
  bool CheckStand();
  bool CheckSofa();
  void PlaceAt(engine::Vec2 place);
  engine::Vec2 PlaceBeside(engine::Vec3 ballPos) const;
  void UpdateEat();
  void UpdateBoardNail();
  void UpdateNoisily(const FurnitureManager* item);
  void UpdateSlide();
  void UpdateStand();
  void UpdateDangleJump();

  bool CheckStroke() const;
  bool CheckCatSelectWindowOpen() const;
  bool CheckFingerFree() const;
  void SetStationary();
  void SetStroke();
  void CountStroke();
  void CountMeal();
  void CheckLove();
  void CheckUserStroke();

  float prevMotionTimer = 0, changeTimer = 0, motionDeltaTimer = 0;
  float dangleJumpTimer = 0, dangleJumpPower = 50;
  engine::Vec3 dangleJumpPos{0};
  int slideMotionindex = 0;
  float slideMotionTimer = 0;

  float catPosZ = 0, catDefaultScaleX = 0, catScaleX = 0, catScaleHalf = 0;
  float wallX = 0, wallY = 0, wallYTopGap = 0, wallYUnderGap = 0;

  float count = 0;  // seconds that the finger has rested on it
  bool heartFlag = false, userLife = true;
  float heartTimer = 0;
};

// A purring cat as decoration, of one of the first five kinds.
class ChangeCat : public engine::Component {
 public:
  engine::Ref<engine::Sprite> sprite;

  void OnCreate() override;
  void OnFrame() override;

 private:
  int catNo = 1;
  float timer = 0;
};
