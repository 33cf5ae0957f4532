/*
 * Reads the shop catalogue and carries one purchase from click to grant. OpenBuyWindow copies the
 * row's texts and price into the shared window together with callbacks; the window takes the price
 * and then runs them, which leads back to BuySccessItem for the grant and the report, followed by
 * a save. The lookups work on the live catalogue and player data, so a price changed elsewhere
 * shows at once.
 */
#include "shop/buy_diamond_button.h"

#include <fmt/core.h>

#include "engine/text/strings.h"
#include "progression/world_manager.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"
#include "shop/gacha.h"

using namespace shop;

// A type past the last row makes the catalogue's at() throw, here and wherever itemList is
// indexed.
int BuyDiamondButton::GetPrice(ItemType itemType) { return itemList[itemType].itemPrice; }

// Each shop row asks for this every frame, so only the language shown is formatted.
std::string BuyDiamondButton::GetPriceButtonText(ItemType itemType, CurrencyType currency) {
  const int price = GetPrice(itemType);
  // A Diamond price of 5 reads ネコ缶5個と交換 in Japanese and 5 Cat food in English.
  if (MainManager::Japanese(true)) return fmt::format("{}{}{}", GetCurrencyName(currency, true), price, PriceJP2);
  return fmt::format("{} {}", price, GetCurrencyName(currency, false));
}

std::string BuyDiamondButton::GetCurrencyName(CurrencyType currency, bool japanese) {
  using Window = BuyDiamondWindow;
  switch (currency) {
    case CurrencyType::Diamond: return japanese ? Window::cashNameJp : Window::cashNameEn;
    case CurrencyType::Coin: return japanese ? Window::CoinNameJp : Window::CoinNameEn;
    case CurrencyType::EventCoin: return japanese ? Window::EventCoinNameJp : Window::EventCoinNameEn;
  }
  return "";
}

const std::string& BuyDiamondButton::GetDescriptionText(ItemType itemType) {
  const Item& row = itemList[itemType];
  return MainManager::Japanese() ? row.textJP : row.textEN;
}

std::string BuyDiamondButton::GetDescriptionTextNonNewLine(ItemType itemType) {
  return engine::ReplaceAll(GetDescriptionText(itemType), "\n", "");
}

int BuyDiamondButton::GetItemPossession(ItemType itemType) {
  const SaveData::Data& player = Player();
  switch (itemType) {
    case ItemType::ContinueTicket: return player.continuePoint;
    case ItemType::LifeUp: return player.chancePoint;
    case ItemType::Hammer: return player.hammerPoint;
    case ItemType::Rainbow: return player.rainbowPoint;
    // Gives the whole limit, base included, and not only what was added to it.
    case ItemType::LifeLimitPlus: return player.addChance + SaveData::chanceMax;
    case ItemType::Slow: return player.slowPoint;
    case ItemType::Bomb: return player.bombPoint;
    case ItemType::Cross: return player.crossPoint;
    case ItemType::EventContinueTicket: return player.eventContinueTicket;
    default: return -1;
  }
}

int BuyDiamondButton::GetCurrencyNum(CurrencyType currencyType) {
  const int* count = Purse(currencyType);
  // A currency without a purse counts as an empty one.
  return count ? *count : 0;
}

// Diamond is the fallback: whatever is neither of the coins is reported as ItemId::Buy.
ItemId BuyDiamondButton::GetCurrencyItemId(CurrencyType currencyType) {
  if (currencyType == CurrencyType::EventCoin) return ItemId::BuyEventCoin;
  return currencyType == CurrencyType::Coin ? ItemId::BuyCoin : ItemId::Buy;
}

ItemType BuyDiamondButton::GetItemType(ItemType itemType) {
  const bool inEvent =
      StageData::EndlessEventFlag() || StageData::EventTicketFlag || InWorld(WorldManager::Mode::Event1);
  // One sign of an event is enough, and ContinueTicket is the only type that changes.
  return inEvent && itemType == ItemType::ContinueTicket ? ItemType::EventContinueTicket : itemType;
}

void BuyDiamondButton::OpenBuyWindow() {
  const Item& row = itemList[itemType];
  BuyDiamondWindow& window = *buyDiamondWindow;
  window.itemNo = static_cast<int>(itemType);
  // A call and not a message: a button that is hidden by the time of the payment must still grant.
  window.buySccessMethodList = {[self = engine::Ref(this), type = itemType] {
    // The type is the one held when the window was filled, so a later change of itemType does not
    // alter what is granted.
    self->BuySccessItem(type);
    SaveData::Save();
  }};
  // Appended, so that they run after the grant and its save.
  for (const engine::Call& call : buySccessMethodList) window.buySccessMethodList.emplace_back(call);
  // Replaces the whole list, so nothing stays from the button that used the window before.
  window.buyFailureEventCoinMethodList.assign(buyFailureEventCoinMethodList.begin(),
                                              buyFailureEventCoinMethodList.end());
  if (window.itemSprite) ShowIcon(*window.itemSprite, row.itemSpriteName);
  window.titleJp = row.titleJP;
  window.titleEn = row.titleEN;
  window.textJp = row.textJP;
  window.textEn = row.textEN;
  window.itemPrise = row.itemPrice;
  window.currency = row.currency;
  window.directFlag = directFlag;
  // Has to come last, because both ways read the fields filled above: Open shows the texts,
  // BuyStart charges the price.
  immediateFlag ? window.BuyStart() : window.Open();
}

void BuyDiamondButton::BuySccessItem() {
  BuySccessItem(itemType);
  SaveData::Save();
}

void BuyDiamondButton::BuySccessItem(ItemType type) {
  const Item& row = itemList[type];
  const int after = AddItem(row.category, row.addNum);
  // AddItem has reported these two in its own way.
  if (type == ItemType::StagePlayUnlock || type == ItemType::CouplingShortening) return;

  // The price is already gone here, so the earlier balance is rebuilt: 10 left at a price of 5 is
  // reported as 15 before and 10 after. The item count works the same way: 5 after adding 3 means
  // 2 before.
  const int left = GetCurrencyNum(row.currency);
  // Travels in the stageNumber place of the report: 1 for a dress-up gacha while TicketUseDress is
  // set, else 0.
  const int byTicket = type == ItemType::DressUpGacha && GachaTest::TicketUseDress ? 1 : 0;
  BuyDiamondWindow::SendUserItemsData(itemList[GetItemType(type)].category, GetCurrencyItemId(row.currency), byTicket,
                                      row.addNum, after - row.addNum, after, row.itemPrice, left + row.itemPrice, left);
}

void BuyDiamondButton::OnClick() {
  // The flag gates clicks only; the OpenBuyWindow message opens the window regardless.
  if (onClickFlag) OpenBuyWindow();
}

void BuyDiamondButton::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenBuyWindow, OnClick, BuySccessItem);
}
