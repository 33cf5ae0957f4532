// The gates of the Normal world: the padlock over the play button, and the ways to open it.
#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/number_text.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"
#include "progression/stage_select_manager.h"
#include "room/cat_manager.h"
#include "shop/buy_diamond_window.h"
#include "shop/diamond_shop.h"

using engine::Vec3;
using Way = SaveData::PlayUnlockType;
namespace tween = engine::tween;

// Ten targets come from the table, then each step adds 50000: index 9 gives 150000, 10 gives
// 200000 and 12 gives 300000. A negative index counts as 0.
int StageSelectManager::StrokeTarget(int unlockStroke) {
  constexpr std::array unlockstrokeNum{100, 500, 1000, 5000, 10000, 15000, 30000, 60000, 100000, 150000};
  const int beyond = unlockStroke - static_cast<int>(unlockstrokeNum.size()) + 1;
  return beyond > 0 ? unlockstrokeNum.back() + 50000 * beyond : unlockstrokeNum[std::max(unlockStroke, 0)];
}

void StageSelectManager::InitPlayLock() {
  unlockStrokeTarget = StrokeTarget(Player().unlockStroke);
  // This adds to the height, so a second call would stretch the background again.
  unlockBackground->size.y += 100;
  unlockStrokeObject->SetActive(true);
}

// Judges the current stage number, so OpenReadyWindow calls it after setting that. The star totals
// stored here are the ones that the labels show and StageUnlockStarButton compares.
void StageSelectManager::CheckPlayLock() {
  SaveData& save = *SaveData::instance;
  save.playLockFlag = InWorld(WorldManager::Mode::Normal) && WorldManager::GetStageNumber() >= save.data.playLockStage;
  playLock->SetActive(save.playLockFlag);
  if (!save.playLockFlag) return;

  stageMin = save.CheckPlayLockStageMinNum();
  stageMax = stageMin + save.CheckPlayLockStageMaxNum() - 1;
  totalStarNum = save.CalcPlayLockStageStarNum();
  needStarNum = save.CalcNeedPlayLockStageStarNum();
  // A timer of -1 or less has not been started. The wait begins when a locked stage is opened, and
  // is saved at once.
  if (save.data.playLockTimer <= -1 && !std::exchange(playLockTimerflg, true)) {
    save.data.playLockTimer = save.GetPlayLockTime();
    SaveData::Save();
  }
  // OpenPadlock leaves the sprite shrunk to nothing and turned, so it is restored before it is
  // shown again.
  playLockSprite->node().localScale = Vec3(1);
  playLockSprite->node().localAngles = Vec3(0);
  playLockAnimeFlag = false;
}

void StageSelectManager::UpdatePlayLock() {
  const SaveData& save = *SaveData::instance;
  if (playLockWindow->openFlag()) WritePlayLockLabels();

  const bool opening = save.playUnlockFlag && save.data.playLockTimer <= 0;
  playLockCollider->enabled(!opening);
  playLockAnimeFilter->SetActive(opening);
  // The padlock has to wait until the window is gone: this branch closes what lies over it, and a
  // later frame takes the other one.
  if (opening && playLockWindow->GetWindowActiveInHierarchy()) {
    if (playLockWindow->openFlag()) playLockWindow->openFlag(false);
    diamondItemInfoWindow->Close();
    diamondShopWindow->Close();
  } else if (opening) {
    OpenPadlock();
  }
  // Set after OpenPadlock, which may have cleared the flag at once; the play button then comes
  // back in the same frame.
  buyLockStageButton->enabled(save.playLockFlag);
  playButtonCollider->enabled(!save.playLockFlag);
}

void StageSelectManager::OpenPadlock() {
  // A ticket can arrive while no padlock is in sight; its tween would wait for ever, behind the raised filter.
  if (!playLockSprite->node().activeInHierarchy()) return PlayLockTweenEnd();
  // UpdatePlayLock comes here every frame while the lock opens; the flag starts the tweens only
  // once.
  if (std::exchange(playLockAnimeFlag, true)) return;
  MainManager::instance->PlaySound(MainManager::SoundType::StageLockOpen);
  tween::ScaleTo(playLockSprite, Vec3(0),
                 {.ease = engine::Ease::InBounce, .onComplete = engine::Call(this, "PlayLockTweenEnd")});
  tween::RotateTo(playLockSprite, tween::Z(720), {.time = 0.9f});
}

// Clearing playUnlockFlag ends the opening: the next UpdatePlayLock lowers the filter and no
// longer calls OpenPadlock.
void StageSelectManager::PlayLockTweenEnd() {
  playLock->SetActive(false);
  SaveData::instance->playLockFlag = SaveData::instance->playUnlockFlag = false;
  if (playLockParticle->running()) playLockParticle->Play();
}

void StageSelectManager::WritePlayLockLabels() {
  // Rounded up, so that zero appears only when the wait is over: 3724.4 becomes 3725, shown as
  // 01:02:05. A timer not yet started shows as zero.
  const int seconds = engine::Truncate(std::ceil(std::max<double>(Player().playLockTimer, 0)));
  unlockTitleLabel->text(Localized("ステージをアンロック！", "Stage unlock！"));
  unlockTimeTitleLabel->text(Localized("時間でアンロック", "Unlock time"));
  unlockTimeLabel->text(fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 60, seconds / 60 % 60, seconds % 60));
  unlockDiamondTitleLabel->text(Localized("ネコ缶でアンロック", "Unlock Cat food"));
  unlockDiamondLabel->text(Times(SaveData::PlayLockDiamondNum));
  unlockStarTitleLabel->text(Localized(fmt::format("ステージ{}～{}の★の数", stageMin, stageMax),
                                       fmt::format("Stage{}～{} total star", stageMin, stageMax)));
  unlockStarLabel->text(fmt::format("{}/{}", totalStarNum, needStarNum));
  unlockTicketTitleLabel->text(Localized("チケットでアンロック", "Unlock ticket"));
  unlockTicketLabel->text(Localized("￥99", "＄0.99"));
  unlockStrokeTitleLabel->text(Localized("お世話でアンロック", "Unlock total times stroked"));
  unlockStrokeLabel->text(fmt::format("{}/\n{}", CatManager::StrokeNum, unlockStrokeTarget));
}

void StageSelectManager::Refuse(const char* japanese, const char* english) {
  playLockTextWindow->text(Localized(japanese, english));
  playLockTextWindow->Open();
}

void StageSelectManager::StageUnlockStarButton() {
  if (totalStarNum < needStarNum) return Refuse("★が足りないよ！", "Short of star");
  SaveData::instance->AddPlayLockStage(Way::Star);
}

void StageSelectManager::StageUnlockStrokeButton() {
  if (CatManager::StrokeNum < unlockStrokeTarget) return Refuse("なで回数が足りないよ！", "Short of stroke");
  SaveData::instance->AddPlayLockStage(Way::Stroke);
}

void StageSelectManager::StageUnlockTimeButton() {
  // The unstarted value of -1 would pass as well, so CheckPlayLock has to start the timer before
  // this button is used.
  if (Player().playLockTimer > 0) return Refuse("もう少し待ってね！", "Please wait");
  SaveData::instance->AddPlayLockStage(Way::Time);
}

void StageSelectManager::StageUnlockDiamondButton() {
  int& diamonds = Player().diamondPoint;
  // Having exactly the price is enough. Diamonds reserved for items are not held back here, since
  // Play checks their price again.
  if (diamonds < SaveData::PlayLockDiamondNum) return diamondShopWindow->OpenOrConnect();
  diamonds -= SaveData::PlayLockDiamondNum;
  SaveData::instance->AddPlayLockStage(Way::Diamond);
}
