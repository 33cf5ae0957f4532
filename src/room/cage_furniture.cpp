/*
 * Ties the room's furniture to the cats that use it. InitItem hooks the events of the movable
 * pieces to the Catch, Throw and Stop handlers, which find the cats concerned by their flags and
 * pass the position on to them. InitBannerAdBalance walks catList, so the cats must exist before
 * it runs.
 */
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/furniture_manager.h"
#include "room/stationary_move.h"
#include "services/ads/ad_components.h"
#include "shop/diamond_shop.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float BannerHeight = 100;
constexpr float SpinPerSpeed = -0.5f;

// While the hamster plays on a piece, its animator draws that piece.
void HideWhileUsed(const FurnitureManager* item, bool used) {
  if (!item) return;
  // Only the alpha changes, so the piece's node stays active.
  item->itemSprite->color.a = used ? 0 : 1;
  if (item->useHideSprite) item->useHideSprite->color.a = item->itemSprite->color.a;
}

}  // namespace

// This must come before the furniture starts, which pushes each piece inside its walls and stores its place.
void CageManager::InitBannerAdBalance() {
  // The exchange stands last so that a call made before the banner has succeeded does not use up
  // the single run. Without the flag, each further call would take another 100 off the gaps.
  if (!bannerAdBalance || !bannerAdBalance->success || std::exchange(initBannerAdBalance, true)) return;
  if (DiamondShop::BannerDisp()) return;
  for (FurnitureManager* item :
       std::initializer_list<FurnitureManager*>{bowl, bed, board, mat, dangleToy, ball, stand, sofa, slide}) {
    if (!item || !item->stationaryMove) continue;
    item->stationaryMove->WallYUnderGap -= BannerHeight;
    item->stationaryMove->InitWallReset();
  }
  // Hidden slots are in catList too, so a cat put into the room later already has the adjusted
  // gap.
  for (const auto& cat : catList) {
    cat->WallYUnderGap -= BannerHeight;
    cat->InitWall();
  }
}

void CageManager::InitItem() {
  const auto wire = [self = engine::Ref(this)](FurnitureManager* item, auto action,
                                               void (CageManager::*handler)(Vec3)) {
    if (!item || !item->stationaryMove) return;
    item->stationaryMove.get()->*action = [self, handler](Vec3 value) { (self.get()->*handler)(value); };
  };
  wire(bed, &StationaryMove::catchAction, &CageManager::CatchBed);
  wire(stand, &StationaryMove::catchAction, &CageManager::CatchStand);
  wire(sofa, &StationaryMove::catchAction, &CageManager::CatchSofa);
  wire(ball, &StationaryMove::catchAction, &CageManager::CatchBall);
  wire(ball, &StationaryMove::throwAction, &CageManager::ThrowBall);
  wire(ball, &StationaryMove::stopAction, &CageManager::StopBall);
}

bool CageManager::CheckEmptyCollisionCatch() const { return emptyCollision->catchFlag; }
void CageManager::InitStationaryNotCat() { emptyCollision->InitStationary(); }

void CageManager::Carry(bool CatManager::*flag, Vec3 movePos) {
  for (CatManager* cat : ActiveCats()) {
    if (cat->*flag) cat->SetItemPos(movePos);
  }
}

void CageManager::CatchBall(Vec3 ballPos) {
  StopBall(ballPos);  // it may have been caught in flight
  // A cat that already watches the ball keeps it, and the nearest free cat is looked for only when
  // there is none.
  if (CatManager* watcher = FindCat(&CatManager::ballSeeFlag)) return watcher->SetBall(ballPos);

  const auto cats = FreeCats();
  // Converting to Vec2 drops z, which serves the drawing order and would distort the distance.
  const auto distance = [&](CatManager* cat) { return glm::length(Vec2(cat->node().localPosition - ballPos)); };
  // The minimum of an empty range is undefined, so with no free cat the ball gets no watcher.
  if (!cats.empty()) std::ranges::min(cats, {}, distance)->SetBall(ballPos);
}

void CageManager::ThrowBall(Vec3 ballPos) {
  for (CatManager* cat : ActiveCats()) {
    if (cat->ballSeeFlag) cat->SetTouchVelocityBall(ballPos);
  }
  // A speed of 200 gives a spin of -100, and a throw to the other side reverses the spin.
  ball->SetRotate(true, SpinPerSpeed * ballPos.z);
}

void CageManager::StopBall(Vec3) { ball->SetRotate(false, 0); }

void CageManager::ChangeFurnitureSprite(int category, int itemId) {
  const auto kind = ItemCategory(category - shop::RoomCategoryOffset);
  // Food and toys are changed through the bowl's and the dangling toy's own methods and return
  // here; the loop below is for pieces whose own kind matches.
  if (kind == ItemCategory::Food) return bowl->ChangeFoodSprite(itemId);
  if (kind == ItemCategory::Toy) return dangleToy->ChangeToySprite(itemId);
  for (FurnitureManager* item : std::initializer_list<FurnitureManager*>{bed, bowl, board, floor, curtain, wall, window,
                                                                         mat, dangleToy, ball, stand, sofa, slide}) {
    if (item && item->itemType == kind) item->ChangeSprite(itemId);
  }
}

void CageManager::ChangeStandSprite() { HideWhileUsed(stand, CheckStandCat()); }
void CageManager::ChangeSofaSprite() { HideWhileUsed(sofa, CheckSofaCat()); }
