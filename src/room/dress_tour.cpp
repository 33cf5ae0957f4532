/*
 * Leads the player through dressing up for the first time, with a pointing finger and a message
 * for each step. InitDressUpTutorial decides whether the tour runs; after that SetDressFinger
 * takes a wanted step, lets ResolveDressStep swap it for one that fits, places the finger and
 * stores the step in the preferences. EndDressTutorial stores Finished, and from then on
 * SetDressFingerTransform is the one that may place the finger. Despite its name,
 * DressTutorialFinishFlag has to be true for either of them to act.
 */
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/help_manager.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/ui/label.h"
#include "room/cage_manager.h"
#include "room/dress_up_window.h"
#include "room/tour_step.h"
#include "room/visit_manager.h"

namespace {

constexpr char DressTutorialFlagKey[] = "DressTutorialFlagKey";
constexpr int FirstLevel = 4;                                // for a new player
// The order follows the type and not the screen: the second entry, at -150, lies furthest left.
constexpr float dressUpTabOffsetX[] = {-50, -150, 50, 150};  // by DressType
constexpr engine::Vec3 AboveItem{-5, 55, 0};
constexpr float ItemFingerScale = 0.8f;

// The scene's bindings, the gacha and the preferences name steps by these numbers.
enum DressStep {
  // Lies outside the table on purpose. The other steps count from 0 and index DressSteps, so both
  // must keep the same order.
  Finished = -1,
  OpenGacha,
  Pull,
  CloseGacha,
  GoToPlayground,
  OpenWardrobe,
  ChooseTab,
  ChoosePart,
  DressOver
};

constexpr char GachaJp[] = "着せ替えガチャを引こう。\n一回だけ無料で引けるよ。";
constexpr char GachaEn[] = "Let's turn the dress up\nGacha.There are one\nfree chance eveyday.";
// clang-format off
constexpr TourStep DressSteps[] = {
    {{-170, -200}, 180, GachaJp, GachaEn, TourStep::At::Footer},
    {{10, -240},   0,   GachaJp, GachaEn, TourStep::At::Window},
    {{200, 115},   0,   "", "", TourStep::At::Window},
    {{-5, 200},    0,   "着せ替えのチュートリアルを始めるよ。", "Dress up tutorial willl start."},
    {{90, 310},    0,   "ねこちゃんを着せ替えよう。", "Dress up hamster with new parts."},
    {{0, -5},      180, "着せ替えるパーツを選ぼう。", "Please select partd you want to use.", TourStep::At::Window},
    {{0, 0},       180, "ねこちゃんを押すと\n着せ替えれるよ。", "If you  longe press the hamster.\nDress up willh completed. ",
                        TourStep::At::Window},
    {{210, 185},   0,   "これでチュートリアルは\n終わりだよ。", "This tutorial is over.", TourStep::At::Window},
};
// clang-format on

bool IsStep(int index) { return index >= 0 && index < std::ssize(DressSteps); }
// True while the count of free pulls is still zero.
bool FreePullLeft() { return Player().gachaFree == 0; }

struct Part {
  DressType type;
  int index;
};

// Finds the first part in the order of AllDressTypes. A worn part has a negative count and is
// owned too, so the test is for non-zero: counts of 0, 0, -1 give index 2, which is design 3.
std::optional<Part> FirstOwnedPart() {
  for (const DressType type : AllDressTypes) {
    const std::vector<int>& counts = SaveData::instance->GetDressList(type);
    for (int i = 0; i < std::ssize(counts); ++i) {
      if (counts[i] != 0) return Part{type, i};
    }
  }
  return std::nullopt;
}

}  // namespace

// The step is kept in the preferences, so the tour can go on after a restart.
int CageManager::DressUpTutorialFlag() { return engine::Prefs().GetInt(DressTutorialFlagKey); }
void CageManager::DressUpTutorialFlag(int step) { engine::Prefs().SetInt(DressTutorialFlagKey, step); }

void CageManager::InitDressUpTutorial() {
  // Stored before the early returns, because PlaceDressFinger needs it whenever a finger is shown
  // later.
  orgFingerParent = dressFinger->parent();
  if (VisitManager::VisitMode || DressUpTutorialFlag() == Finished || !CatTutorialFlag()) return;
  if (helpManager && !helpManager->HelpFlag()) return;

  const SaveData& save = *SaveData::instance;
  // Stays false for a new player below level 4, which keeps SetDressFinger from doing anything
  // yet.
  DressTutorialFinishFlag = false;
  if (save.data.newUser == 1 && save.data.level < FirstLevel) return;
  // A player who has used the free pull and already wears something needs no tour, so it ends
  // before it starts.
  if (!FreePullLeft() && save.GetDressUseNum() > 0) return DressUpTutorialFlag(Finished);
  DressTutorialFinishFlag = true;
  SetDressFinger(!DressUpScene ? GoToPlayground : FreePullLeft() ? OpenGacha : OpenWardrobe);
}

// The step that makes sense now, when the given one is asked for.
int CageManager::ResolveDressStep(int index) const {
  switch (index) {
    // With the free pull gone there is nothing to do at the gacha: the tour goes to the wardrobe,
    // or to its end if a part is worn.
    case OpenGacha:
      if (FreePullLeft()) return index;
      return SaveData::instance->GetDressUseNum() > 0 ? DressOver : OpenWardrobe;
    case Pull: return FreePullLeft() ? index : CloseGacha;
    case GoToPlayground:
      // The player left the gacha with the free pull unused, so the tour goes back to its start.
      if (DressUpTutorialFlag() == Pull && FreePullLeft()) return OpenGacha;
      return DressUpScene ? OpenWardrobe : index;
    case ChooseTab:
    case ChoosePart:
      // With no part owned the tour jumps to its end. SetDressFinger relies on this when it reads
      // FirstOwnedPart without a check.
      if (!FirstOwnedPart()) return DressOver;
      // A part can be pointed at while its own tab is open; on another tab the finger goes back to
      // the tabs. dressUpTabNo was set when ChooseTab was placed.
      return dressWindow->baseCategory == dressUpTabNo ? index : ChooseTab;
    default: return index;
  }
}

void CageManager::PlaceDressFinger(int index) {
  // Parent and scale are reset first, since ChoosePart moves the finger into the item list and
  // shrinks it.
  dressFinger->SetParent(orgFingerParent);
  dressFinger->localScale = engine::Vec3(1);
  DressSteps[index].Place(*dressFinger, bannerAdBalance);
  dressTourInWindow = DressSteps[index].inWindow();
  dressFinger->SetActive(true);
}

// For callers that send text. Text that is no number becomes -1, which IsStep turns away.
void CageManager::SetDressFinger(const std::string& index) { SetDressFinger(engine::ParseInt(index).value_or(-1)); }

void CageManager::SetDressFinger(int index) {
  if (!IsStep(index) || !DressTutorialFinishFlag || DressUpTutorialFlag() == Finished || !CatTutorialFlag()) return;
  const int step = ResolveDressStep(index);
  PlaceDressFinger(step);
  if (step == ChooseTab) {
    const Part part = *FirstOwnedPart();
    dressUpTabNo = part.type;
    // An index from 0, while the cells number their designs from 1.
    dressUpItemNo = part.index;
    dressFinger->localPosition.x = dressUpTabOffsetX[static_cast<int>(part.type)];
  } else if (step == ChoosePart) {
    // Under the items' parent, the finger can use a cell's own position: a cell at (65, -65) puts
    // it at (60, -10).
    dressFinger->SetParent(dressItemParentObj);
    dressFinger->localScale = engine::Vec3(ItemFingerScale);
    dressFinger->localPosition = dressWindow->dressUpItemList.at(dressUpItemNo)->node().localPosition + AboveItem;
  }
  // Stores the step that was shown, not the one asked for, so a later call judges by what the
  // player saw.
  DressUpTutorialFlag(step);
  SetDressUpMessage(step);
}

void CageManager::SetDressUpMessage(int index) {
  tutorialLabel->text(DressSteps[index].text());
  // The closing text is held back while a free pull is left.
  tutorialMessage->SetActive(!DressSteps[index].silent() && !(index == DressOver && FreePullLeft()));
  tutorialMessage->localPosition.y = index == ChoosePart  ? TourStep::MessageY
                                     : index == DressOver ? -TourStep::MessageY
                                                          : TourStep::MessageYAwayFrom(*dressFinger);
}

void CageManager::EndDressTutorial(int no) {
  if (!DressTutorialFinishFlag || !CatTutorialFlag()) return;
  // no counts from 1 and dressUpItemNo from 0, so index 2 matches design 3. A click on another
  // part leaves the tour where it is.
  if (dressWindow->baseCategory != dressUpTabNo || no != dressUpItemNo + 1) return;
  SetDressUpMessage(DressOver);
  // Has to come before the next call, which returns at once unless the stored step is Finished.
  DressUpTutorialFlag(Finished);
  SetDressFingerTransform(DressOver);
}

void CageManager::SetDressFingerTransform(const std::string& index) {
  SetDressFingerTransform(engine::ParseInt(index).value_or(-1));
}

void CageManager::SetDressFingerTransform(int index) {
  if (!IsStep(index) || DressUpTutorialFlag() != Finished || !DressTutorialFinishFlag) return;
  PlaceDressFinger(index);
  // Pointing the way back is the last thing the tour does; clearing the flag stops both ways of
  // placing the finger.
  if (index == GoToPlayground) DressTutorialFinishFlag = false;
}

// Hides the finger and message but keeps the stored step, so the tour can show it again.
void CageManager::DressFingerActiveFalse() {
  dressFinger->SetActive(false);
  tutorialMessage->SetActive(false);
}

// Follows a change of language, and puts the closing message away at a tap.
void CageManager::UpdateDressTutorial() {
  if (tutorialFlag || !tutorialMessage->activeSelf() || !CatTutorialFlag()) return;
  const int step = DressUpTutorialFlag();
  // A tap closes the message only after the tour has ended; before that the text stays up.
  if (step == Finished && TourStep::TappedAway()) return tutorialMessage->SetActive(false);
  // Finished is -1 and has no entry, so the closing text stands in for it.
  tutorialLabel->text(DressSteps[IsStep(step) ? step : DressOver].text());
}
