/*
 * Decides at the start whether a player without hearts is shown the window, then makes the ad icon
 * and the offer window take turns on the screen. Opening sets the stored flag that makes later
 * starts return at once, and OnFrame watches the offer window from then on.
 */
#include "progression/no_life_window.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "engine/io/preferences.h"
#include "engine/ui/label.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"

namespace {

constexpr std::string_view NoLifeFlagKey = "NoLifeFlagKey";
constexpr int ChanceRow = 22;  // of the server's ad table

}  // namespace

bool NoLifeWindow::NoLifeFlag() { return engine::Prefs().GetInt(NoLifeFlagKey) == 1; }

void NoLifeWindow::NoLifeFlag(bool value) { engine::Prefs().SetInt(NoLifeFlagKey, value); }

void NoLifeWindow::Receive(engine::Message& message) { ENGINE_ANSWER(message, Life, InitAdIcon, FinishAdIcon); }

bool NoLifeWindow::IsShowing() const { return noLifeWindow->GetWindowActiveInHierarchy(); }

void NoLifeWindow::OnStart() {
  if (NoLifeFlag()) return;
  tapJoyObject->SetActive(DiamondShop::TapjoyAndCARewardList.front().show);
  const auto adFlag = MainManager::instance->GetAdFlag(ChanceRow);
  // Without a row in the ad table the window stays shut. Otherwise the percentage decides: with
  // 30, a draw of 29 opens it and a draw of 30 does not.
  if (Player().chancePoint <= 0 && adFlag && engine::random::Range(0, 100) < adFlag->percentage) Open();
  SetActive(appButton, true);
}

void NoLifeWindow::Open() {
  noLifeWindow->openFlag(true);
  NoLifeFlag(true);
  titleLabel->text(Localized("ライフが回復するまでの\nひまつぶしに", "No Life!!"));
  moreObject->SetActive(MainManager::GetLanguageIsJapanese(true));
  facebookButtonLabel->text(MainManager::instance->GetFacebookButtonLabel());
  tweetButtonLabel->text(MainManager::instance->GetTweetButtonLabel());
}

void NoLifeWindow::OnFrame() {
  if (MessageWindow* offers = MainManager::instance->tapJoyMessageWindow) {
    // Hides the icon when the offer window opens and brings it back after that closes. tapJoyFlag
    // remembers who hid it, so an icon that a message put away while no offers were open stays
    // away.
    if (adIcon->activeSelf() && offers->openFlag()) {
      FinishAdIcon();
      tapJoyFlag = true;
    } else if (tapJoyFlag && !adIcon->activeSelf() && !offers->openFlag()) {
      InitAdIcon();
      tapJoyFlag = false;
    }
  }
  // Checked in every frame, so the button also goes when the flag drops while the window is open.
  if (facebookButton && !DiamondShop::FacebookFlag) facebookButton->SetActive(false);
}

void NoLifeWindow::Life() {
  FinishAdIcon();
  lifePointBuyButton->OpenBuyWindow();
}

void NoLifeWindow::InitAdIcon() { adIcon->SetActive(true); }

void NoLifeWindow::FinishAdIcon() { adIcon->SetActive(false); }
