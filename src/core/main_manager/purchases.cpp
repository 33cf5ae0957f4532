// Buying from the store, crediting what it sold, and giving cats and furniture.
#include "core/data/counts.h"
#include "core/data/player.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "engine/core/fault.h"
#include "services/analytics/affiliate_setting.h"
#include "services/analytics/google_analytics.h"
#include "shop/buy_diamond_window.h"
#include "shop/diamond_shop.h"
#include "shop/purchase_manager.h"

namespace {

// These prices are only what Credit returns for the revenue report; they do not set what the store
// charges.
constexpr int SmallPrice = 99, StarterPackPrice = 240;  // yen
constexpr int StarterPackDiamonds = 15;
constexpr int PurchaseEvent = 9;
// The shop numbers its categories this much higher than the database does.
constexpr int ShopCategoryOffset = 40;

// Links a store product to the save field it raises. A product that only adds to a counter and is
// reported at SmallPrice needs just a new row.
struct SimpleProduct {
  std::string_view id;
  int SaveData::Data::*field;
  int amount;
};

constexpr SimpleProduct SimpleProducts[] = {
    {"lifepoint", &SaveData::Data::chancePoint, 5},
    {"continueticket", &SaveData::Data::continuePoint, 1},
    {"eventcontinueticket", &SaveData::Data::eventContinueTicket, 1},
};

// Ends the offer and hands over its contents. Each of the four items gets ItemPackNum, with a
// negative number taken as 0. Stopping the timer and leaving StarterOffered keep the countdown
// from expiring a pack that was paid for.
void CreditStarterPack(SaveData::Data& data) {
  data.StarterTimer = 0;
  DiamondShop::ItemPackFlag = false;
  for (int* item : {&data.crossPoint, &data.bombPoint, &data.rainbowPoint, &data.hammerPoint}) {
    AddTo(*item, std::max(DiamondShop::ItemPackNum, 0));
  }
  data.diamondPoint += StarterPackDiamonds;
  if (data.itemPack == StarterOffered) data.itemPack = StarterBought;
}

// The action is emptied before it runs, so it cannot run twice, and a new one stored while it runs
// is not wiped afterwards.
void RunOnce(engine::Action& action) {
  if (const engine::Action taken = std::exchange(action, nullptr)) taken();
}

}  // namespace

// Without a device id nothing starts and the action is dropped. Otherwise the action waits until
// OnInitializeSeccess, and replaces one that was still waiting.
void MainManager::InitPurchase(engine::Action action) {
  if (Global::deviceId.empty()) return;
  purchaseAction = std::move(action);
  HV::Purchase::PurchaseManager::Initialize(this, Global::deviceId);
}

void MainManager::OnInitializeSeccess(const HV::Purchase::ProductJson& json) {
  productJson = std::make_shared<HV::Purchase::ProductJson>(json);
  RunOnce(purchaseAction);
}

// Buys at once if the product list is there, and ignores an id the list lacks. Without a list it
// initializes the store and tries again with init false, so a list that comes back empty ends the
// attempt instead of looping.
void MainManager::Purchase(const std::string& productId, bool init, engine::Action successAction) {
  if (productJson && !productJson->productList.empty()) {
    const auto& products = productJson->productList;
    const auto found = std::ranges::find(products, productId, &HV::Purchase::ProductDto::productId);
    if (found == products.end()) return;
    // This one will be refused, and must not take the running one's action away.
    if (!HV::Purchase::PurchaseManager::IsLoading) buySuccessAction = std::move(successAction);
    // The purchase manager counts products from 1, so the first in the list is 1.
    HV::Purchase::PurchaseManager::Purchase(static_cast<int>(found - products.begin()) + 1);
    return;
  }
  if (!init) return;
  InitPurchase([this, productId, successAction] { Purchase(productId, false, successAction); });
}

void MainManager::OnPurchaseSeccess(const HV::Purchase::PurchaseJson& purchaseJson) {
  const std::string& productId = purchaseJson.productId;
  // Credited before the reports and the caller's action, so both come after the player has the
  // goods.
  const int revenue = Credit(productId);
  engine::Guard([&] {
    HV::GoogleAnalytics::GoogleAnalyticsManager::LogTransaction(productId, productId, revenue, 0, 0, "JPY");
    AffiliateSetting::CPA(PurchaseEvent, std::to_string(revenue));
  });
  RunOnce(buySuccessAction);
}

// Returns the yen to report. An unknown product changes nothing and returns 0.
int MainManager::Credit(const std::string& productId) {
  SaveData::Data& data = Player();
  if (const auto pack = DiamondShop::GetDiamondInfo(productId)) {
    AddTo(data.diamondPoint, std::max(pack->num, 0));
    // Counts diamond packs only; the other products leave it alone.
    ++data.isPurchase;
    SaveData::Save();
    return pack->valueJP;
  }
  if (productId == "starterpack") {
    CreditStarterPack(data);
    SaveData::Save();
    return StarterPackPrice;
  }
  if (productId == "stageunlock") {
    BuySuccessStageUnlock();
    return SmallPrice;
  }
  if (productId == "cat22") {
    BuyDiamondWindow::GetItem(BuyDiamondWindow::Category::Cat, 22, 1, 0, true);
    return SmallPrice;
  }
  const auto simple = std::ranges::find(SimpleProducts, productId, &SimpleProduct::id);
  if (simple == std::end(SimpleProducts)) return 0;
  data.*simple->field += simple->amount;
  SaveData::Save();
  return SmallPrice;
}

void MainManager::BuySuccessStageUnlock() { SaveData::instance->AddPlayLockStage(SaveData::PlayUnlockType::Ticket); }

int MainManager::ItemNumberLimit(ItemCategory category) {
  if (category == ItemCategory::Cat) return SaveData::catKindMax;
  // Database category 3, for example, is shop category 43.
  return BuyDiamondWindow::GetItemNum(shop::Category{static_cast<int>(category) + ShopCategoryOffset}, true);
}

// One above the highest number in use: copies 0, 1 and 4 give 5, so gaps are not filled. The first
// copy gets 0, but so does an item number out of range, which callers must check themselves.
int MainManager::GetIdentityNo(ItemCategory category, int itemNo) const {
  if (itemNo < 1 || itemNo > ItemNumberLimit(category)) return 0;
  int next = 0;
  for (const Tbl_User_Item& row : UserItems().GetDataItemList(category, itemNo)) {
    next = std::max(next, row.state03 + 1);
  }
  return next;
}

// Returns -1 for an item number out of range, otherwise what the insert returns. The new row
// starts as Waiting.
int MainManager::GetCatGift(ItemCategory category, int itemNo, int scale) {
  if (itemNo < 1 || itemNo > ItemNumberLimit(category)) return -1;
  SaveData& save = *SaveData::instance;
  // Has to be read before the insert, which would itself raise the highest number.
  const int identityNo = GetIdentityNo(category, itemNo);
  const int given = save.oRMAccess->InsertDataItem(category, itemNo, 0, 0, identityNo, scale, 0, ItemUseFlag::Waiting);
  // The server gets the scale only for second and later copies; the first is sent as 0, though the
  // local row keeps its scale.
  save.SendGetCatData(itemNo, identityNo, identityNo > 0 ? scale : 0, category);
  return given;
}
