/*
 * Moves a cat from one motion to the next and draws it. Switching goes through Arm, which resets
 * the timers, draws the first frame and sets the flags that follow from the motion. After that two
 * clocks run side by side: UpdateMotion turns the picture's frames, while UpdateMove counts the
 * motion's length and runs the action its table row names. When the length is up, UpdateMotionTime
 * switches to the row's successor. Most chains end in None, from which an activity or a random
 * motion starts.
 */
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "foundation/debug.h"
#include "room/cage_manager.h"
#include "room/cat_manager.h"

using engine::Vec3;
using enum CatManager::MotionType;

namespace {

// A row marked random lasts up to half as long again: Sleep, with a length of 9, runs between 9
// and 13.5 seconds.
constexpr float RandomMotionTimeRatio = 0.5f;
constexpr float MinSpeedX = 25, MinSpeedY = 25, MaxSpeedX = 25, MaxSpeedY = 25, RunMultiple = 4;
constexpr float DistanceRun = 300;
constexpr int LookNum = 4;
constexpr float HeartAlphaInit = 1.2f, HeartAlphaMinus = 0.5f, HeartTime = 0.8f, HeartMoveY = 20;

// Where a cat lands when it gets off.
constexpr float SlideDisPosX = -170, SlideDisPosY = -40;
constexpr float StandDisPosX = 77, StandDisPosY = 0;
constexpr float SofaDisPosX = 0, SofaDisPosY = -30;

// Indexed by the number of the MotionType, so the order has to follow the enum, and a new motion
// needs its name at the same place.
constexpr std::string_view MotionNames[] = {
    "Stroke", "Eat",       "WakeUp",    "Tail",     "UnderJump", "TopJump", "NailWall",  "Back",   "Down",
    "Angry",  "NailBoard", "TouchWalk", "TouchRun", "Ball",      "SeeBall", "ChaseBall", "Slide",  "Stand",
    "Sofa",   "Catch",     "None",      "Look",     "Walk",      "Run",     "Sleep",     "Licking"};

}  // namespace

// The rows stand in the same order as MotionNames. The next column builds the chains: Sleep leads
// to WakeUp and then None, a touched walk ends in Stroke, and ChaseBall ends in Ball. SeeBall
// names itself, so it goes on until something else switches the motion. The touched walks must not
// have a random length, because SetTouchVelocity divides the way by the length given here.
CatManager::MotionTable CatManager::DefaultMotions() {
  constexpr auto timer = &CatManager::UpdateMotionTime, move = &CatManager::UpdateWalkRun;
  // clang-format off
  return {{{
      // label, frame time, length, random, loop, next, frames, action
      {"なでなで",                 0.25f,  1,    false, true,  None,       {"_4", "_5"},   timer},
      {"食べる",                   0.25f,  2.5f, true,  true,  None,       {"_8", "_9"},   &CatManager::UpdateEat},
      {"起きる",                   0.5f,   0.5f, true,  false, None,       {"_12"},        timer},
      {"尻尾ふりふり",             0.5f,   2,    true,  true,  None,       {"_13", "_14"}, timer},
      {"下ジャンプ",               0.5f,   1,    true,  false, None,       {"_15"},        timer},
      {"上ジャンプ",               0.5f,   1,    true,  false, None,       {"_16"},        timer},
      {"壁に爪とぎ",               0.25f,  2,    false, true,  None,       {"_17", "_18"}, timer},
      {"後ろ向き",                 1,      2,    true,  false, None,       {"_19"},        timer},
      {"ばたんきゅー",             0.5f,   1,    true,  false, None,       {"_20"},        timer},
      {"怒る",                     0.5f,   1,    true,  false, None,       {"_21"},        timer},
      {"ボードに爪とぎ",           0.4f,   2,    true,  true,  None,       {"_25", "_26"}, &CatManager::UpdateBoardNail},
      {"タッチされた場所へ歩く",   0.5f,   1.5f, false, true,  Stroke,     {"_2", "_3"},   move},
      {"タッチされた場所へ走る",   0.125f, 1.5f, false, true,  Stroke,     {"_6", "_7"},   move},
      {"ボールをなでなで",         0.25f,  2,    false, true,  None,       {"_25", "_26"}, timer},
      {"ボールを見てる",           0.5f,   2,    false, true,  SeeBall,    {"_4", "_5"},   timer},
      {"ボールを追いかける",       0.125f, 1.5f, false, true,  Ball,       {"_6", "_7"},   move},
      {"滑り台を滑る",             4,      4,    false, false, None,       {""},           timer},
      {"スタンドで遊ぶ",           1,      2,    false, false, None,       {""},           timer},
      {"ソファで遊ぶ",             1,      5,    false, false, None,       {""},           timer},
      {"掴まれとる",               1,      0,    false, false, None,       {"_22"},        nullptr},
      {"立ち姿",                   1,      2,    true,  false, RandomType, {"_1"},         timer},
      {"きょろきょろ",             1,      2,    true,  true,  None,       {"_2"},         &CatManager::UpdateLook},
      {"歩く",                     0.5f,   1,    true,  true,  None,       {"_2", "_3"},   move},
      {"走る",                     0.125f, 1,    true,  true,  None,       {"_6", "_7"},   move},
      {"眠る",                     0.75f,  9,    true,  true,  WakeUp,     {"_10", "_11"}, timer},
      {"ぺろぺろ",                 0.5f,   2,    true,  true,  None,       {"_23", "_24"}, timer},
  }}};
  // clang-format on
}

std::string_view CatManager::MotionName(MotionType type) { return MotionNames[static_cast<int>(type)]; }

void CatManager::ChangeMotion(MotionType type) {
  Arm(type);
  ChangeAnimator();
}

// Starts the current motion over with a newly drawn length. Since the type stays the same, Arm
// leaves the frame and its timer alone and the picture doesn't jump.
void CatManager::ChangeMotion() { Arm(motionType); }

// Steps through the motions in the order of the enum and goes from Licking, the last one, back to
// None.
void CatManager::ChangeMotionNext() {
  ChangeMotion(motionType == Licking ? None : MotionType(static_cast<int>(motionType) + 1));
}

void CatManager::Arm(MotionType type) {
  // The frame has to return to 0 before ShowFrame. Coming from the second frame of a walk, index 1
  // would be out of range for WakeUp, which has one frame, and at() would throw.
  if (type != motionType) {
    spriteIndex = 0;
    changeTimer = 0;
  }
  motionType = type;
  motionTimer = 0;
  ShowFrame();

  const Motion& motion = catMotion[type];
  motionTime = motion.motionTime;
  // Drawn anew on each start, so that cats in the same motion drift apart.
  if (motion.motionTimeRandom) motionTime += engine::random::Range(0.0f, motionTime * RandomMotionTimeRatio);

  // These flags are derived from the new type, so a switch to any other motion clears them without
  // further care.
  boardNailFlag = type == NailBoard;
  dangleToyFlag = type == NailWall;
  ballFlag = type == Ball;
  ballSeeFlag = type == SeeBall || type == ChaseBall;
  // Sleep leads to WakeUp, and the cat is still in its bed then. Every other motion means that it
  // has left.
  if (type != WakeUp && type != Sleep) bedSleepFlag = false;
  // However the watching ended, the mark goes with it.
  if (type != SeeBall && exclamationSprite) exclamationSprite->color.a = 0;
  // Needs motionType to be the new motion already, while the furniture flags still tell of the old
  // one.
  LeaveFurniture();

  if (type == Stroke) HeartTweenStart();
  if (type == Walk) SetRandomVelocity(1);
  if (type == MotionType::Run) SetRandomVelocity(RunMultiple);
}

void CatManager::LeaveFurniture() {
  // A cat has travelled down the slide; the hamster was only shown doing so.
  if (slideFlag && animationFlag && motionType != Angry && motionType != Slide)
    SetItemPos({SlideDisPosX, SlideDisPosY, 0});
  // The exchange stores whether the cat is on the slide now and returns whether it was before. The
  // branch therefore runs once, on the switch that leaves the slide, and not when Slide is started
  // again. Stand and Sofa below work the same way.
  if (std::exchange(slideFlag, motionType == Slide) && !slideFlag) StayInSight();

  if (std::exchange(standFlag, motionType == Stand) && !standFlag) {
    SetItemPos({StandDisPosX, StandDisPosY, 0});
    StayInSight();
    if (cageManager) cageManager->ChangeStandSprite();
  }
  if (std::exchange(sofaFlag, motionType == Sofa) && !sofaFlag) {
    SetItemPos({SofaDisPosX, SofaDisPosY, 0});
    if (cageManager) cageManager->ChangeSofaSprite();
  }
}

// A slide or a stand by the wall would set the cat down off the screen, where it might well fall asleep.
void CatManager::StayInSight() {
  if (cageManager) CheckCollisionWall();
}

// Draws from None upwards, so the motions listed before it, such as those on furniture or with the
// ball, don't come up by chance.
void CatManager::ChangeMotionRandom() {
  ChangeMotion(static_cast<MotionType>(engine::random::Range(static_cast<int>(None), static_cast<int>(Max))));
}

// False while the cat is in one of the listed motions. A new motion counts as free to come unless
// it is added here.
bool CatManager::CheckDoubleTouchCome() const {
  constexpr MotionType Busy[] = {Stroke, Eat, WakeUp, NailWall, Angry, NailBoard, Slide, Stand, Sofa, Sleep};
  return std::ranges::count(Busy, motionType) == 0;
}

void CatManager::ShowFrame() { ShowFrame(motionType, spriteIndex); }

// Joins the image name, the cat's number and the frame's suffix: the second frame of Walk for cat
// 3 ends in "3_3". A cat shown by an animation has no frames to set here.
void CatManager::ShowFrame(MotionType type, int index) {
  if (!catSprite || animationFlag) return;
  catSprite->spriteName(ImageName + std::to_string(catNo) + catMotion[type].spriteNameList.at(index));
}

void CatManager::UpdateMotion() {
  const Motion& motion = catMotion[motionType];
  // A motion that doesn't loop rests here: on its last frame the timer stays at the limit, so
  // nothing moves until Arm sets a different motion.
  if (changeTimer >= motion.changeTime) return;
  changeTimer += engine::clock::Delta();
  if (changeTimer < motion.changeTime) return;

  const int next = (spriteIndex + 1) % static_cast<int>(motion.spriteNameList.size());
  if (next == 0 && !motion.loop) return;
  spriteIndex = next;
  changeTimer = 0;
  ShowFrame();
}

// A row without an action, as Catch has, doesn't advance motionTimer and so never runs out by
// itself. The depth is set after the action because it follows the new height: at y = WallY it is
// catPosZ, at y = -WallY it is catPosZ - DepthMax.
void CatManager::UpdateMove() {
  if (const auto action = catMotion[motionType].MoveAction) {
    prevMotionTimer = motionTimer;
    motionTimer += engine::clock::Delta();
    (this->*action)();
  }
  Vec3& at = node().localPosition;
  if (!moveIconFlag) at.z = catPosZ + (at.y - WallY) / (2 * WallY) * DepthMax;
}

// StartActivity isn't even asked while posStopFlag is set. If it starts nothing, a random motion
// follows, so the cat doesn't get stuck in None.
void CatManager::UpdateMotionTime() {
  if (motionTimer < motionTime) return;
  const MotionType next = catMotion[motionType].nextMotionType;
  if (next != RandomType) {
    ChangeMotion(next);
  } else if (posStopFlag || !StartActivity()) {
    ChangeMotionRandom();
  }
}

void CatManager::SetRandomVelocity(float multiple) {
  const auto draw = [](float minSpeed, float maxSpeed) {
    const float speed = engine::random::Range(-maxSpeed, maxSpeed);
    // Pushes the speed away from zero: a draw of -10 becomes -35, so a cat moves at 25 to 50 on
    // each axis before Scale and multiple. A draw of exactly 0 stays 0.
    return speed + glm::sign(speed) * minSpeed;
  };
  velocity = Vec3{draw(MinSpeedX, MaxSpeedX), draw(MinSpeedY, MaxSpeedY), 0} * Scale * multiple;
  SetDirection(velocity.x);
}

// With a length of 1.5, a previous timer of 1.49 and a frame of 0.03, the last step counts 0.01.
// UpdateMotionTime comes last because a switch resets the timer that the step is computed from.
void CatManager::UpdateWalkRun() {
  // The last step is cut short, so that the cat stops exactly where it was sent.
  const float step = motionTimer >= motionTime ? motionTime - prevMotionTimer : engine::clock::Delta();
  node().localPosition += velocity * step;
  CheckCollisionWall();
  UpdateMotionTime();
}

// The speed is chosen so that the way takes exactly the motion's length: 450 units are more than
// DistanceRun, so the cat runs at 300 per second for 1.5 seconds. The velocity survives
// ChangeMotion, since Arm draws a new one just for Walk and Run.
void CatManager::SetTouchVelocity(Vec3 touchPos) {
  const Vec3 way{engine::Vec2(touchPos - node().localPosition), 0};
  const MotionType type = glm::length(way) > DistanceRun ? TouchRun : TouchWalk;
  velocity = way / catMotion[type].motionTime;
  SetDirection(velocity.x);
  ChangeMotion(type);
  Debug::Log("タッチ位置 = (" + std::to_string(touchPos.x) + ", " + std::to_string(touchPos.y) + ")");
}

void CatManager::UpdateLook() {
  motionDeltaTimer += engine::clock::Delta();
  // The cat turns round after each quarter of the motion: with a length of 2.4 that is every 0.6
  // seconds.
  if (motionDeltaTimer >= motionTime / LookNum) {
    motionDeltaTimer = 0;
    const bool facesRight = animationScaleObject ? animationScaleObject->localScale.x < 0 : catSprite->flipX;
    SetDirection(!facesRight);
  }
  UpdateMotionTime();
}

// The pictures face left, so moving right mirrors them. Zero counts as left, which lets UpdateLook
// pass a bool. Taking the absolute width first keeps repeated calls from turning the cat back.
void CatManager::SetDirection(float velX) {
  if (!animationFlag) {
    catSprite->flipX = velX > 0;
  } else if (animationScaleObject) {
    float& width = animationScaleObject->localScale.x;
    width = velX > 0 ? -std::abs(width) : std::abs(width);
  }
}

void CatManager::HeartTweenStart() {
  // One heart at a time: until HeartTweenEnd clears heartFlag, further strokes start none.
  if (heartFlag || !userLife || !heartSprite) return;
  heartFlag = true;
  heartTimer = 0;
  heartSprite->color.a = 1;
  Vec3& at = heartSprite->node().localPosition;
  // MoveBy is relative, so without this reset each heart would start 20 higher than the one
  // before.
  at = {0, catScaleX / 2, at.z};
  engine::tween::MoveBy(
      heartSprite, engine::tween::Y(HeartMoveY),
      {.time = HeartTime, .ease = engine::Ease::OutBack, .onComplete = engine::Call(this, "HeartTweenEnd")});
}

void CatManager::UpdateHeart() {
  if (!heartFlag) return;
  heartTimer += engine::clock::Delta();
  // Falls from 1.2 to 0.7 over the 0.8 seconds and passes 1 after 0.32, so the heart stays full at
  // first. HeartTweenEnd then takes away the rest at once.
  heartSprite->color.a = HeartAlphaInit - HeartAlphaMinus * heartTimer / HeartTime;
}

void CatManager::HeartTweenEnd() {
  heartFlag = false;
  heartSprite->color.a = 0;
}
