/*
 * Takes payment for the row that a button has put into the window. Each way of buying goes through
 * Pay, which checks the purse, subtracts the price, runs the callbacks and closes, or returns
 * false with nothing changed when the purse is short. A short player is then sent on to a button's
 * click targets, the event callbacks or a store purchase. The fields must be filled before Open or
 * BuyStart, which use them as they stand.
 */
#include "shop/buy_diamond_window.h"

#include "engine/text/strings.h"
#include "foundation/ui/touch_message.h"
#include "shop/billing.h"
#include "shop/common.h"

using namespace shop;

namespace {

// By value, since a callback may open the window afresh and so refill the list.
void RunAll(const std::vector<engine::Action> actions) {
  for (const engine::Action& action : actions) action();
}

void SendClickTargets(engine::Node* button) {
  // A missing button, or one without a TouchMessage, makes this do nothing.
  if (const TouchMessage* touch = button ? button->Get<TouchMessage>() : nullptr) touch->SendAll();
}

Category CategoryOf(CurrencyType currency) {
  if (currency == CurrencyType::EventCoin) return Category::EventCoin;
  return currency == CurrencyType::Coin ? Category::Coin : Category::Diamond;
}

}  // namespace

bool BuyDiamondWindow::CheckCurrencyNum(CurrencyType currency, int itemPrise) {
  const int* count = Purse(currency);
  return count && *count >= itemPrise;
}

void BuyDiamondWindow::SubtractionCurrencyNum(CurrencyType currency, int itemPrise) {
  // A negative price counts as 0, so it cannot add money. The balance is not tested here; Pay does
  // that first.
  if (int* count = Purse(currency)) AddTo(*count, -std::max(itemPrise, 0));
}

void BuyDiamondWindow::InitBuy() {
  // A window that is already open keeps the texts Open gave it, line breaks included.
  if (!window->openFlag()) ShowTexts(true);
}

void BuyDiamondWindow::Open() {
  window->Open();
  ShowTexts(false);
}

void BuyDiamondWindow::Close() { window->Close(); }

void BuyDiamondWindow::ShowTexts(bool oneLine) {
  const std::string description = Localized(textJp, textEn);
  // The playground's furniture has its Latin-lettered name under Japanese only.
  SetText(title, Localized(titleJp, titleEn.empty() ? titleJp : titleEn));
  SetText(text, oneLine ? engine::ReplaceAll(description, "\n", "") : description);
  SetText(text2, Localized("ネコ缶と交換しますか？", "Do you want to use this?"));
  SetText(diamondText, Times(itemPrise));
  if (currencySprite) SetSpriteName(*currencySprite, CategoryOf(currency), 0);
}

void BuyDiamondWindow::OnClick() { BuyStart(); }

void BuyDiamondWindow::BuyStart() {
  if (directFlag) return BuyStartDirectDiamond();
  if (!Pay()) return HandOnShortage();
  MainManager::instance->PlaySound(MainManager::SoundType::BuyItem);
}

void BuyDiamondWindow::BuyStartDirectDiamond() {
  if (Pay()) return;
  if (currency != CurrencyType::Diamond) return HandOnShortage();
  // Without a billing component on this node, a shortage of diamonds ends here with nothing
  // opened.
  if (auto* billing = node().Get<Halv::Android::BillingControllerCustom>()) billing->OnClickExecuteOnCode();
}

bool BuyDiamondWindow::Pay() {
  if (!CheckCurrencyNum(currency, itemPrise)) return false;
  // Must precede the callbacks: the grant reports the balance that is left and then saves, so
  // payment and goods land in the same save.
  SubtractionCurrencyNum(currency, itemPrise);
  RunAll(buySccessMethodList);
  RunAll(buyCloseMethodList);
  Close();
  return true;
}

void BuyDiamondWindow::HandOnShortage() {
  switch (currency) {
    case CurrencyType::Diamond: return SendClickTargets(plusButton);
    case CurrencyType::Coin: return SendClickTargets(coinButton);
    case CurrencyType::EventCoin: return RunAll(buyFailureEventCoinMethodList);
  }
}

void BuyDiamondWindow::UpdateFacebookButtonLabel() {
  SetText(facebookButtonLabel, MainManager::GetFacebookButtonLabel());
}

void BuyDiamondWindow::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, Open, Close, OnClick, BuyStart, BuyStartDirectDiamond, UpdateFacebookButtonLabel);
}
