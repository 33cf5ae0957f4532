/*
 * Lets a cat take up the room's furniture and carries it through the motion that follows.
 * StartActivity tries the pieces in a fixed order, and the first Check method to succeed puts the
 * cat in place and changes its motion. The Update methods then move the cat, repeat its noise, or
 * break off when the piece is taken away. SetBall and SetTouchVelocityBall are separate ways in,
 * for watching the ball and for chasing it. The private checks use cageManager untested, because
 * StartActivity has tested it for them.
 */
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

// Range leaves out its upper bound, so 50 stands for half of the tries at a piece within reach.
constexpr int EatPercentage = 50, SleepPercentage = 50, NailPercentage = 50, DangleToyPercentage = 50;
constexpr int BallPercentage = 50, SlidePercentage = 50, StandPercentage = 50, SofaPercentage = 50;

// Where a cat takes its place, from the centre of the piece.
constexpr int SleepDisplacePosXMin = 10, SleepDisplacePosXMax = 30, SleepDisplacePosYMin = 10,
              SleepDisplacePosYMax = 30;
constexpr float DangleToyDisplacePosX = 90, DangleToyDisplacePosY = -32;
constexpr float BallDisplacePosX = 30, BallDisplacePosY = 50;
constexpr float SlideStartOffsetX = 140, SlideStartOffsetY = -40;
constexpr float NailCenterY = 55, SlideAngryDisPosY = -40;
constexpr float FeetShare = 0.435f;  // how far below its centre a cat's feet are, as a share of its width
constexpr float ChaseTime = 0.3f, NoiseInterval = 0.6f;

// The way over the slide. A leg lasts until a share of the motion has passed.
struct SlideLeg {
  // The legs must stay in rising order, since UpdateSlide takes the first one whose limit lies
  // above the elapsed share.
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
  // The order is a priority. When a cat touches both the bed and a bowl that it can eat from, the
  // bowl wins half of the tries and the bed half of the rest, a quarter.
  return CheckEat() || CheckSleep() || CheckNail() || CheckDangleToy() || CheckBall() || CheckSlide() || CheckStand() ||
         CheckSofa();
}

bool CatManager::CheckCollisionRect(const FurnitureManager& item) const {
  const Vec2 apart = glm::abs(Vec2(node().localPosition) - item.place());
  // Two boxes touch when their centres are no further apart than half of the summed sizes: widths
  // of 100 and 60 meet at 80, the limit included.
  const Vec2 reach = (boxCollider->size + item.boxCollider->size) / 2.0f;
  return apart.x <= reach.x && apart.y <= reach.y;
}

// Ask this last: it draws the chance.
bool CatManager::TakesTo(const FurnitureManager* item, int percentage) const {
  // A null piece is turned down here, so the callers may use the piece without a test of their own
  // after a yes.
  return item && item->shown() && !item->held() && CheckCollisionRect(*item) &&
         engine::random::Range(0, 100) < percentage;
}

bool CatManager::CheckBallCat() const { return cageManager->FindCat(&CatManager::ballFlag) != nullptr; }
bool CatManager::CheckSlideCat() const { return cageManager->FindCat(&CatManager::slideFlag) != nullptr; }

// Open to callers from outside, so unlike CheckBallCat it tests cageManager itself.
CatManager* CatManager::CheckSeeBallCat() const {
  return cageManager ? cageManager->FindCat(&CatManager::ballSeeFlag) : nullptr;
}

// Keeps z, so that taking a place leaves the cat's depth alone.
void CatManager::PlaceAt(Vec2 place) { node().localPosition = {place, node().localPosition.z}; }

bool CatManager::CheckEat() {
  BowlManager* bowl = cageManager->bowl;
  if (!bowl || !bowl->CanEat() || !TakesTo(bowl, EatPercentage)) return false;
  SetDirection(bowl->place().x - node().localPosition.x);
  MainManager::instance->PlaySound(MainManager::SoundType::EatFood);
  ChangeMotion(Eat);
  bowl->EatFood();
  CountMeal();
  return true;
}

bool CatManager::CheckSleep() {
  if (!TakesTo(cageManager->bed, SleepPercentage)) return false;
  Vec2 place = cageManager->bed->place();
  // A taken bed is no refusal, unlike a taken board or sofa. The newcomer is shifted by 10 to 29
  // on both axes so that it doesn't lie exactly on the other.
  if (cageManager->CheckBedSleepCat()) {
    place.x += engine::random::Range(SleepDisplacePosXMin, SleepDisplacePosXMax);
    place.y += engine::random::Range(SleepDisplacePosYMin, SleepDisplacePosYMax);
  }
  PlaceAt(place);
  ChangeMotion(Sleep);
  // Sleep is also one of the idle motions, so the motion alone doesn't tell that the cat lies in
  // the bed.
  bedSleepFlag = true;
  return true;
}

bool CatManager::CheckNail() {
  if (cageManager->CheckBoardNailCat() || !TakesTo(cageManager->board, NailPercentage)) return false;
  // Keeps the feet of a small cat where those of a full-sized one would be. At a width of 200 and
  // a scale of 0.5 the gap is 50 and the drop 43.5, so the centre goes 11.5 above the board's
  // instead of 55. Above full size the drop is negative, which raises the cat and moves it right
  // by the same amount.
  const float drop = 2 * GetScaleGap() * FeetShare;
  PlaceAt(cageManager->board->place() + Vec2(std::max(-drop, 0.0f), NailCenterY - drop));
  SetDirection(-1);
  ChangeMotion(NailBoard);
  return true;
}

bool CatManager::CheckDangleToy() {
  DangleToyManager* toy = cageManager->dangleToy;
  if (!toy || toy->shakeFlag || !toy->toySprite->node().activeSelf()) return false;
  if (cageManager->CheckDangleToyCat() || !TakesTo(toy, DangleToyPercentage)) return false;
  const float gap = GetScaleGap();
  PlaceAt(toy->place() + Vec2(DangleToyDisplacePosX, DangleToyDisplacePosY) - gap);
  // The smaller the cat, the lower it stands and the higher it must jump: a gap of 0 gives 64, a
  // gap of 50 gives 164. The power reaches 0 at a gap of -32, for a very large cat, and Shake is
  // told so.
  dangleJumpPower = (gap - DangleToyDisplacePosY) * 2;
  dangleJumpTimer = 0;
  dangleJumpPos = node().localPosition;
  // Makes the motion last as long as the toy swings. The table belongs to this cat, so the others
  // keep their times.
  catMotion[NailWall].motionTime = toy->shakeTime;
  toy->Shake(dangleJumpPower > 0, *this);
  ChangeMotion(NailWall);
  SetDirection(-1);
  return true;
}

// Where the cat stands to have the ball under its paws, on the side that it comes from.
Vec2 CatManager::PlaceBeside(Vec3 ballPos) const {
  const float side = ballPos.x > node().localPosition.x ? -1 : 1;
  const Vec3 size = CatScale().localScale;
  // GetGap halves the effect of size: at a scale of 0.5 the offsets shrink to 0.75 of their
  // length, 22.5 across and 37.5 up.
  return Vec2(ballPos) + Vec2(side * GetGap(size.x, 0.5f) * BallDisplacePosX, GetGap(size.y, 0.5f) * BallDisplacePosY);
}

bool CatManager::CheckBall() {
  if (CheckBallCat() || CheckSeeBallCat()) return false;
  if (!TakesTo(cageManager->ball, BallPercentage)) return false;
  const Vec3 ballPos = cageManager->ball->node().localPosition;
  SetDirection(ballPos.x - node().localPosition.x);
  PlaceAt(PlaceBeside(ballPos));
  ChangeMotion(Ball);
  return true;
}

bool CatManager::CheckSlide() {
  FurnitureManager* slide = cageManager->slide;
  // The ride runs to the left, so the cat has to come from the right of the slide's centre.
  if (!slide || slide->place().x >= node().localPosition.x) return false;
  if (CheckSlideCat() || !TakesTo(slide, SlidePercentage)) return false;
  PlaceAt(slide->place() + (animationFlag ? Vec2(0) : Vec2(SlideStartOffsetX, SlideStartOffsetY)));
  SetDirection(-1);
  ChangeMotion(Slide);
  slideMotionindex = 0;
  slideMotionTimer = 0;
  return true;
}

bool CatManager::CheckStand() {
  if (cageManager->CheckStandCat() || !TakesTo(cageManager->stand, StandPercentage)) return false;
  PlaceAt(cageManager->stand->place());
  SetDirection(-1);
  ChangeMotion(Stand);
  if (animationFlag) cageManager->ChangeStandSprite();
  return true;
}

bool CatManager::CheckSofa() {
  if (cageManager->CheckSofaCat() || !TakesTo(cageManager->sofa, SofaPercentage)) return false;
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
    // Starting again from 0 drops the excess, so two sounds are at least NoiseInterval apart.
    motionDeltaTimer = 0;
    MainManager::instance->PlaySound(MainManager::SoundType::EatFood);
  }
  item && item->held() ? ChangeMotion(Angry) : UpdateMotionTime();
}

void CatManager::UpdateSlide() {
  if (!cageManager) return;
  if (cageManager->slide->held() || !cageManager->slide->shown()) {
    ChangeMotion(Angry);
    // The first leg tilts the cat, so leaving the slide early has to set it level again.
    node().localAngles = Vec3(0);
    node().localPosition.y += SlideAngryDisPosY;
    return;
  }
  if (animationFlag) return;

  const float delta = engine::clock::Delta();
  // The infinite last limit ensures that a leg is found for any finite share, which needs a
  // motionTime other than 0. In a motion of 2 seconds the cat climbs for 0.6, walks until 1.4,
  // slides down until 1.8 and then runs out level.
  const SlideLeg& leg = *std::ranges::find_if(SlideLegs, [&](auto& it) { return motionTimer / motionTime < it.until; });
  node().localPosition += Vec3(leg.velocity * delta, 0);
  node().localAngles = {0, 0, leg.angle};
  if (leg.frames == Slide) return ShowFrame();

  // Walk and Run frames are borrowed while the motion stays Slide, so they need a timer and an
  // index of their own; the index alternates frames 1 and 0.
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
  // Worked out from the height stored at the start rather than added to the last one, so no error
  // builds up over the frames.
  node().localPosition.y = dangleJumpPos.y + dangleJumpPower * FeetShare * toy.Swing(dangleJumpTimer);
}

void CatManager::SetBall(Vec3 toyPos) {
  SetDirection(toyPos.x - node().localPosition.x);
  // A cat that is already watching just turns after the ball; its motion and exclamation mark
  // don't start over.
  if (ballSeeFlag) return;
  ChangeMotion(SeeBall);
  if (exclamationTweenPosition) exclamationTweenPosition->Restart();
  if (exclamationSprite) exclamationSprite->color.a = 1;
}

void CatManager::SetTouchVelocityBall(Vec3 touchPos) {
  catMotion[ChaseBall].nextMotionType = Ball;
  catMotion[ChaseBall].motionTime = ChaseTime;
  // The speed is chosen so that the cat arrives as the motion ends: 60 units in 0.3 seconds makes
  // 200 a second. Ball then follows as the next motion.
  velocity = Vec3(PlaceBeside(touchPos) - Vec2(node().localPosition), 0) / ChaseTime;
  SetDirection(touchPos.x - node().localPosition.x);
  ChangeMotion(ChaseBall);
}
