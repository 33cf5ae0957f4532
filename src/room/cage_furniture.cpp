#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/furniture_manager.h"
#include "room/stationary_move.h"
#include "shop/diamond_shop.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float BannerHeight = 100;
constexpr float SpinPerSpeed = -0.5f;

}  // namespace

// This must come before the furniture starts, which pushes each piece inside its walls and stores its place.
void CageManager::InitBannerAdBalance() {
  if (DiamondShop::BannerDisp()) return;
  for (FurnitureManager* item :
       std::initializer_list<FurnitureManager*>{bowl, bed, board, mat, dangleToy, ball, stand, sofa, slide}) {
    if (item && item->stationaryMove) item->stationaryMove->WallYUnderGap -= BannerHeight;
  }
  for (const auto& cat : catList) cat->WallYUnderGap -= BannerHeight;
}

void CageManager::InitItem() {
  const engine::Ref<CageManager> self = this;
  for (const auto& [item, flag] :
       {std::pair{bed, &CatManager::bedSleepFlag}, {stand, &CatManager::standFlag}, {sofa, &CatManager::sofaFlag}}) {
    item->stationaryMove->catchAction = [self, flag = flag](Vec3 movePos) { self->Carry(flag, movePos); };
  }
  ball->stationaryMove->catchAction = [self](Vec3 ballPos) { self->CatchBall(ballPos); };
  ball->stationaryMove->throwAction = [self](Vec3 ballPos) { self->ThrowBall(ballPos); };
  ball->stationaryMove->stopAction = [self](Vec3) { self->ball->SetRotate(false, 0); };
}

void CageManager::Carry(bool CatManager::*flag, Vec3 movePos) {
  for (CatManager* cat : GetCatManagerList()) {
    if (cat->*flag) cat->SetItemPos(movePos);
  }
}

void CageManager::CatchBall(Vec3 ballPos) {
  ball->SetRotate(false, 0);  // it may have been caught in flight
  if (CatManager* watcher = FindCat(&CatManager::ballSeeFlag)) return watcher->SetBall(ballPos);

  auto cats = GetCatManagerList();
  std::erase_if(cats, [](CatManager* cat) { return !cat->CheckDoubleTouchCome(); });
  const auto distance = [&](CatManager* cat) { return glm::length(Vec2(cat->node().localPosition - ballPos)); };
  if (!cats.empty()) std::ranges::min(cats, {}, distance)->SetBall(ballPos);
}

void CageManager::ThrowBall(Vec3 ballPos) {
  for (CatManager* cat : GetCatManagerList()) {
    if (cat->ballSeeFlag) cat->SetTouchVelocityBall(ballPos);
  }
  ball->SetRotate(true, SpinPerSpeed * ballPos.z);
}

void CageManager::ChangeFurnitureSprite(int category, int itemId) {
  const auto kind = ItemCategory(category - shop::RoomCategoryOffset);
  if (kind == ItemCategory::Food) return bowl->ChangeFoodSprite(itemId);
  if (kind == ItemCategory::Toy) return dangleToy->ChangeToySprite(itemId);
  for (FurnitureManager* item : std::initializer_list<FurnitureManager*>{bed, bowl, board, floor, curtain, wall, window,
                                                                         mat, dangleToy, ball, stand, sofa, slide}) {
    if (item->itemType == kind) item->ChangeSprite(itemId);
  }
}

void CageManager::ChangeStandSprite() {
  if (stand) stand->itemSprite->color.a = FindCat(&CatManager::standFlag) ? 0 : 1;
}

void CageManager::ChangeSofaSprite() {
  if (sofa) sofa->itemSprite->color.a = FindCat(&CatManager::sofaFlag) ? 0 : 1;
}
