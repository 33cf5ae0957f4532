/*
 * Runs the mixing of two cats, from the choice of parents to the kitten. TogglePair fills the two
 * slots of couplingCatList, OpenCouplingDes asks for confirmation, StartCoupling marks the parents
 * as busy for CouplingTime, and FinishCoupling draws the kitten and frees them. The slots and the
 * icons' use flags are the shared state; CheckCoupling rebuilds the slots from the icons, so a mix
 * can be picked up without the pair having been chosen by hand. Windows hand over by registering a
 * method to be called once they have closed.
 */
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/header.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "engine/ui/label.h"
#include "room/cage_manager.h"
#include "room/cat_select_window.h"
#include "room/coupling_check_window.h"
#include "room/user_action.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"

namespace {

constexpr int MixOkLevel = 3;

// A kitten's size, in percent.
constexpr int BabyCatScaleMin = 50, BabyCatScaleDistance = 10, BabyCatScaleMaxNum = 5;
constexpr int smallCatNoList[] = {35, 38, 39}, SpecialBabyCatScaleMin = 80;

// Writes the state to the stored item and to the icon, so that code reading either one sees the
// same.
void SetMixState(CatIcon& parent, ItemUseFlag useFlag, int restTime) {
  const CatManager& cat = *parent.catManager;
  UserItems().UpdateRestTime(ItemCategory::Cat, cat.catNo, cat.identityNo, restTime, useFlag);
  parent.useFlag = useFlag;
}

// Both slots must be filled, as they are used untested; callers make sure through PairFull or
// CheckCoupling.
void OpenMixWindow(const CatSelectWindow& collection, bool selectFlag) {
  const CatManager &left = *collection.couplingCatList[0]->catManager,
                   &right = *collection.couplingCatList[1]->catManager;
  collection.couplingCheckWindow->Open(left.catNo, left.identityNo, left.Scale, right.catNo, right.identityNo,
                                       right.Scale, selectFlag);
}

std::vector<CatSelectWindow::MixCat> MixOnlyKinds() {
  std::vector<CatSelectWindow::MixCat> kinds;
  for (const Mst_Cat& kind :
       SaveData::instance->oRMAccessMst->GetMstCatStageConditionAll(ORMAccessMst::SpecialStageNo::Mix)) {
    kinds.push_back({kind.id, kind.condition_patterns1});
  }
  return kinds;
}

void ReloadCats() {
  SaveData::instance->LoadUserCat();
  SaveData::instance->LoadCouplingCat();
}

}  // namespace

void CatSelectWindow::CloseNormalAndOpenCoupling() {
  if (!header->CheckLevel(MixOkLevel, true) || CheckBabyCapacity()) return;
  // Registered before Close, so that the handover is in place when the closing ends.
  WhenClosed(this, "OpenCouplingReserve");
  catSelectWindow->Close();
}

void CatSelectWindow::CloseCouplingAndOpenNormal() {
  WhenClosed(this, "OpenNormalReserve");
  catSelectWindow->Close();
}

void CatSelectWindow::OpenCoupling() {
  if (!header->CheckLevel(MixOkLevel, true)) return;
  WhenClosed(cageManager, "CheckCatDisp");
  babyButton->SetActive(false);
  babyBackButton->SetActive(CageManager::CatTutorialFlag());
  // Asked before the capacity, so a mix under way can still be looked at when there is no room for
  // another kitten.
  if (CheckCoupling()) return OpenMixWindow(*this, false);
  if (CheckBabyCapacity()) return;
  desLabel->text(Localized("ミックスさせるにゃんこを選んでね", "Please choose a cat to be coupling"));
  desLabel->node().SetActive(true);
  OpenList(true);
}

bool CatSelectWindow::CheckCoupling() {
  std::array<engine::Ref<CatIcon>, 2> parents;
  size_t found = 0;
  for (const auto& icon : catIconList) {
    // Icons beyond the second are passed over, which keeps the index inside the array.
    if (icon->mixing() && found < parents.size()) parents[found++] = icon;
  }
  if (found < parents.size()) return false;
  // A pair that is already mixing is kept as it is, so left and right don't swap; otherwise the
  // icons found take over. After a true result both slots are filled.
  if (!PairFull() || !couplingCatList[0]->mixing() || !couplingCatList[1]->mixing()) couplingCatList = parents;
  return true;
}

// True means that there is no room and that the player has been told, so callers just stop. With 3
// kittens and a capacity of 3 it offers more capacity, or a notice if 3 is already the maximum.
bool CatSelectWindow::CheckBabyCapacity() {
  const int kittens = SaveData::instance->GetBabyCatNum();
  if (kittens < Player().babyCatCapacityCurrent) return false;
  if (kittens >= SaveData::babyCatCapacityMax) {
    cageManager->BabyCatMaxOpenDescription(
        Localized("子猫がいっぱいです。\nこれ以上拡張出来ません。", "Kitten is full!"));
  } else {
    button->itemType = shop::ItemType::BabyCapacity;
    button->OpenBuyWindow();
  }
  return true;
}

void CatSelectWindow::TogglePair(CatIcon& icon) {
  // Kittens can't be parents, so a tap on one does nothing.
  if (icon.catManager->Scale < 1) return;
  const bool picked = icon.heartSprite->activeSelf();
  // One search serves both ways: it looks for the icon itself to take it out, or for the first
  // empty slot to put it in. Taking out the left cat leaves the right one where it is, and the
  // next choice goes to the left.
  const auto slot = std::ranges::find(couplingCatList, picked ? &icon : nullptr, &engine::Ref<CatIcon>::get);
  if (slot == couplingCatList.end()) {
    return cageManager->OpenCatOverWindow(Localized("二匹までだよ！", "Up to two cats!"));
  }
  *slot = picked ? nullptr : &icon;
  icon.heartSprite->SetActive(!picked);
  ShowPair();
}

void CatSelectWindow::ShowPair() {
  const CatPortrait pairSides[] = {{catLeftObject, catLeftIcon, catLeftName},
                                   {catRightObject, catRightIcon, catRightName}};
  for (size_t i = 0; i < std::size(pairSides); ++i) {
    // An empty side is hidden with its old picture, so Show isn't needed for it.
    if (couplingCatList[i]) pairSides[i].Show(*couplingCatList[i]);
    pairSides[i].object->SetActive(couplingCatList[i] != nullptr);
  }
}

void CatPortrait::Show(int catNo, int identityNo, float scale) const {
  icon->ChangeAtlas(catNo, identityNo);
  icon->scale(scale);
}

void CatPortrait::Show(const CatIcon& source) const {
  Show(source.catManager->catNo, source.catManager->identityNo, source.catManager->Scale);
  name->text(source.nameLabel->text());
}

void CatSelectWindow::OpenCouplingDes() {
  if (PairFull()) OpenMixWindow(*this, true);
}

void CatSelectWindow::StartCoupling() {
  if (!PairFull()) return;
  for (const auto& parent : couplingCatList) {
    SetMixState(*parent, ItemUseFlag::Coupling, SaveData::CouplingTime);
    for (const auto& cat : cageManager->catList) {
      // Cats that are already hidden are skipped, so catNum goes down just for those that leave
      // the room here. Matching by icon compares kind and identity together.
      if (!cat->node().activeSelf() || GetCatIcon(cat->catNo, cat->identityNo) != parent) continue;
      cat->node().SetActive(false);
      --CageManager::catNum;
    }
  }
  // Comes after the loop, so that both parents are stored as busy before the lists are read again.
  ReloadCats();

  couplingCheckWindow->window->closeFinishMethodList.emplace_back(this, "OpenCouplingReserve");
  couplingCheckWindow->window->Close();
  catSelectWindow->Close();
  ReportRoomAction(RoomAction::Mix, {couplingCatList[0]->catManager->catNo, couplingCatList[1]->catManager->catNo});
}

void CatSelectWindow::BuySuccessCoupling() { SaveData::instance->InitCouplingCat(SaveData::CouplingTime, true); }

int CatSelectWindow::CheckNewCat() {
  const auto owned = UserItems().GetDataItemList(ItemCategory::Cat);
  for (const MixCat& kind : MixOnlyKinds()) {
    if (std::ranges::count(owned, kind.catNo, &Tbl_User_Item::item_id) > 0) continue;
    // The chance is in thousandths: 25 means 2.5 percent. Kinds are drawn for in turn until one
    // succeeds, so of two missing kinds at 100 the first comes in 10 percent of the mixes and the
    // second in 9.
    if (engine::random::Range(0, 1000) < kind.percentage) return kind.catNo;
  }
  return -1;
}

void CatSelectWindow::FinishCoupling() {
  if (!CheckCoupling()) return;
  int catNo = CheckNewCat();
  int percent = 100;
  const bool newCat = catNo != -1;
  if (!newCat) {
    // Range stops short of 5, so an ordinary kitten is 50, 60, 70, 80 or 90 percent. A new kind
    // keeps 100 and is born full-sized.
    percent = BabyCatScaleMin + BabyCatScaleDistance * engine::random::Range(0, BabyCatScaleMaxNum);
    // Either parent is equally likely to pass on its kind.
    catNo = couplingCatList[engine::random::Range(0, 2)]->catManager->catNo;
  }
  // These kinds have a higher minimum: 60 is raised to 80, while 90 stays.
  if (std::ranges::count(smallCatNoList, catNo) > 0) percent = std::max(percent, SpecialBabyCatScaleMin);

  const int identityNo = MainManager::instance->GetIdentityNo(ItemCategory::Cat, catNo);
  couplingCheckWindow->StartBabyAnimation(catNo, identityNo, percent / 100.0f, *couplingCatList[0], *couplingCatList[1],
                                          newCat);
  for (const auto& parent : couplingCatList) SetMixState(*parent, ItemUseFlag::Get, 0);
  BuyDiamondWindow::GetItem(shop::Category::Cat, catNo, 1, percent, false);
  // Read again last, so that the lists take in both the freed parents and the new cat.
  ReloadCats();
}
