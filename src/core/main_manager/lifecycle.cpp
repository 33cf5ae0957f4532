// Start-up, the timers that run in every scene, and pause, resume and quit.
#include "core/data/player.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/number_text.h"
#include "device/browser.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/ui/label.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "online/account_removal_controller.h"
#include "progression/no_life_window.h"
#include "services/ads/ad_components.h"
#include "services/ads/admob_manager.h"
#include "shop/diamond_shop.h"
#include "shop/gacha.h"
#include "shop/roulette_manager.h"

namespace {

// Fractions are cut off, but each span starts at the whole second where the last one ended, so
// nothing is lost between reports.
int WholeRealSeconds() { return engine::Truncate(engine::clock::RealTime()); }

// Negative when the clock has been set back.
double SecondsAway() {
  return static_cast<double>((engine::clock::Now() - Player().logoutTime) / engine::TicksPerSecond);
}

// The limit grows with addChance. The count may lie above it, since the store's "lifepoint" adds 5
// without looking at the limit, hence >= and not ==.
bool HeartsAreFull(const SaveData::Data& data) { return data.chancePoint >= data.addChance + SaveData::chanceMax; }

// Gives at most one heart a call and drops the overshoot, which is fine for a frame; CatchUp
// handles long spans. While the hearts are full the timer is held at the whole interval, so the
// first heart after one is spent takes the full wait.
void RegenerateHearts(SaveData::Data& data, float seconds) {
  if (!HeartsAreFull(data)) {
    data.addChanceTimer -= seconds;
    if (data.addChanceTimer >= 0) return;
    ++data.chancePoint;
  }
  data.addChanceTimer = SaveData::addChanceTime;
}

// CatchUp subtracts the time away without a floor, so the timer can arrive here already negative.
// It then goes back to 0, and only a pack still on offer expires; a bought one stays bought.
void CountDownStarterOffer(SaveData::Data& data, float seconds) {
  if (data.StarterTimer > 0) data.StarterTimer -= seconds;
  if (data.StarterTimer >= 0) return;
  data.StarterTimer = 0;
  if (data.itemPack == StarterOffered) data.itemPack = StarterExpired;
}

// A timer below 0 has not been started.
void CountDownGate(SaveData::Data& data, double seconds) {
  // The floor matters: with 3 seconds left and 10 gone the result must be 0, since -7 would read
  // as a gate that was not started.
  if (data.playLockTimer > 0) data.playLockTimer = std::max(data.playLockTimer - seconds, 0.0);
}

// Serves both the frame step and the time away. Without bonus spins the timer stands still.
void CountDownRoulette(double seconds) {
  if (RouletteManager::RouletteBonusCount() <= 0) return;
  RouletteManager::RouletteTimer = std::max(RouletteManager::RouletteTimer - seconds, 0.0);
}

// One transaction, so that the mixes, the sale times and the main save with its logout time are
// stored together.
void SaveWithTimers(SaveData& save) {
  save.Transact([&] {
    save.SaveCouplingCat();
    save.SaveSaleRestTimeAll();
    SaveData::Save();
  });
}

}  // namespace

void MainManager::OnCreate() {
  // The first manager stays. A later one is switched off and destroyed without ever becoming the
  // instance.
  if (instance) {
    node().SetActive(false);
    node().Destroy();
    return;
  }
  instance = this;
}

void MainManager::OnStart() {
  // Must come first, before anything below reads or saves the old account's data.
  if (AccountRemovalController::ApplyFlag()) AccountRemovalController::DeleteAllData();
  // The server's first message may come before the title has chosen a language.
  SeedLanguageSettings();
  SetBGMVolume(BGMVolume());
  SetSEVolume(SEVolume());
  SetBGM(BgmType::BgmMap);

  // From here on ApplicationPause does its work, because CatchUp sets initChancePoint.
  CatchUp();
  playTimeTotal = Player().playTime;
  InitUserStatus();
  LoadAdStatus();
  InitInformationDialog();
  NoLifeWindow::NoLifeFlag(false);
  ++Player().loginTotal;
  startTime = WholeRealSeconds();

  DiamondShop::LoadProductInfo();
  GachaTest::LoadCollectionRoulette();
  InitPurchase();
  InitRouletTimer();
}

void MainManager::OnFrame() {
  const float seconds = engine::clock::Delta();
  playTimeTotal += seconds;
  if (SaveData* save = SaveData::instance) {
    save->minusTime += seconds;
    RegenerateHearts(save->data, seconds);
    CountDownStarterOffer(save->data, seconds);
    CountDownGate(save->data, seconds);
  }
  // The timer is touched only while it runs, so the filter is hidden once, on the frame that
  // reaches 0.
  if (displayFillterTimer > 0 && (displayFillterTimer -= seconds) <= 0) DisplayFillter(false);
  // The request is cleared even when there is no ad manager, so it is dropped and not kept for
  // later.
  if (std::exchange(specialAdPlay, false) && AdmobManager::Instance()) AdmobManager::Instance()->ShowAdInterstatial();
  UpdateRouletTimer();
}

void MainManager::CatchUp() {
  initChancePoint = true;
  SaveData& save = *SaveData::instance;
  SaveData::Data& data = save.data;
  // Less than a second, or a negative span from a clock set back, changes no timer.
  if (const double seconds = SecondsAway(); seconds >= 1) {
    data.addChanceTimer -= seconds;
    save.InitCouplingCat(seconds, false);
    data.StarterTimer -= seconds;
    CountDownGate(data, seconds);
    save.InitSaleRestTime(seconds);
  }
  // Pays one heart for each interval missed. With 0.2 of an interval left and 2.5 away, the timer
  // stands at -2.3; three hearts bring it to 0.7. If the hearts fill up on the way, the remaining
  // time is dropped and the timer starts afresh, which also ends the loop.
  while (data.addChanceTimer < 0) {
    if (HeartsAreFull(data)) {
      data.addChanceTimer = SaveData::addChanceTime;
    } else {
      ++data.chancePoint;
      data.addChanceTimer += SaveData::addChanceTime;
    }
  }
  // Any save moves the stored logout time, so a crash after it would take the time away back from mixes and sales.
  SaveWithTimers(save);
}

void MainManager::InitRouletTimer() {
  RouletteManager::RouletteTimer = engine::Prefs().GetFloat(RouletteManager::RouletteTimerKey);
  CountDownRoulette(SecondsAway());
}

void MainManager::UpdateRouletTimer() { CountDownRoulette(engine::clock::Delta()); }

void MainManager::ApplicationPause(bool pause) {
  // Before the start there is no play to report, and the timers still hold what was loaded. After a removal nothing of
  // the account may be written back or reported.
  if (!initChancePoint || AccountRemovalController::Removed) return;
  if (pause) {
    // InitRouletTimer reads this preference on resume as well as at start, so the value has to be
    // written here.
    engine::Prefs().SetFloat(RouletteManager::RouletteTimerKey, static_cast<float>(RouletteManager::RouletteTimer));
    ReportLogin();
    SaveUserStatus();
  } else {
    // Restarts the span, so the time in the background is not counted as play.
    startTime = WholeRealSeconds();
    playTimeTotal = Player().playTime;
    CatchUp();
    InitRouletTimer();
  }
}

void MainManager::ApplicationQuit() {
  appEnd = true;
  // After a removal the quit still goes through, but nothing is reported or written.
  if (!AccountRemovalController::Removed) {
    ReportLogin();
    SaveUserStatus();
  }
  engine::world::RequestQuit();
}

void MainManager::ReportLogin() {
  SaveData& save = *SaveData::instance;
  // A quit is followed by a pause, which must not count the same seconds again.
  const int now = WholeRealSeconds();
  // Takes the span and restarts it in one step. With a start at 100, a quit at 160 counts 60 and a
  // pause in the same second counts 0.
  const int played = now - std::exchange(startTime, now);
  save.data.playTime += played;
  // Before CatchUp has run, the time since the old logout has not been credited yet, and moving
  // the logout time would lose it.
  if (initChancePoint) save.data.logoutTime = engine::clock::Now();
  SaveWithTimers(save);

  // The play time sent is only the span since the last report; the running total stays in the
  // save.
  JsonManager::Send(URL::InsertUserLogin,
                    {Post::DeviceID, Global::deviceId, Post::TotalPlaytime, played, Post::UserValue1,
                     save.loginStrokeNum, Post::UserValue2, save.loginEatNum, Post::AppVerStr, Post::AppVer});
  save.loginStrokeNum = save.loginEatNum = 0;
}

void MainManager::DisplayFillter(bool shown) {
  if (!displayFillter) return;
  displayFillter->SetActive(shown);
  // OnFrame counts this down and hides the filter by itself, so a caller that fails to take it
  // down does not block the screen for good.
  displayFillterTimer = shown ? DisplayFillterTime : 0;
}

void MainManager::PlaySpecialAd(int) {
  // Only sets a request, which the next OnFrame turns into an ad. With AdDispStage at 10, nine
  // entries in stageStars are enough.
  if (std::ssize(Player().stageStars) >= DiamondShop::AdDispStage() - 1) specialAdPlay = true;
}

void MainManager::SetBannerAdCheck() {
  if (bannerAdCheck) bannerAdCheck->Set();
}

void MainManager::AndroidBackButtonNeutral() { device::OpenUrl(backButtonNeutralUrl); }

void MainManager::OpenTapJoyMessage(int tapPoints) {
  tapJoyMessageObject->SetActive(true);
  tapJoyMessageWindowTitle->text(Japanese(false) ? "ネコ缶をゲットしました！" : "You got Cat food!");
  tapJoyMessageWindow->text(Times(tapPoints));
  tapJoyMessageWindow->Open();
}

void MainManager::FinishTapJoyMessage() { tapJoyMessageObject->SetActive(false); }

MainManager::ReplyHandler MainManager::Handler(void (MainManager::*method)(JsonOperation&)) {
  // Holds a reference that can go empty, not a bare pointer, so a reply that comes after the
  // manager is gone is ignored.
  return [self = engine::Ref(this), method](JsonOperation& reply) {
    if (self) (self.get()->*method)(reply);
  };
}

void MainManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, ApplicationQuit, Finish, AndroidBackButtonNeutral, FinishTapJoyMessage,
                InformationDialogPositive, InformationDialogNegative, CheckNewsLater, BuySuccessStageUnlock);
}
