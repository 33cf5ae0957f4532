// The two ways in which things reach the player: as a reward (GetItem) and as a purchase (AddItem).
#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "progression/world_manager.h"
#include "room/cage_manager.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"

using namespace shop;

namespace {

using Data = SaveData::Data;

constexpr int MostStars = 3;

// The values are bits, so Count tests a row with one &. Slow is Bought (2): as a reward, 2 & 1 is
// 0 and its row is passed over.
enum Way { Reward = 1, Bought = 2, Either = Reward | Bought };

// Ties a category to its save field through a pointer to member. A category that reaches Count
// without a matching row makes GetItem return 0 and AddItem -1.
constexpr struct {
  Category category;
  int Data::*field;
  Way way;
} Counters[] = {
    {Category::Coin, &Data::coinNum, Either},
    {Category::ContinueTicket, &Data::continuePoint, Either},
    {Category::LifeUp, &Data::chancePoint, Either},
    {Category::Hammer, &Data::hammerPoint, Either},
    {Category::Rainbow, &Data::rainbowPoint, Either},
    {Category::LifeLimitPlus, &Data::addChance, Either},
    {Category::Slow, &Data::slowPoint, Bought},
    {Category::Bomb, &Data::bombPoint, Either},
    {Category::Cross, &Data::crossPoint, Either},
    {Category::CatCapacity, &Data::catCapacityCurrent, Bought},
    {Category::BabyCatCapacity, &Data::babyCatCapacityCurrent, Bought},
    {Category::Diamond, &Data::diamondPoint, Either},
    {Category::EventContinueTicket, &Data::eventContinueTicket, Either},
    {Category::MovePlus, &Data::movePlus, Either},
    {Category::Shuffle, &Data::shuffleNum, Either},
    {Category::Exchange, &Data::exchangeNum, Either},
    {Category::EventCoin, &Data::eventCoinNum, Reward},
    {Category::DressCapacity, &Data::dressCapacity, Either},
    {Category::DressGachaTicket, &Data::dressGachaTicket, Either},
};

// The new count; absent when the category is not counted that way.
std::optional<int> Count(Category category, int amount, Way way) {
  for (const auto& counter : Counters) {
    if (counter.category != category || !(counter.way & way)) continue;
    amount = std::max(amount, 0);  // A gift takes nothing away.
    // This category raises two fields: amount 1 goes to chancePoint as well as addChance, and the
    // count returned is that of addChance.
    if (category == Category::LifeLimitPlus) AddTo(Player().chancePoint, amount);
    return AddTo(Player().*counter.field, amount);
  }
  return std::nullopt;
}

// Stars never go down here, and missing entries are filled in on the way. Stars {1, 3} with three
// stages and value 2 become {2, 3, 2}, if GetStageTotal allows three. worldMode stays on the given
// mode afterwards.
void RaiseStars(WorldManager::Mode mode, std::vector<int>& stars, int stages, int value) {
  WorldManager::worldMode = mode;
  value = std::clamp(value, 0, MostStars);
  for (int index = 0; index < std::min(stages, WorldManager::GetStageTotal()); ++index) {
    // index climbs by one from 0, so it never passes the size, and one push_back is enough to make
    // stars[index] valid.
    if (index == std::ssize(stars)) stars.push_back(value);
    stars[index] = std::max(stars[index], value);
    SaveData::instance->StageSave(static_cast<int>(mode), index + 1, stars[index]);
  }
}

// For a row whose price in diamonds has been taken.
void ReportDiamondPurchase(const Item& row, int amount, int before, int after) {
  // The price is already gone, so the earlier balance is worked out backwards: 30 left after a
  // price of 10 is logged as 40 before, 30 after.
  const int diamonds = Player().diamondPoint;
  BuyDiamondWindow::SendUserItemsData(row.category, ItemId::Buy, 0, amount, before, after, row.itemPrice,
                                      diamonds + row.itemPrice, diamonds);
}

// Copies the gate before AddPlayLockStage runs, so the logged start does not depend on that call.
// The first gate has a step of its own, the distance to playLockStageSecond.
void PassGate(const Item& row) {
  const int gate = Player().playLockStage;
  const int step =
      gate == SaveData::playLockStageStart ? SaveData::playLockStageSecond - gate : SaveData::playLockStageSpan;
  SaveData::instance->AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
  ReportDiamondPurchase(row, step, gate, gate + step);
}

}  // namespace

// What itemId and itemNum mean depends on the branch: for stars, the value and the number of
// stages; for a dress piece, its type and number. Stages, cats and furniture return 0.
int BuyDiamondWindow::GetItem(Category category, int itemId, int itemNum, int scale, bool reloadScene) {
  SaveData& save = *SaveData::instance;
  int result = 0;
  if (category == Category::StageUnlock) {
    RaiseStars(WorldManager::Mode::Normal, save.data.stageStars, itemNum, itemId);
    save.SetLevelFromStar(true);
  } else if (category == Category::DifficultStageUnlock) {
    RaiseStars(WorldManager::Mode::Difficult, save.stageStarsData.difficult, itemNum, itemId);
  } else if (IsRoomItem(category)) {
    MainManager::instance->GetCatGift(StoredAs(category), itemId, scale);
    if (category == Category::Cat) save.LoadUserCat();
  } else if (category == Category::DressUpGacha) {
    save.GetDressItem(static_cast<DressType>(itemId), itemNum);
    result = save.GetDress(static_cast<DressType>(itemId), itemNum);
    save.data.gachaFree = 1;
    reloadScene = false;
  } else {
    result = Count(category, itemNum, Reward).value_or(0);
    reloadScene = false;
  }
  if (reloadScene) ReloadScene();
  SaveData::Save();
  return result;
}

void BuyDiamondWindow::SendUserItemsData(Category itemCategory, ItemId itemId, int stageNumber, int itemNum,
                                         int itemBefore, int itemAfter, int diamondValue, int diamondBefore,
                                         int diamondAfter) {
  // clang-format off
  JsonManager::Send(URL::InsertUserItems, {
      "device_id", Global::deviceId, "item_category", itemCategory, "item_id", itemId, "coin_type", stageNumber,
      "coin_usage", diamondValue, "coin_before", diamondBefore, "coin_after", diamondAfter,
      "user_state01", itemNum, "user_state02", itemBefore, "user_state03", itemAfter, "app_ver", "3"});
  // clang-format on
}

int BuyDiamondButton::AddItem(Category category, int addNum) {
  if (IsRoomItem(category)) return MainManager::instance->GetCatGift(StoredAs(category), addNum, 0);
  // When bought, StageUnlock passes the play gate instead of giving stars. Count has no row for
  // it, so the method still ends with -1.
  if (category == Category::StageUnlock) PassGate(itemList[itemType]);
  if (category == Category::CouplingShortening) BuySuccessCoupling(itemType);
  if (category == Category::CatCapacity && InRoom()) CageManager::CheckAchieveCatCapacityFlag = true;
  const int count = Count(category, addNum, Bought).value_or(-1);
  // Count has already added the tickets; the caller gets -1 in place of their new total.
  return category == Category::DressGachaTicket ? -1 : count;
}

void BuyDiamondButton::BuySuccessCoupling(ItemType itemNo) {
  const auto& parents = SaveData::instance->couplingCatList;
  const bool pair = parents.size() >= 2;
  const Item& row = itemList[itemNo];
  // Puts the two cats in the before and after slots, or -1 in both when there is no pair. This
  // must come before InitCouplingCat, because parents refers to the live list.
  ReportDiamondPurchase(row, row.addNum, pair ? parents[0].catNo : -1, pair ? parents[1].catNo : -1);
  SaveData::instance->InitCouplingCat(SaveData::CouplingTime, true);
}
