#include "core/main_manager.h"
#include "engine/engine.h"
#include "engine/ui/collider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget_tween.h"
#include "room/cage_manager.h"
#include "room/cat_manager.h"
#include "room/furniture_manager.h"

using engine::Vec2;
using engine::Vec3;
using enum CatManager::MotionType;

namespace {

constexpr int ActivityPercentage = 50;
constexpr int SleepDisplaceMin = 10, SleepDisplaceMax = 30;
constexpr Vec2 DangleToyDisplacePos{90, -32}, BallDisplacePos{30, 50}, SlideStartOffset{140, -40};
constexpr float NailCenterY = 55, SlideAngryDisPosY = -40;
constexpr float FeetShare = 0.435f;  // how far below its centre a cat's feet are, as a share of its width
constexpr float ChaseTime = 0.3f, NoiseInterval = 0.6f;

// The way over the slide. A leg lasts until a share of the motion has passed.
struct SlideLeg {
  float until;
  Vec2 velocity;
  float angle;
  CatManager::MotionType frames;
};
constexpr SlideLeg SlideLegs[] = {
    {0.3f, {-63, 60}, -45, Run},
    {0.7f, {-60, 0}, 0, Walk},
    {0.9f, {-120, -120}, 0, Slide},
    {std::numeric_limits<float>::infinity(), {-240, 0}, 0, Slide},
};

}  // namespace

bool CatManager::StartActivity() {
  if (!cageManager || !CheckDoubleTouchCome()) return false;
  return CheckEat() || CheckSleep() || CheckNail() || CheckDangleToy() || CheckBall() || CheckSlide() || CheckStand() ||
         CheckSofa();
}

bool CatManager::CheckCollisionRect(const FurnitureManager& item) const {
  const Vec2 apart = glm::abs(Vec2(node().localPosition) - item.place());
  const Vec2 reach = (boxCollider->size + item.boxCollider->size) / 2.0f;
  return apart.x <= reach.x && apart.y <= reach.y;
}

// Ask this last: it draws the chance.
bool CatManager::TakesTo(const FurnitureManager* item) const {
  return item && item->shown() && !item->held() && CheckCollisionRect(*item) &&
         engine::random::Range(0, 100) < ActivityPercentage;
}

void CatManager::PlaceAt(Vec2 place) { node().localPosition = {place, node().localPosition.z}; }

bool CatManager::CheckEat() {
  BowlManager* bowl = cageManager->bowl;
  if (!bowl || !bowl->CanEat() || !TakesTo(bowl)) return false;
  SetDirection(bowl->place().x - node().localPosition.x);
  MainManager::instance->PlaySound(MainManager::SoundType::EatFood);
  ChangeMotion(Eat);
  bowl->EatFood();
  CountMeal();
  return true;
}

bool CatManager::CheckSleep() {
  if (!TakesTo(cageManager->bed)) return false;
  const auto aside = [] { return engine::random::Range(SleepDisplaceMin, SleepDisplaceMax); };
  const bool shared = cageManager->FindCat(&CatManager::bedSleepFlag);
  PlaceAt(cageManager->bed->place() + (shared ? Vec2{aside(), aside()} : Vec2(0)));
  ChangeMotion(Sleep);
  bedSleepFlag = true;
  return true;
}

bool CatManager::CheckNail() {
  if (cageManager->FindCat(&CatManager::boardNailFlag) || !TakesTo(cageManager->board)) return false;
  const float drop = 2 * GetScaleGap() * FeetShare;
  PlaceAt(cageManager->board->place() + Vec2(std::max(-drop, 0.0f), NailCenterY - drop));
  SetDirection(-1);
  ChangeMotion(NailBoard);
  return true;
}

bool CatManager::CheckDangleToy() {
  DangleToyManager* toy = cageManager->dangleToy;
  if (!toy || toy->shakeFlag || !toy->toySprite->node().activeSelf()) return false;
  if (cageManager->FindCat(&CatManager::dangleToyFlag) || !TakesTo(toy)) return false;
  const float gap = GetScaleGap();
  PlaceAt(toy->place() + DangleToyDisplacePos - gap);
  dangleJumpPower = (gap - DangleToyDisplacePos.y) * 2;
  dangleJumpTimer = 0;
  dangleJumpPos = node().localPosition;
  catMotion[NailWall].motionTime = toy->shakeTime;
  toy->Shake(dangleJumpPower > 0, *this);
  ChangeMotion(NailWall);
  SetDirection(-1);
  return true;
}

// Where the cat stands to have the ball under its paws, on the side that it comes from.
Vec2 CatManager::PlaceBeside(Vec3 ballPos) const {
  const float side = ballPos.x > node().localPosition.x ? -1 : 1;
  return Vec2(ballPos) + Vec2(side, 1) * BallDisplacePos * (Vec2(node().localScale) + 1.0f) / 2.0f;
}

bool CatManager::CheckBall() {
  if (cageManager->FindCat(&CatManager::ballFlag) || cageManager->FindCat(&CatManager::ballSeeFlag)) return false;
  if (!TakesTo(cageManager->ball)) return false;
  const Vec3 ballPos = cageManager->ball->node().localPosition;
  SetDirection(ballPos.x - node().localPosition.x);
  PlaceAt(PlaceBeside(ballPos));
  ChangeMotion(Ball);
  return true;
}

bool CatManager::CheckSlide() {
  FurnitureManager* slide = cageManager->slide;
  if (!slide || slide->place().x >= node().localPosition.x) return false;
  if (cageManager->FindCat(&CatManager::slideFlag) || !TakesTo(slide)) return false;
  PlaceAt(slide->place() + (animationFlag ? Vec2(0) : SlideStartOffset));
  SetDirection(-1);
  ChangeMotion(Slide);
  slideMotionindex = 0;
  slideMotionTimer = 0;
  return true;
}

bool CatManager::CheckStand() {
  if (cageManager->FindCat(&CatManager::standFlag) || !TakesTo(cageManager->stand)) return false;
  PlaceAt(cageManager->stand->place());
  SetDirection(-1);
  ChangeMotion(Stand);
  if (animationFlag) cageManager->ChangeStandSprite();
  return true;
}

bool CatManager::CheckSofa() {
  if (cageManager->FindCat(&CatManager::sofaFlag) || !TakesTo(cageManager->sofa)) return false;
  PlaceAt(cageManager->sofa->place());
  SetDirection(-1);
  ChangeMotion(Sofa);
  if (animationFlag) cageManager->ChangeSofaSprite();
  return true;
}

void CatManager::UpdateEat() { UpdateNoisily(cageManager ? cageManager->bowl.get() : nullptr); }
void CatManager::UpdateBoardNail() { UpdateNoisily(cageManager ? cageManager->board.get() : nullptr); }

// One sound serves for chewing and for scratching.
void CatManager::UpdateNoisily(const FurnitureManager* item) {
  motionDeltaTimer += engine::clock::Delta();
  if (motionDeltaTimer >= NoiseInterval) {
    motionDeltaTimer = 0;
    MainManager::instance->PlaySound(MainManager::SoundType::EatFood);
  }
  item && item->held() ? ChangeMotion(Angry) : UpdateMotionTime();
}

void CatManager::UpdateSlide() {
  if (!cageManager) return;
  if (cageManager->slide->held() || !cageManager->slide->shown()) {
    ChangeMotion(Angry);
    node().localAngles = Vec3(0);
    node().localPosition.y += SlideAngryDisPosY;
    return;
  }
  if (animationFlag) return;

  const float delta = engine::clock::Delta();
  const SlideLeg& leg = *std::ranges::find_if(SlideLegs, [&](auto& it) { return motionTimer / motionTime < it.until; });
  node().localPosition += Vec3(leg.velocity * delta, 0);
  node().localAngles = {0, 0, leg.angle};
  if (leg.frames == Slide) return ShowFrame();

  ShowFrame(leg.frames, 1 - slideMotionindex % 2);
  if (slideMotionTimer >= catMotion[leg.frames].changeTime) {
    ++slideMotionindex;
    slideMotionTimer = 0;
  }
  slideMotionTimer += delta;
}

void CatManager::UpdateStand() {
  if (!cageManager || (cageManager->stand->shown() && !cageManager->stand->held())) return;
  ChangeMotion(Angry);
  node().localAngles = Vec3(0);
}

void CatManager::UpdateDangleJump() {
  if (!cageManager) return;
  const DangleToyManager& toy = *cageManager->dangleToy;
  if (!toy.shown()) return ChangeMotion(None);
  dangleJumpTimer = std::min(dangleJumpTimer + engine::clock::Delta(), toy.shakeTime);
  node().localPosition.y = dangleJumpPos.y + dangleJumpPower * FeetShare * toy.Swing(dangleJumpTimer);
}

void CatManager::SetBall(Vec3 toyPos) {
  SetDirection(toyPos.x - node().localPosition.x);
  if (ballSeeFlag) return;
  ChangeMotion(SeeBall);
  if (exclamationTweenPosition) exclamationTweenPosition->Restart();
  if (exclamationSprite) exclamationSprite->color.a = 1;
}

void CatManager::SetTouchVelocityBall(Vec3 touchPos) {
  catMotion[ChaseBall].nextMotionType = Ball;
  catMotion[ChaseBall].motionTime = ChaseTime;
  velocity = Vec3(PlaceBeside(touchPos) - Vec2(node().localPosition), 0) / ChaseTime;
  SetDirection(touchPos.x - node().localPosition.x);
  ChangeMotion(ChaseBall);
}
