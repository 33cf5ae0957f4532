/*
 * Gives a cat its kind, size and walls, and drives it frame by frame. SetCat and ChangeCatCage
 * take these from a stored item, and the scale passes through SetDefaultScale, which works out the
 * half width that CheckCollisionWall relies on. OnStart sets the walls before it first applies
 * them. OnFrame then takes one of three courses: an icon plays its motion, a caught cat follows
 * the finger, and any other cat moves and acts. ChangeCat stands apart and shares just the image
 * names.
 */
#include "room/cat_manager.h"

#include "core/random_pick.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/collider.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/finger.h"

using engine::Vec3;

namespace {

// A kitten's feet are higher above the bottom of its picture, so it stops short of the wall by this much more.
constexpr float KittenTopGap = 16;

}  // namespace

std::string CatManager::GetImageName(int catNo, int imageNo) {
  return ImageName + std::to_string(catNo) + "_" + std::to_string(imageNo);
}

bool CatManager::CheckCageCat(int cageNo, int catNo, int identityNo) {
  return std::ranges::any_of(CageManager::GetCageCats(cageNo), [&](const Tbl_User_Item& cat) {
    return cat.item_id == catNo && cat.state03 == identityNo;
  });
}

void CatManager::ChangeAtlas(int number, int identity) {
  catNo = number;
  identityNo = identity;
  ShowFrame();
}

void CatManager::SetCat(const Tbl_User_Item& item, bool change) {
  catNo = item.item_id;
  identityNo = item.state03;
  // The size is stored in percent, so 70 becomes 0.7; 0 or less counts as full size.
  scale(item.state04 > 0 ? item.state04 / 100.0f : 1);
  if (change) ShowFrame();
}

bool CatManager::ChangeCatCage() {
  const auto cats = CageManager::GetCageCats(CageManager::cageNo);
  // PickRandom hands over one of the cats to another overload, so this isn't recursion.
  if (!cats.empty()) return ChangeCatCage(PickRandom(cats));
  scale(1);
  ChangeAtlas(1, 0);
  return false;
}

bool CatManager::ChangeCatCage(const Tbl_User_Item& cat) {
  SetCat(cat, true);
  return true;
}

bool CatManager::ChangeCatCage(const std::optional<Tbl_User_Item>& cat) { return cat && ChangeCatCage(*cat); }

void CatManager::scale(float value) {
  Scale = value;
  SetDefaultScale();
}

void CatManager::SetDefaultScale() {
  // Measured once, with 0 meaning not yet, so later changes of the sprite's size don't shift the
  // base that scales are applied to.
  if (catDefaultScaleX == 0) catDefaultScaleX = catSprite->size.x;
  catScaleX = catDefaultScaleX;
  CatScale().localScale = Vec3(Scale);
  catScaleHalf = catDefaultScaleX * Scale / 2;
  // A kitten's icon is as easy to hit as any other.
  if (iconFlag && boxCollider) boxCollider->size = engine::Vec2(catDefaultScaleX / Scale);
}

float CatManager::GetScaleGap() const { return catDefaultScaleX * (1 - CatScale().localScale.x) / 2; }

void CatManager::InitWall() {
  if (InRoom()) InitWall(WallX, WallY, WallYTopGap, WallYUnderGap);
}

void CatManager::InitWall(float halfWidth, float halfHeight, float topGap, float underGap) {
  if (catDefaultScaleX == 0) catDefaultScaleX = catSprite->size.x;
  wallX = halfWidth;
  wallY = halfHeight;
  // A gap of 0 means no gap at all to CheckCollisionWall, so it must stay 0 for a kitten too.
  wallYTopGap = topGap != 0 && Scale < 1 ? topGap + KittenTopGap : topGap;
  wallYUnderGap = underGap;
  catScaleHalf = catDefaultScaleX * Scale / 2;
}

void CatManager::CheckCollisionWall() {
  if (nonWall) return;
  Vec3& at = node().localPosition;
  const float side = wallX - catScaleHalf;
  at.x = at.x <= -side ? -side : std::min(at.x, side);
  const float bottom = catScaleHalf - wallY + wallYUnderGap;
  // With a gap, the full width is used whatever the scale. In the room a cat 200 wide may go up to
  // 200, or to 184 as a kitten, and down to -200, or to -250 at half size.
  const float top = wallYTopGap == 0 ? wallY - catScaleHalf : wallY - catDefaultScaleX / 2 - wallYTopGap;
  at.y = at.y <= bottom ? bottom : std::min(at.y, top);
}

void CatManager::SetItemPos(Vec3 movePos) { node().localPosition += movePos; }

void CatManager::InitOnEnable() {
  if (iconFlag) ShowFrame();
  if (!moveIconFlag) {
    if (iconFlag) {
      SetDefaultScale();
      animationFlag ? ChangeMotion(MotionType::None) : ChangeMotionRandom();
    } else {
      InitStationary();
    }
  }
  catPosZ = (cageManager ? cageManager->catBase->node() : node()).localPosition.z;
}

void CatManager::OnStart() {
  if (iconFlag) return;
  ShowFrame();
  if (!moveIconFlag) {
    SetDefaultScale();
    ChangeMotion(MotionType::None);
    ChangeMotionRandom();
  }
  // The limits are 0 until this has run, so clamping has to wait for it.
  InitWall();
  CheckCollisionWall();
}

void CatManager::OnFrame() {
  if (animationScaleObject && animationNormalObject) {
    animationNormalObject->localScale = {animationScaleObject->localScale.x < 0 ? -1 : 1, 1, 1};
  }
  if (iconFlag) return UpdateMotion();
  if (catchFlag) return UpdateCatch();

  const Vec3 before = node().localPosition;
  UpdateMove();
  if (slideFlag) UpdateSlide();
  if (standFlag) UpdateStand();
  UpdateHeart();
  if (!animationFlag) {
    UpdateMotion();
    if (dangleToyFlag) UpdateDangleJump();
  }
  // Undoes whatever the updates above moved, which keeps the cat in place while its motion and
  // timers go on. A caught cat has returned earlier and still follows the finger.
  if (posStopFlag) node().localPosition = before;
}

void CatManager::UpdateCatch() {
  const auto touches = engine::input::Touches();
  if (touches.empty()) return InitStationary();
  node().position(Vec3(FingerToWorld(camera, touches.front().position), 0));
  // Setting the world position has overwritten z, so the depth for a carried cat goes in
  // afterwards.
  node().localPosition.z = 2 * catPosZ;
  node().localAngles = Vec3(0);
  CheckCollisionWall();
}

void CatManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, HeartTweenEnd, TouchEventDown, TouchEventStationary, TouchEventMove, TouchEventUp,
                CancelStationary, ChangeMotionNext, ChangeMotionRandom);
}

void ChangeCat::OnCreate() { catNo = engine::random::Range(1, 6); }

void ChangeCat::OnFrame() {
  constexpr float FrameTime = 0.75f;
  timer += engine::clock::Delta();
  // Images 4 and 5 take turns of 0.75 seconds, so cat 2 shows cat2_4 and then cat2_5.
  sprite->spriteName(CatManager::GetImageName(catNo, timer <= FrameTime ? 4 : 5));
  if (timer > 2 * FrameTime) timer = 0;
}
