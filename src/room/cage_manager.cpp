/*
 * Fills a fixed set of cat slots when the room starts and afterwards shows, hides and reuses them
 * instead of creating or destroying cats. A slot's active state is what marks it as taken, so
 * catNum has to change together with it. Questions about cats go through ActiveCats, which leaves
 * out the free slots and adds the hamster if it is active. Each frame the visible cats and
 * furniture are sorted by height again and their panels numbered in that order.
 */
#include "room/cage_manager.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/finger_prefs.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/random_pick.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "room/cat_select_window.h"
#include "room/furniture_manager.h"
#include "room/hamster_animation.h"
#include "room/stationary_move.h"
#include "room/visit_manager.h"
#include "services/analytics/google_analytics.h"

using engine::Vec3;

namespace {

constexpr int DepthMin = 2;
// The dangling toy is sorted as if it hung 20 units lower, so it is drawn in front of things that
// stand slightly below it.
constexpr float DangleToySortOffset = -20;
constexpr float WallYUnderCap = -100;  // keeps a new cat off the wall

// The visited house's cats as rows, which belong to nobody here.
std::vector<Tbl_User_Item> VisitedCats() {
  std::vector<Tbl_User_Item> rows;
  if (!VisitManager::userOuchiInfo) return rows;
  for (const VisitManager::Cats& cat : VisitManager::userOuchiInfo->cats) {
    Tbl_User_Item& row = rows.emplace_back();
    row.item_id = cat.id;
    row.state01 = row.state02 = row.state03 = -1;
    row.state04 = cat.s;
  }
  return rows;
}

}  // namespace

std::vector<Tbl_User_Item> CageManager::GetCageCats(int cageNo) {
  std::vector<Tbl_User_Item> cats;
  if (!SaveData::instance) return cats;
  for (const Tbl_User_Item& row : SaveData::instance->tbl_user_catList) {
    if (row.use_flag == cageNo && cats.size() < CreateCatMax) cats.push_back(row);
  }
  return cats;
}

std::vector<Tbl_User_Item> CageManager::GetCageCatsShuffle(int cageNo) {
  auto cats = GetCageCats(cageNo);
  const int count = static_cast<int>(cats.size());
  // Each place swaps with a random one from itself to the end, so the places before i are final.
  // The draw must stay below count, since cats[count] does not exist.
  for (int i = 0; i < count; ++i) std::swap(cats[i], cats[engine::random::Range(i, count)]);
  return cats;
}

void CageManager::OnCreate() {
  MainManager::AllSpriteTranslationInit();
  MainManager::instance->SetBGM(MainManager::BgmType::BgmCage);
}

void CageManager::OnStart() {
  HV::GoogleAnalytics::GoogleAnalyticsManager::LogScreen(DressUpScene ? "Playground" : RoomScene);
  CreateCat();
  InitBannerAdBalance();
  InitItem();
  messageWindowList = engine::world::FindAll<MessageWindow>(engine::Search::All);
  for (const auto& object : dressUpSceneObjectList) object->SetActive(DressUpScene);
  for (const auto& object : nomalCageObjectList) object->SetActive(!DressUpScene);
  InitTutorial();
  InitDressUpTutorial();
}

void CageManager::OnFrame() {
  UpdateCatDepth();
  if (tutorialFlag) UpdateTutorial();
  UpdateStrokeNumLabel();
  CheckAchieveCatCapacity();
  UpdateDressTutorial();
}

void CageManager::CreateCat() {
  auto rows = VisitManager::VisitMode ? VisitedCats() : GetCageCats(cageNo);
  const auto unknown = [](const Tbl_User_Item& row) { return row.item_id < 1 || row.item_id > CatManager::CatMax; };
  // The list ends at the first unknown id: of the ids 3, 0, 5 only the 3 stays.
  rows.erase(std::ranges::find_if(rows, unknown), rows.end());
  const int capacity = VisitManager::VisitMode ? CreateCatMax : Player().catCapacityCurrent;
  // With 9 rows and a capacity of 5, five cats show and the other four rows wait in hidden slots.
  // A visited house may list more cats than there are slots, so CreateCatMax bounds the count as
  // well.
  catNum = std::min({static_cast<int>(rows.size()), capacity, CreateCatMax});
  // GetRandomPosition uses this half width, so it must be set before the slots are placed.
  catScaleHalf = catBase->catSprite->size.x / 2;

  catBase->node().SetActive(false);
  for (int slot = 0; slot < CreateCatMax; ++slot) {
    CatManager& cat = *catBase->node().Copy().Get<CatManager>();
    if (slot < std::ssize(rows)) {
      cat.SetCat(rows[slot], true);
      cat.ChangeInfo(rows[slot].state01, rows[slot].state02);
    } else {
      cat.ChangeAtlas(1, 0);
    }
    cat.node().name = "Cat" + std::to_string(cat.catNo);
    cat.node().localPosition = GetRandomPosition();
    cat.node().SetActive(slot < catNum);
    catList.emplace_back(cat);
  }
}

Vec3 CageManager::GetRandomPosition() const {
  const float side = CatManager::WallX - catScaleHalf, end = CatManager::WallY - catScaleHalf;
  // A cat 80 wide stays 40 inside each side wall. A larger WallYUnderGap lifts the lower limit,
  // and WallYUnderCap takes 100 off the upper one.
  return catBase->node().localPosition + Vec3{engine::random::Range(-side, side),
                                              engine::random::Range(catBase->WallYUnderGap - end, end + WallYUnderCap),
                                              0};
}

std::vector<CatManager*> CageManager::GetCatManagerList() const {
  std::vector<CatManager*> cats(catList.begin(), catList.end());
  if (hamsterAnimation) cats.push_back(hamsterAnimation);
  return cats;
}

std::vector<CatManager*> CageManager::ActiveCats() const {
  auto cats = GetCatManagerList();
  std::erase_if(cats, [](CatManager* cat) { return !cat->node().activeInHierarchy(); });
  return cats;
}

// Those that are not busy.
std::vector<CatManager*> CageManager::FreeCats() const {
  auto cats = ActiveCats();
  std::erase_if(cats, [](CatManager* cat) { return !cat->CheckDoubleTouchCome(); });
  return cats;
}

CatManager* CageManager::FindCat(bool CatManager::*flag) const {
  for (CatManager* cat : ActiveCats()) {
    if (cat->*flag) return cat;
  }
  return nullptr;
}

bool CageManager::CheckItemCatch() const {
  return std::ranges::any_of(moveItemList, [](auto& item) { return item->running() && item->catchFlag; });
}

bool CageManager::CheckWindowOpen() const {
  return std::ranges::any_of(messageWindowList,
                             [](auto& popup) { return popup && popup->GetWindowActiveInHierarchy(); });
}

void CageManager::ChangeItemDepth(FurnitureManager& item) const {
  Vec3& at = item.node().localPosition;
  // At y = WallY the piece gets the z of catBase, at 0 half of DepthMax less, and at -WallY the
  // whole of DepthMax less.
  at.z = catBase->node().localPosition.z + (at.y - CatManager::WallY) / (2 * CatManager::WallY) * CatManager::DepthMax;
}

void CageManager::UpdateCatDepth() {
  const auto cats = ActiveCats();
  std::vector<CatObject> objects;
  for (CatManager* cat : cats) objects.push_back({cat->node().localPosition, cat->panel});
  for (FurnitureManager* item : std::initializer_list<FurnitureManager*>{dangleToy, ball, stand, sofa, slide}) {
    if (!item || !item->shown()) continue;
    ChangeItemDepth(*item);
    objects.push_back({item->node().localPosition, item->panel});
    // The entry holds a copy of the position, so this shifts the sort key and not the toy.
    if (item == dangleToy.get()) objects.back().pos.y += DangleToySortOffset;
  }

  // Higher things come first and get the smaller depth: heights 120, 40 and -30 become depths 2, 3
  // and 4. Truncating makes 39.8 and 39.2 equal, and the stable sort then keeps the order of
  // insertion, so near neighbours do not swap from frame to frame.
  std::ranges::stable_sort(objects, std::greater(), [](const CatObject& it) { return engine::Truncate(it.pos.y); });
  int depth = DepthMin;
  for (const CatObject& object : objects) object.panel->depth = depth++;

  for (CatManager* cat : cats) {
    const FurnitureManager* seat = cat->slideFlag ? slide : cat->sofaFlag ? sofa : cat->standFlag ? stand : nullptr;
    if (seat) cat->panel->depth = seat->panel->depth + 1;
    // With three sorted objects depth has reached 5, so a caught cat gets 6, above a cat on the
    // frontmost seat, which has 5. The order of these tests matters, as a later one overrides an
    // earlier one.
    if (cat->catchFlag) cat->panel->depth = depth + 1;
    // In the dress-up window its depth counts from the window's, and must stay under the next popup's.
    if (cat->posStopFlag) cat->panel->depth = DepthMin;
  }
}

bool CageManager::ChangeCatAtlas(int catNo, int identityNo, float scale) {
  CatIcon* icon = catSelectWindow->GetCatIcon(catNo, identityNo);
  if (!icon) return false;
  SaveData& save = *SaveData::instance;
  const auto inRoom = [](const auto& cat) { return cat->node().activeSelf(); };

  // The call works as a toggle: a cat that is already in the room is taken out here, and only a
  // cat not found goes on to the search for a free slot.
  for (const auto& cat : catList) {
    if (!inRoom(cat) || !cat->Is(catNo, identityNo)) continue;
    cat->node().SetActive(false);
    icon->checkSprite->SetActive(false);
    --catNum;
    save.UpdateItemUseFlag(ItemCategory::Cat, catNo, identityNo, ItemUseFlag::Get);
    return true;
  }

  const auto freeSlot = std::ranges::find_if_not(catList, inRoom);
  // Both tests are needed, because the saved capacity is not limited here to the number of slots.
  if (catNum >= save.data.catCapacityCurrent || freeSlot == catList.end()) {
    OpenCatMaxUp();
    return false;
  }
  CatManager& cat = **freeSlot;
  // This must be asked before ChangeAtlas gives the slot its new cat. A cat that returns to the
  // slot it left keeps its old place.
  if (!cat.Is(catNo, identityNo)) cat.node().localPosition = GetRandomPosition();
  cat.node().name = "Cat" + std::to_string(catNo);
  cat.node().localAngles = Vec3(0);  // the slot's last cat may have left from the slide's steps
  cat.node().SetActive(true);
  cat.ChangeAtlas(catNo, identityNo);
  cat.scale(scale);
  cat.InitWall();
  if (const auto row = save.oRMAccess->GetDataItemOne(ItemCategory::Cat, catNo, identityNo)) {
    cat.ChangeInfo(row->state01, row->state02);
  }
  icon->checkSprite->SetActive(true);
  ++catNum;
  save.UpdateItemUseFlag(ItemCategory::Cat, catNo, identityNo, ItemUseFlag::Cage1);
  SetFinger(2);
  return true;
}

void CageManager::DoubleTouch(Vec3 touchPos) {
  const auto cats = FreeCats();
  if (!cats.empty()) PickRandom(cats)->SetTouchVelocity(touchPos);
}

void CageManager::SetDressUpScene() {
  // The flag is static and outlives the scene, so it is flipped before the same scene loads again
  // and OnStart picks the objects to show by it.
  DressUpScene = !DressUpScene;
  SceneManager2::instance->Load(RoomScene);
  FingerPrefs::ClearAt(FingerPrefs::FingerType::Playground);
}

void CageManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenCatSelectWindow, OpenMenuWindow, SetDressUpScene, EndPaper, SetFinger, CheckCatDisp,
                CheckBowlDisp, ClickShopButton, ClickShopUseButton, SetDressFinger, SetDressFingerTransform,
                DressFingerActiveFalse, HamsterStrokeTutorial, PlayStrokeNum, DebugAchieveButton, DebugCatButton);
}
