/*
 * Opens the room's windows and notices, and runs the stroke counter and the capacity achievement.
 * Notices about cats go through OpenCatOverWindow, which resets one shared window to centred text
 * with a back button; a caller that wants another button, or no back button, has to make its
 * change after that call. The short and the long tiredness windows keep out of each other's way
 * through their open flags and TiredFirst. PlayStrokeNum fills a timer that UpdateStrokeNumLabel
 * spends frame by frame.
 */
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "progression/unlock_manager.h"
#include "room/cage_manager.h"
#include "room/cat_select_window.h"
#include "room/cat_status_window.h"
#include "shop/buy_diamond_button.h"

namespace {

constexpr float StrokeNumDispTime = 2.5f, StrokeNumStartClearlyDispTime = 0.5f, StrokeNumClearlyDispTime = 2;
constexpr float StrokeNumAlphaMax = 0.95f;
constexpr float NoticeAboveButtonY = 30;

}  // namespace

void CageManager::OpenCatSelectWindow() { catSelectWindow->Open(); }
void CageManager::OpenMenuWindow() { menuWindow->Open(); }

void CageManager::OpenCatStatusWindow(int catNo, int identityNo, float scale) {
  CatIcon* icon = catSelectWindow->GetCatIcon(catNo, identityNo);
  if (!icon || icon->locked()) return;
  catSelectWindow->SetDesLabel();
  catStatusWindow->Open(catNo, identityNo, scale, icon);
}

void CageManager::OpenCatMaxUp() {
  const int capacity = Player().catCapacityCurrent;
  if (capacity >= SaveData::catCapacityMax) {
    return OpenCatOverWindow(Localized("にゃんこがいっぱいです。\nこれ以上拡張出来ません。", "Cat is full!"));
  }
  // The item is found by offset, so the capacity items must stay consecutive in the enum: a
  // capacity of 1 offers CatCapacity2, a capacity of 2 the item after it.
  catSelectWindow->button->itemType = shop::ItemType(static_cast<int>(shop::ItemType::CatCapacity2) + capacity - 1);
  catSelectWindow->button->OpenBuyWindow();
}

void CageManager::CatOpenCommunication(int catNo, int identityNo, float scale) {
  const bool sent =
      SaveData::instance->SendGetCatData(catNo, identityNo, engine::Truncate(std::round(scale * 100)),
                                         ItemCategory::Cat, [collection = catSelectWindow](int confirmed) {
                                           // The collection may have gone by the time the answer
                                           // comes, so the captured reference is tested first.
                                           if (collection) collection->SetUseFlag(confirmed);
                                         });
  const bool japanese = MainManager::Japanese();
  if (!sent) return OpenCatOverWindow(japanese ? "他のにゃんこが通信してるよ。" : "Others cat communicating");
  OpenCatOverWindow(japanese ? "通信しています。" : "Communicating.");
  // OpenCatOverWindow has just shown the back button, so hiding it must come after.
  catOverBackButton->SetActive(false);
}

// Passing true makes room for a button but shows none; passing false centres the text and hides
// both buttons.
void CageManager::SetCatOverWindow(bool buttonActive) {
  catOverWindow->textMesh->node().localPosition.y = buttonActive ? NoticeAboveButtonY : 0;
  if (buttonActive) return;
  catSelectWindow->catBuyButtonObject->SetActive(false);
  catSelectWindow->selectButtonObject->SetActive(false);
}

void CageManager::OpenCatOverWindow(const std::string& text) {
  SetCatOverWindow(false);
  catOverBackButton->SetActive(true);
  catOverWindow->text(text);
  catOverWindow->Open();
}

void CageManager::DispCatOpenDescription(const std::string& openDescription, bool catBuyButtonActive) {
  OpenCatOverWindow(openDescription);
  if (!catBuyButtonActive) return;
  SetCatOverWindow(true);
  catSelectWindow->catBuyButtonObject->SetActive(true);
}

void CageManager::BabyCatMaxOpenDescription(const std::string& openDescription) {
  OpenCatOverWindow(openDescription);
  // With the collection already on screen the notice stays plain; otherwise it gains a button.
  if (catSelectWindow->catSelectWindow->GetWindowActiveInHierarchy()) return;
  SetCatOverWindow(true);
  catSelectWindow->selectButtonObject->SetActive(true);
  catSelectWindow->selectButtonLabel->text(LocalizedCaption("お別れする", "Good bye"));
}

void CageManager::OpenUserTiredWindow() {
  if (Player().chancePoint <= 0 && TiredFirst) return OpenUserTiredMaxWindow();
  if (userTiredMaxWindow->openFlag()) return;
  userTiredWindow->text(Localized("ねこちゃんが疲れました。", "Cat was tired."));
  userTiredWindow->Open();
}

void CageManager::OpenUserTiredMaxWindow() {
  if (!TiredFirst || userTiredWindow->openFlag()) return;
  // Spent after the test, so a call turned away by the open short window leaves the long
  // explanation for another time.
  TiredFirst = false;
  const bool japanese = MainManager::Japanese();
  userTiredMaxWindow->text(
      japanese ? "ねこちゃんの元気がないよ。\nライフ回復までもう少し待ってね。\n回復しないと撫で数は増えないよ。"
               : "Cat was tired.\nPlease wait until life recovery.\n"
                 "Will not increase the number of times you have stroked until recovery.");
  buyLifeLabel->text(japanese ? "今すぐ撫でる" : "Let's stroked");
  userTiredMaxWindow->Open();
}

void CageManager::PlayStrokeNum() { strokeNumDispTimer = StrokeNumDispTime; }

void CageManager::UpdateStrokeNumLabel() {
  if (!strokeNumLabel || !strokeNumSprite) return;
  float& shownFor = strokeNumStartClearDsipTimer;
  // The roulette button hides the count and also halts its timer, so the display resumes once the
  // button is gone.
  if (strokeNumDispTimer <= 0 || (rouletteButton && rouletteButton->activeInHierarchy())) {
    shownFor = 0;
  } else {
    const float delta = engine::clock::Delta();
    strokeNumDispTimer = std::max(strokeNumDispTimer - delta, 0.0f);
    // A fresh display fades in while the timer falls from 2.5 to 2; after that shownFor follows
    // the time left, down to 0. When PlayStrokeNum refills the timer at full strength, shownFor is
    // already past 0.5, so the label stays lit instead of fading in again.
    const bool fadingIn = shownFor < StrokeNumStartClearlyDispTime && strokeNumDispTimer >= StrokeNumClearlyDispTime;
    shownFor = fadingIn ? shownFor + delta : strokeNumDispTimer;
    strokeNumLabel->text(std::to_string(CatManager::StrokeNum));
  }
  // Doubling sets the length of the fades: a shownFor of 0.2 gives 0.4, and the cap of 0.95 is
  // reached at 0.475.
  strokeNumFrame->alpha = strokeNumSprite->color.a = std::min(2 * shownFor, StrokeNumAlphaMax);
}

void CageManager::CheckAchieveCatCapacity() {
  // The exchange clears the flag as it reads it, so one request is checked once.
  if (!std::exchange(CheckAchieveCatCapacityFlag, false)) return;
  AnnounceAchieve(AchieveManager::AchieveType::CatCapacity, Player().catCapacityCurrent);
}

void CageManager::DebugAchieveButton() { unlockManager->UnlockAchieve(shop::Category::Diamond, 1, 1); }

void CageManager::AnnounceAchieve(AchieveManager::AchieveType type, int count) {
  const AchieveManager::Achieve* achieve = AchieveManager::CheckAchieve(type, count);
  if (achieve && achieve->itemNum > 0)
    unlockManager->UnlockAchieve(achieve->itemCategory, achieve->itemId, achieve->itemNum);
}
