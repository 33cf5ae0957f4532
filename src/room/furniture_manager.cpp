/*
 * Reads which piece of a kind is in use, from the player's own rows or from the room being
 * visited, places and draws it, and writes its place back. A start runs Init, which loads the
 * number and the place, and then ChangeSprite, which shows or hides the piece and stores it. The
 * bowl and the toy stand set their contents first and then go through the same start. The toy
 * stand also runs a timed swing, which Shake begins and OnFrame carries on and ends.
 */
#include "room/furniture_manager.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "engine/engine.h"
#include "engine/ui/collider.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/stationary_move.h"
#include "room/visit_manager.h"
#include "shop/buy_diamond_window.h"

using State05Type = ORMAccess::State05Type;

namespace {

// Two taps fill an empty bowl: 0 goes to 2, then to 4, which ChangeFoodSprite cuts to 3.
constexpr int FoodMax = 3, FoodPerTap = 2;

struct Placement {
  int itemNo = FurnitureManager::NoItem;
  std::optional<engine::Vec2> place = {};
};

Placement VisitedPlacement(ItemCategory category) {
  const auto item = VisitManager::GetItemInfo(category);
  if (!item) return {};
  // One unset coordinate is enough to drop the place; Init then leaves the node where it stands.
  if (item->x == VisitManager::Item::Unplaced || item->y == VisitManager::Item::Unplaced) return {item->id};
  return {item->id, engine::Vec2(item->x, item->y)};
}

// A row in use wins over a remembered place. With neither, the result is NoItem without a place,
// which hides the piece unless it is marked always.
Placement FindPlacement(ItemCategory category) {
  if (VisitManager::VisitMode) return VisitedPlacement(category);
  const auto rows = UserItems().GetDataItemList(category);
  for (const Tbl_User_Item& row : rows) {
    if (row.useFlag() != ItemUseFlag::Cage1) continue;
    if (State05Type(row.state05) == State05Type::NotUse) return {row.item_id};
    return {row.item_id, engine::Vec2(row.state01, row.state02)};
  }
  // The next piece will appear where the last one stood.
  for (const Tbl_User_Item& row : rows) {
    if (State05Type(row.state05) == State05Type::LastUse) return {.place = engine::Vec2(row.state01, row.state02)};
  }
  return {};
}

std::string SpriteName(ItemCategory category, int itemNo) {
  if (itemNo == FurnitureManager::NoItem) return "";
  return BuyDiamondWindow::GetItemSpriteName(shop::Category(static_cast<int>(category) + shop::RoomCategoryOffset),
                                             itemNo);
}

}  // namespace

engine::Vec2 FurnitureManager::place() const { return node().localPosition; }
bool FurnitureManager::shown() const { return object().activeInHierarchy(); }
bool FurnitureManager::held() const { return stationaryMove && stationaryMove->catchFlag; }

// The place is set before the walls are checked, so that a stored place beyond the bounds is
// pulled back in. InitWall must come before the check, which works from the bounds and half size
// set there.
void FurnitureManager::Init() {
  const Placement placement = FindPlacement(itemType);
  itemNo = placement.itemNo;
  if (posUpdateFlag && placement.place) node().localPosition = {*placement.place, node().localPosition.z};
  if (!stationaryMove) return;
  stationaryMove->InitWall();
  stationaryMove->CheckCollisionWall();
}

void FurnitureManager::ChangeSprite(int number) {
  // NoItem is -1, so a piece marked always turns it into 1 and stays visible.
  itemNo = always ? std::max(number, 1) : number;
  itemSprite->spriteName(SpriteName(itemType, itemNo));
  object().SetActive(itemNo != NoItem);
  UpdatePositionDatabase();
}

void FurnitureManager::UpdatePositionDatabase() {
  // On a visit the number and place belong to the room being visited and must not be written into
  // the player's own rows.
  if (!posUpdateFlag || VisitManager::VisitMode) return;
  UserItems().UpdatePosition(itemType, itemNo, 0, place(), State05Type::Use);
}

void FurnitureManager::SetRotate(bool flag, float value) {
  rotFlag = flag;
  rotValue = value;
}

// Init has to come first: ChangeSprite stores the node's current position, and would otherwise
// overwrite the saved place with the one from the scene.
void FurnitureManager::OnStart() {
  Init();
  ChangeSprite(itemNo);
}

void FurnitureManager::OnFrame() {
  // The remainder keeps the angle from growing without end: 350 plus 20 gives 10.
  if (rotFlag) node().localAngles.z = std::fmod(node().localAngles.z + rotValue, 360.0f);
}

void BowlManager::OnStart() {
  ChangeFoodSprite(FindPlacement(ItemCategory::Food).itemNo);
  FurnitureManager::OnStart();
}

void BowlManager::ChangeFoodSprite(int number) {
  foodNo = number;
  // The count is cut to its range before CanEat reads it, so callers may add or subtract portions
  // without checking the limits.
  foodCount = std::clamp(foodCount, 0, FoodMax);
  // Zero alpha also marks the food as empty for RoomTouchTarget::Hold, which leaves such sprites
  // alone. The picture number runs against the count: 3 portions show picture 1, and 1 portion
  // shows picture 3.
  foodSprite->color.a = CanEat() ? 1 : 0;
  // With no food chosen the cats still get the plain kind, rather than eating from an empty bowl.
  const int picture = FoodMax + 1 - foodCount;
  if (CanEat()) foodSprite->spriteName("food_" + std::to_string(std::max(foodNo, 1)) + "_" + std::to_string(picture));
}

void BowlManager::EatFood() {
  --foodCount;
  ChangeFoodSprite(foodNo);
}

void BowlManager::TouchEventDown() {
  if (cageManager->CheckWindowOpen()) return;
  foodCount += FoodPerTap;
  ChangeFoodSprite(foodNo);
  cageManager->ClickBowl();
}

void BowlManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, TouchEventDown); }

void DangleToyManager::OnEnable() {
  StopShaking();
  rotCenterObject->localAngles = engine::Vec3(0);
}

// The cat is released from its motion here because OnFrame can no longer end the swing. OnEnable
// clears the remaining state of the swing.
void DangleToyManager::OnDisable() {
  if (catManager) catManager->ChangeMotion(CatManager::MotionType::None);
  catManager = nullptr;
}

void DangleToyManager::OnStart() {
  ChangeToySprite(FindPlacement(ItemCategory::Toy).itemNo);
  FurnitureManager::OnStart();
}

void DangleToyManager::ChangeToySprite(int number) {
  toyNo = number;
  toySprite->spriteName(SpriteName(ItemCategory::Toy, toyNo));
  toySprite->node().SetActive(toyNo != NoItem);
}

void DangleToyManager::Shake(bool jump, CatManager& cat) {
  // A second cat cannot take over a swing in progress. The collider stays off until StopShaking
  // turns it on again.
  if (shakeFlag) return;
  shakeFlag = true;
  shakeTimer = 0;
  jumpFlag = jump;
  catManager = cat;
  boxCollider->enabled(false);
}

void DangleToyManager::StopShaking() {
  shakeFlag = false;
  shakeTimer = shakeTime;
  catManager = nullptr;
  boxCollider->enabled(true);
}

// With 3 seconds and 4 swings, the value is 0 at every 0.75 seconds and peaks halfway between,
// first at 0.375.
float DangleToyManager::Swing(float time) const { return std::abs(std::sin(time / shakeTime * shakeNum * engine::Pi)); }

void DangleToyManager::OnFrame() {
  if (!shakeFlag) return;
  shakeTimer += engine::clock::Delta();
  if (shakeTimer >= shakeTime || !catManager || !catManager->node().activeInHierarchy()) {
    // This sets the timer to shakeTime, where Swing is back at about 0, so the line at the end
    // brings the toy to rest.
    StopShaking();
  } else if (jumpFlag) {
    // The wait is half of one swing, 0.375 seconds with the default values. The timer then starts
    // again from 0, so that the toy leaves its rest position smoothly and still swings for the
    // full time.
    if (shakeTimer <= shakeTime / shakeNum / 2) return;
    shakeTimer = 0;
    jumpFlag = false;
  }
  rotCenterObject->localAngles.z = -Swing(shakeTimer) * rotAmplitude;
}
