/*
 * Shows the parts of one type as a grid of cells and dresses the hamster with the one clicked. The
 * window builds the cells and marks new parts when it is enabled or its tab changes, while each
 * cell reads its count from the save data every frame and writes back on a click. In those counts
 * 0 means not owned and a negative number means worn. The hamster is borrowed from the room:
 * OnEnable takes it in, CloseDressUpWindow slides it back, and OnDisable returns it to its parent.
 */
#include "room/dress_up_window.h"

#include <numeric>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/hamster_animation.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"

namespace tween = engine::tween;

namespace {

constexpr float itemDistanceX = 65, itemDistanceY = -65;
constexpr float FrontY = 65, FrontScale = 1.7f, SlideTime = 0.5f;

// Ties a preference key, which holds the counts the player has already seen, to the string in the
// save data that holds them now.
struct Snapshot {
  const char* key;
  std::string SaveData::Data::*current;
};

const Snapshot& SnapshotOf(DressType type) {
  static constexpr std::array<Snapshot, 4> Snapshots{{{"OldDressUpHeadKey", &SaveData::Data::headDress},
                                                      {"OldDressUpClothesKey", &SaveData::Data::clothesDress},
                                                      {"OldDressUpFaceKey", &SaveData::Data::faceDress},
                                                      {"OldDressUpTailKey", &SaveData::Data::tailDress}}};
  // Follows the order of DressType. Max has no entry, and at would throw for it.
  return Snapshots.at(static_cast<size_t>(type));
}

void SlideHamster(engine::Node& hamster, engine::Vec2 to, float scale) {
  tween::MoveTo(hamster, tween::XY(to.x, to.y), {.time = SlideTime, .ease = engine::Ease::Linear});
  tween::ScaleTo(hamster, engine::Vec3(scale), {.time = SlideTime, .ease = engine::Ease::OutQuad});
}

}  // namespace

void DressUpWindow::SetOldDressUpString(DressType type) {
  engine::Prefs().SetString(SnapshotOf(type).key, Player().*SnapshotOf(type).current);
}

std::string DressUpWindow::GetOldDressUpStirng(DressType type) {
  const std::string& current = Player().*SnapshotOf(type).current;
  // Without a stored snapshot the current counts stand in for it, so nothing is marked as new the
  // first time.
  return current.empty() ? current : engine::Prefs().GetString(SnapshotOf(type).key, current);
}

// The step from the room's centre to the front, added when the hamster comes in and taken off when
// it leaves.
engine::Vec3 DressUpWindow::FrontShift() const { return frontOffset->localPosition - centerOffset->localPosition; }

void DressUpWindow::OnEnable() {
  CreateShopitemList();
  SetNewSprite();
  haveItemLabel->text(Localized("アイテム所持数", "Inventory"));
  haveItemSprite->spriteName(Localized("tx_item_jp", "tx_item"));

  engine::Node& hamster = hamsterAnimation->node();
  // Both ways use the same shift. A hamster at (10, 0) with a shift of (0, 5) gets the default
  // (10, 5), slides back there on closing, and OnDisable returns it to (10, 0).
  defaultPosition = hamster.localPosition + FrontShift();
  hamsterAnimation->ChangeMotion(CatManager::MotionType::None);
  // Set again after the change of motion, so the slide starts from the stored place whatever the
  // motion did.
  hamster.localPosition = defaultPosition;
  defaultHamsterParent = hamster.parent();
  hamster.SetParent(frontHamsterParent);
  hamsterAnimation->posStopFlag = true;
  SlideHamster(hamster, {0, FrontY}, FrontScale);
}

void DressUpWindow::CloseDressUpWindow() {
  SlideHamster(hamsterAnimation->node(), defaultPosition, 1);
  // Only the tab open at this moment counts as seen; the other types keep their marks unless a new
  // part of theirs was put on.
  SetOldDressUpString(baseCategory);
}

void DressUpWindow::OnDisable() {
  // Without these there is nothing to give back, for instance when OnEnable has not stored a
  // parent.
  if (!hamsterAnimation || !defaultHamsterParent || !centerOffset || !frontOffset) return;
  hamsterAnimation->node().SetParent(defaultHamsterParent);
  hamsterAnimation->node().localPosition -= FrontShift();
  hamsterAnimation->posStopFlag = false;
}

void DressUpWindow::SetTab(const std::string& value) {
  const auto type = DressType(engine::ParseInt(value).value_or(-1));
  // Text that is no number becomes -1, and both that and Max have no designs, so the tab stays as
  // it was.
  if (DressUp::GetTypeMaxNum(type) == 0) return;
  baseCategory = type;
  CreateShopitemList();
  SetNewSprite();
}

void DressUpWindow::CreateShopitemList() {
  for (const DressType type : AllDressTypes) {
    tabList.at(static_cast<size_t>(type))->spriteName(type == baseCategory ? "bt_dress_2" : "bt_dress_1");
  }
  const int designs = DressUp::GetTypeMaxNum(baseCategory);
  itemNoList.resize(designs);
  std::iota(itemNoList.begin(), itemNoList.end(), 1);
  // Cells are made once and used again by later tabs; just the missing ones are added.
  for (int i = static_cast<int>(dressUpItemList.size()); i < designs; ++i) {
    engine::Node& cell = dressUpItemBase->node().Copy();
    cell.name = "DressUpItem" + std::to_string(i + 1);
    // Fills columns of two from the top: i = 3 is column 1, row 1, and so lies (65, -65) from the
    // base cell.
    cell.localPosition += engine::Vec3(itemDistanceX * (i / 2), itemDistanceY * (i % 2), 0);
    dressUpItemList.emplace_back(cell.Get<DressUpItem>())->itemNo = itemNoList[i];
  }
  for (const auto& cell : dressUpItemList) {
    cell->category = baseCategory;
    // Hides the cells beyond the number of designs when a type has fewer than an earlier one.
    cell->node().SetActive(cell->itemNo <= designs);
  }
}

void DressUpWindow::SetNewSprite() {
  const auto seen = engine::Split(GetOldDressUpStirng(baseCategory), "_");
  for (const auto& cell : dressUpItemList) {
    // The snapshot holds one count for each design, split by "_". In 0_2_-1 design 1 was lacking,
    // so it is marked if it is owned now. A design beyond the end of the snapshot gets no mark.
    const bool lackedBefore = cell->itemNo <= std::ssize(seen) && engine::ParseInt(seen[cell->itemNo - 1]) == 0;
    cell->newSprite->SetActive(lackedBefore && SaveData::instance->GetDress(baseCategory, cell->itemNo) != 0);
  }
}

void DressUpWindow::OnFrame() {
  const int capacity = Player().dressCapacity;
  // Each type takes one place, so with a place for every type there is nothing left to buy.
  dressCapacityPlusButton->node().SetActive(capacity < std::ssize(AllDressTypes));
  dressCapacityLabel->text(std::to_string(SaveData::instance->GetDressUseNum()) + "/" + std::to_string(capacity));
  BuyDiamondButton::itemList[shop::ItemType::DressCapacity].itemPrice = DiamondShop::DressCapacityPrice();
}

void DressUpWindow::Receive(engine::Message& message) { ENGINE_ANSWER(message, SetTab, CloseDressUpWindow); }

void DressUpItem::OnFrame() {
  const int count = SaveData::instance->GetDress(category, itemNo);
  haveFlag = count != 0;
  // A count of -3 means three are owned and one is worn; the label shows it without the sign.
  useFlag = count < 0;
  itemSprite->SetActive(!haveFlag);
  hamsterAnimation->node().SetActive(haveFlag);
  checkSprite->SetActive(useFlag);
  itemNumLabel->text(haveFlag ? Times(std::abs(count)) : "");
  // The cell's own hamster models this one part, so the other types get 0.
  for (const DressType type : AllDressTypes) hamsterAnimation->ChangeDressItemNo(type, type == category ? itemNo : 0);
}

void DressUpItem::Click() {
  SaveData& save = *SaveData::instance;
  // haveFlag and useFlag come from the last OnFrame, so the click acts on what the cell was
  // showing.
  if (!haveFlag) return;
  if (useFlag) {
    save.SetDress(category, itemNo, SaveData::UseFlag::Have);
  } else if (save.GetDressUseNum() >= save.data.dressCapacity && !save.CheckDressUse(category)) {
    // Capacity counts worn parts, and a type that is already worn needs no further place. With a
    // capacity of 1 and a head part on, another head part is accepted, but a tail leads here.
    // Returning skips the redraw and the tour.
    return dressUpWindow->dressCapacityPlusButton->OpenBuyWindow();
  } else {
    save.SetDress(category, itemNo, SaveData::UseFlag::Use);
    // Stores the whole type as seen, though just this cell loses its mark now; the others lose
    // theirs when SetNewSprite next runs.
    if (newSprite->activeSelf()) DressUpWindow::SetOldDressUpString(category);
    newSprite->SetActive(false);
  }
  // Redraws the large hamster from the save data, so it has to follow SetDress.
  dressUpWindow->hamsterAnimation->SetDress();
  cageManager->EndDressTutorial(itemNo);
}

void DressUpItem::Receive(engine::Message& message) { ENGINE_ANSWER(message, Click); }
