/*
 * Offers from the server pass through SaveData into one chosen sale, which is shown, timed and
 * sold. OnStart requests them, KeepOffers stores them, and Check copies the first match into sale.
 * The countdown has to be worked out before the offer is presented, because ShowButton records and
 * refreshes from its results. Qualifying also sets identityNo, the cycle number later written to
 * the player's history. Both ways of paying end in Deliver, which works from an offer handed to it
 * and not from the component.
 */
#include "shop/sale_manager.h"

#include <fmt/core.h>

#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "room/visit_manager.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"
#include "shop/diamond_shop.h"

using namespace shop;

namespace {

// Values of an offer's scene field that tie it to one place; with another value, such as 0,
// Qualifies makes no test of the scene.
enum Scene { RoomOnly = 1, StageSelectOnly };

struct MstSaleList {
  std::vector<std::optional<Mst_Sale>> mstSaleList;
  std::string insertTime, nowTime;
  RECORD_FIELDS(mstSaleList, insertTime, nowTime)
};

// An empty list leaves the earlier offers in place, but the clock values are replaced either way.
// A list holding nothing but nulls clears the offers and adds none.
void KeepOffers(const MstSaleList& reply) {
  SaveData& save = *SaveData::instance;
  if (!reply.mstSaleList.empty()) save.mstSaleList.clear();
  for (const auto& offer : reply.mstSaleList) {
    if (offer) save.mstSaleList.push_back(*offer);
  }
  save.userInsertTime = ParseTime(reply.insertTime);
  save.serverNowTime = ParseTime(reply.nowTime);
  // Refresh subtracts minusTime from a remaining time measured against serverNowTime, so a new
  // server time has to start it from zero again.
  save.minusTime = 0;
}

// Takes just the first row for the sale. An empty result means the offer has not been recorded for
// this player, which StartCountdown uses to tell a first showing.
std::optional<Tbl_User_Item> History(int saleId) {
  const auto rows = UserItems().GetDataItemList(ItemCategory::Sale, saleId);
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

// Called both when an offer is shown and when it is bought. The first showing inserts a row with
// use_flag -1; later showings leave the row untouched, and later purchases raise its count.
void Record(int saleId, int cycle, int seconds, bool bought) {
  auto row = History(saleId);
  if (!row) {
    UserItems().InsertDataItem(ItemCategory::Sale, saleId, seconds, seconds, cycle, 0, 0, ItemUseFlag{bought ? 1 : -1});
  } else if (bought) {
    // The -1 of an offer seen but not bought is lifted to 0 before counting, so a first purchase
    // gives 1 and the next gives 2. Qualifies relies on a value above 0 meaning bought.
    row->use_flag = std::max(row->use_flag, 0) + 1;
    UserItems().UpdateDataItemOrder(row);
  }
}

// It needs nothing of the scene, so a bundle paid for in the store arrives even if the player has moved on.
void Deliver(const Mst_Sale& offer, int cycle) {
  BuyDiamondButton granter;
  // The report has room for three categories. Later entries of a longer bundle are still granted,
  // and places not filled stay 0.
  std::array<int, 3> categories{};
  for (size_t index = 0; const auto& entry : SaleManager::ParseBundle(offer.item_info)) {
    // An entry with an amount passes that amount; one without passes its item number instead. An
    // entry of number 7 and amount 3 hands over 3, while number 7 and amount 0 hands over 7.
    granter.AddItem(entry.category, entry.itemNum >= 1 ? entry.itemNum : entry.itemNo);
    if (index < categories.size()) categories[index++] = static_cast<int>(entry.category);
  }
  SaveData::Save();
  Record(offer.id, cycle, 0, true);
  int before = Player().diamondPoint;
  // In a diamond sale the price was taken before Deliver ran, so adding it back gives the balance
  // before payment: 70 left after a price of 30 is reported as 100, followed by the current
  // balance.
  BuyDiamondWindow::SendUserItemsData(Category::Sale, ItemId::Buy, offer.id, categories[0], categories[1],
                                      categories[2], offer.after, AddTo(before, offer.after), Player().diamondPoint);
  SaveData::instance->RemoveSaleRestTime(offer.id, true);
}

// From 86400 seconds upward only whole days are shown, so 90000 seconds reads as 1 day; anything
// shorter goes to the clock format.
std::string CountdownText(int64_t seconds) {
  if (const int64_t days = seconds / 86400; days >= 1) return std::to_string(days) + Localized("日", "Day");
  return ClockText(seconds);
}

}  // namespace

// Reads entries of the form category_number_amount, separated by commas. An entry with fewer than
// three parts, or with one of the first three empty, is dropped, and parts after the third are
// ignored.
std::vector<SaleManager::ItemInfo> SaleManager::ParseBundle(std::string_view itemInfo) {
  std::vector<ItemInfo> bundle;
  for (const std::string& entry : engine::Split(itemInfo, ",")) {
    const auto parts = engine::Split(entry, "_");
    if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) continue;
    const auto category = engine::ParseInt(parts[0]), number = engine::ParseInt(parts[1]),
               amount = engine::ParseInt(parts[2]);
    // One readable number is enough to keep an entry, and the unreadable parts become 0: "2_x_5"
    // gives category 2, number 0, amount 5.
    if (category || number || amount) {
      bundle.push_back({static_cast<Category>(category.value_or(0)), number.value_or(0), amount.value_or(0)});
    }
  }
  return bundle;
}

// Widening to 64 bits before multiplying keeps large prices from overflowing. The result is cut to
// a whole number, so 300 down to 200 gives 33, and a former price below 1 gives 0 instead of a
// division by zero.
int SaleManager::PercentOff(int before, int after) {
  return before >= 1 ? static_cast<int>((int64_t{before} - after) * 100 / before) : 0;
}

void SaleManager::OnStart() {
  if (VisitManager::VisitMode) return;
  JsonManager::Send(URL::LoadMstSale, {"device_id", Global::deviceId}, [self = engine::Ref(this)](JsonOperation& got) {
    const auto reply = got.GetJson<MstSaleList>();
    // The reply can arrive after the scene has changed. It is then dropped whole, without storing
    // its offers.
    if (!reply || !self || !SaveData::instance) return;
    KeepOffers(*reply);
    self->Check();
  });
}

// The previous choice is cleared first, so when nothing qualifies there is no sale and the button
// stays hidden. List order decides between several matches.
void SaleManager::Check() {
  sale.reset();
  saleButton->SetActive(false);
  if (!SaveData::instance) return;
  for (const Mst_Sale& offer : SaveData::instance->mstSaleList) {
    if (!Qualifies(offer)) continue;
    sale = offer;
    StartCountdown();
    return Present();
  }
}

// Besides answering, this leaves the cycle number of the offer in identityNo, so Check must use
// that value before testing another offer.
bool SaleManager::Qualifies(const Mst_Sale& offer) {
  if (offer.need_ver > AppVersion || (offer.scene == RoomOnly && !InRoom()) ||
      (offer.scene == StageSelectOnly && !InStageSelect())) {
    return false;
  }
  const std::pair<int, int> conditions[] = {{offer.conditions_1, offer.conditions_1_num},
                                            {offer.conditions_2, offer.conditions_2_num},
                                            {offer.conditions_3, offer.conditions_3_num}};
  const bool dated = std::ranges::any_of(
      conditions, [](auto condition) { return ConditionsType{condition.first} == ConditionsType::LoginNum1; });
  // The cycle of a returning offer is computed only from its LoginNum1 condition; without one
  // there would be nothing to count from.
  if (offer.loop >= 1 && !dated) return false;

  const Tbl_User_Item history = History(offer.id).value_or(Tbl_User_Item());
  // These tests apply to one-time offers alone: a purchase, a negative state01 or a timer below
  // zero rules them out for good. Returning offers skip them and can be bought again.
  if (offer.loop == 0) {
    const auto* timer = SaveData::instance->GetSaleRestTime(offer.id);
    if (history.use_flag > 0 || history.state01 < 0 || (timer && timer->restTime < 0)) return false;
  }
  // Meets writes the number only for returning offers, so a value left by an earlier candidate has
  // to be cleared here.
  identityNo = 0;
  return std::ranges::all_of(conditions, [&](auto condition) {
    return Meets(offer, condition.first, condition.second, std::max(history.state03 - 1, 0));
  });
}

bool SaleManager::Meets(const Mst_Sale& offer, int condition, int num, int cyclesPassed) {
  const SaveData& save = *SaveData::instance;
  const SaveData::Data& player = save.data;
  switch (ConditionsType{condition}) {
    case ConditionsType::LoginNum1: {
      // Whole days since registration, less the day the offer starts. With num 3 and loop 7, day
      // 17 gives 14, a multiple of 7, so the cycle is 14 / 7 + 1 = 3. If 3 cycles had passed, at
      // least 21 would be needed and the offer would be refused. Without a loop only the exact day
      // matches.
      const int64_t late = (save.serverNowTime - save.userInsertTime) / engine::TicksPerDay - num;
      if (offer.loop <= 0) return late == 0;
      if (late < int64_t{offer.loop} * cyclesPassed || late % offer.loop != 0) return false;
      identityNo = static_cast<int>(late / offer.loop + 1);
      return true;
    }
    case ConditionsType::LoginNum2: return player.totalLoginDay >= num;
    case ConditionsType::LoginNum3: return player.continueLoginTotal >= num;
    case ConditionsType::UserLevel: return save.currentLevel && save.currentLevel->id >= num;
    case ConditionsType::StageNo: return std::ssize(player.stageStars) + 1 >= num;
    case ConditionsType::NotPurchase: return player.isPurchase == 0;
    case ConditionsType::OnePurchase: return player.isPurchase == 1;
    case ConditionsType::MorePurchase: return player.isPurchase >= num;
    case ConditionsType::JPOnly: return LowerCaseCountry() == "jp";
    case ConditionsType::NotJPOnly: return LowerCaseCountry() != "jp";
    case ConditionsType::AnimalCapacity: return player.catCapacityCurrent >= num;
    case ConditionsType::PlayTime: return player.playTime >= num;
    // An unused condition slot of 0, and the kinds that have no case here, put no demand on the
    // player.
    default: return true;
  }
}

void SaleManager::StartCountdown() {
  SaveData& save = *SaveData::instance;
  // Without a countdown of its own, an offer is first seen when no history row exists. This must
  // be decided before ShowButton calls Record, which inserts that row.
  first =
      sale->sale_time >= 1 ? save.CheckAndAddSaleRestTime(sale->id, identityNo, sale->sale_time) : !History(sale->id);
  const auto* timer = save.GetSaleRestTime(sale->id);
  ownSeconds = timer ? engine::Truncate(timer->restTime) : sale->sale_time;
  // When the player has no seconds of their own left to count, the offer runs to its common end
  // time, measured from the server's clock and not the device's.
  restTime = ownSeconds > 0 ? ownSeconds : (ParseTime(sale->end_time) - save.serverNowTime) / engine::TicksPerSecond;
}

void SaleManager::Present() {
  bought = false;
  isPurchase = !sale->product_id.empty();
  itemInfoList = ParseBundle(sale->item_info);
  beforeLabel->text(fmt::format("[s]{}[/s]", sale->before));
  afterLabel->text(std::to_string(sale->after));
  offLabel->text(fmt::format("{}%OFF", PercentOff(sale->before, sale->after)));
  SetActive(offLabel, !isPurchase);
  priceObject->SetActive(!isPurchase);
  purchaseObject->SetActive(isPurchase);
  if (isPurchase) timeObject->localPosition = {0, -302, 0};

  // The store product's details are needed for the picture and price. If they are not loaded yet,
  // the shop connects first and ShowButton is called back by name, so that name must stay listed
  // in Receive.
  if (isPurchase && !DiamondShop::GetDiamondInfo(sale->product_id)) {
    diamondShop->ConnectSelect(false, engine::Call(this, "ShowButton"));
  } else {
    ShowButton();
  }
}

void SaleManager::ShowButton() {
  saleButton->SetActive(true);
  Record(sale->id, identityNo, ownSeconds, false);
  Refresh();
  // Refresh may just have closed an offer whose time is up, so the button is tested again before
  // the window is forced open.
  if (sale->forcing == 1 && first && saleButton->activeSelf()) OpenSale();
}

void SaleManager::OnFrame() {
  // CloseSale leaves sale set, so it is the hidden button that stops further refreshing.
  if (sale && saleButton->activeSelf()) Refresh();
}

void SaleManager::Refresh() {
  const double left = restTime - SaveData::instance->minusTime;
  if (left <= 0) return CloseSale();
  const std::string countdown = CountdownText(engine::Truncate<int64_t>(left));
  restTimeButtonLabel->text(countdown);
  restTimeLabel->text(Localized("残り " + countdown, countdown + " left"));

  const std::string title = Localized(sale->title_jp, sale->title_en);
  titleLabel->text(title.empty() ? Localized("セール", "Sale") : title);
  successTitleLabel->text(Localized("購入しました！", "Success"));
  buyLabel->text(LocalizedCaption("買う", "Buy"));
  FillSlots();

  if (const auto* pack = isPurchase ? DiamondShop::GetDiamondInfo(sale->product_id) : nullptr) {
    diamondSprite->spriteName(pack->itemSpriteName);
    description->text(pack->Description());
    diamondNum->text(Times(pack->num));
    diamondPrice->text(DiamondShop::PriceText(pack->valueJP, pack->valueEN));
  }
}

void SaleManager::FillSlots() {
  // The three lists are walked together, so the shortest sets the limit. Slots past the end of the
  // bundle get an empty entry and are hidden if it has no name.
  const size_t slots = std::min({spriteList.size(), nameList.size(), numList.size()});
  for (size_t slot = 0; slot < slots; ++slot) {
    const ItemInfo entry = slot < itemInfoList.size() ? itemInfoList[slot] : ItemInfo();
    const std::string name = BuyDiamondWindow::GetItemNameCity(entry.category, entry.itemNo);
    SetActive(spriteList[slot], !name.empty());
    SetActive(nameList[slot], !name.empty());
    SetActive(numList[slot], !name.empty());
    if (name.empty()) continue;
    BuyDiamondWindow::SetSpriteName(*spriteList[slot], entry.category, entry.itemNo);
    nameList[slot]->text(name);
    numList[slot]->text(entry.itemNum >= 1 ? Times(entry.itemNum) : "");

    // The scene lays the slots out for a full bundle; a smaller one is centred.
    if (itemInfoList.size() > 2) continue;
    const bool alone = itemInfoList.size() == 1;
    engine::Vec3& icon = spriteList[slot]->node().localPosition;
    icon = {alone ? 0 : icon.x, 120, icon.z};
    // A single item sits at height 0; of two, the first goes to 17.5 and the second to -17.5.
    nameList[slot]->node().localPosition.y = alone ? 0 : slot == 0 ? 17.5f : -17.5f;
  }
}

void SaleManager::OpenSale() { messageWindow->Open(); }

void SaleManager::CloseSale() {
  saleButton->SetActive(false);
  messageWindow->Close();
  // Its own closing sends this too.
  if (successWindow->openFlag()) successWindow->Close();
}

// After a purchase, bought blocks another until Present shows an offer again. A store product
// whose details are not loaded goes through a connection first, with the button hidden meanwhile.
void SaleManager::Buy() {
  if (!sale || bought) return;
  if (!isPurchase) return BuyForDiamonds();
  if (DiamondShop::GetDiamondInfo(sale->product_id)) return BuyInStore();
  saleButton->SetActive(false);
  diamondShop->ConnectSelect(false, engine::Call(this, "BuyInStore"));
}

void SaleManager::BuyForDiamonds() {
  if (!BuyDiamondWindow::CheckCurrencyNum(CurrencyType::Diamond, sale->after)) return diamondShop->OpenOrConnect();
  // Payment comes before delivery because Deliver saves the game and reports the balance left.
  BuyDiamondWindow::SubtractionCurrencyNum(CurrencyType::Diamond, sale->after);
  Deliver(*sale, identityNo);
  Celebrate();
}

void SaleManager::BuyInStore() {
  MainManager::instance->Purchase(sale->product_id, true,
                                  [self = engine::Ref(this), offer = *sale, cycle = identityNo] {
                                    Deliver(offer, cycle);
                                    if (self) self->Celebrate();
                                  });
}

void SaleManager::Celebrate() {
  bought = true;
  successWindow->Open();
}

void SaleManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenSale, CloseSale, Buy, ShowButton, BuyInStore);
}
