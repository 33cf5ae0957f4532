/*
 * Lists the achievements of every counter in a scrolling window and pays out a reward when its
 * button is pressed. CreateAchieve sorts the rows and makes a small pool of widgets; on later
 * frames Switch moves widgets from one end of the pool to the other as the panel scrolls, and
 * FillWidgets ties them to rows again. Widgets hold no progress of their own: they read the
 * counters and claim counts afresh each frame. A claim raises the count, grants the reward and
 * rebuilds the list.
 */
#include "shop/achieve_manager.h"

#include <fmt/core.h>

#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"

using namespace shop;

namespace {

using Achieve = AchieveManager::Achieve;
using State = AchieveManager::AchieveState;

// The saved number is both how many are claimed and the id of the next one: with 2 saved, ids 0
// and 1 are claimed and id 2 is not.
bool IsClaimed(const Achieve& achieve) { return achieve.id < AchieveManager::GetAchieveSaveId(achieve.achieveType); }

// One that was claimed counts as open again when its counter has fallen back.
State StateOf(const Achieve& achieve) {
  if (AchieveManager::GetAchieveConditionNum(achieve.achieveType) < achieve.conditionNum) return State::Visible;
  return IsClaimed(achieve) ? State::Get : State::Clear;
}

}  // namespace

void AchieveManager::OnStart() {
  if (InRoom()) CreateAchieve();
}

void AchieveManager::OnFrame() {
  if (!InRoom()) return;
  Switch(false);
  getItemWindow->text(Localized("アイテムゲット！", "Get item!"));
}

void AchieveManager::Open() {
  if (achieveWindow->openFlag()) return;
  CreateAchieve();
  achieveWindow->Open();
}

void AchieveManager::CreateAchieve() {
  ListRows();
  // Widgets are only added here and are kept for the next call: 12 rows get 12 of them, 25 rows
  // get 20.
  while (achieveFrameList.size() < std::min(achieveAllDirect.size(), Limit)) {
    AchieveBase& widget = CopyOf(achieveBase, {0, DistanceY * achieveFrameList.size()});
    achieveFrameList.push_back(widget);
    widget.node().name = fmt::format("Achieve{}", achieveFrameList.size());
  }
  SetActive(achieveNumObjectList, clearNotGetNum > 0);
  for (engine::Label* label : achieveNumLabelList) label->text(std::to_string(clearNotGetNum));
  FillWidgets();
}

void AchieveManager::ListRows() {
  achieveAllDirect.clear();
  for (const State pass : {State::Clear, State::Visible, State::Get}) {
    for (int number = 0; number < static_cast<int>(AchieveType::Max); ++number) {
      const AchieveType type{number};
      for (const Achieve& achieve : *GetAchieveList(type)) {
        // Whatever lies past the next unclaimed id stays hidden: with 2 claimed, ids 0 to 2 are
        // listed and id 3 is not.
        if (achieve.id <= GetAchieveSaveId(type) && StateOf(achieve) == pass) achieveAllDirect.push_back(&achieve);
      }
    }
    // Taken after the first pass, while the list holds claimable rows only, so Clear has to stay
    // first in the loop.
    if (pass == State::Clear) clearNotGetNum = static_cast<int>(achieveAllDirect.size());
  }
}

void AchieveManager::Switch(bool immediate) {
  if (achieveFrameList.empty()) return;
  // The exchange also stores the new position, so each call sees only the movement since the one
  // before.
  const float moved = panel->node().localPosition.y - std::exchange(oldPnaelPosition, panel->node().localPosition.y);
  if (moved == 0 && !immediate) return;

  auto& widgets = achieveFrameList;
  const auto height = [](const AchieveBase* widget) { return widget->node().position().y; };
  // At most one turn per widget. A moved widget keeps its old height until FillWidgets runs below.
  for (size_t turn = 0; turn < widgets.size(); ++turn) {
    // Going down the list lifts the panel. With 30 rows and 20 widgets topIndex stops at 10, where
    // the last row has its widget.
    if (moved > 0 && topIndex + widgets.size() < achieveAllDirect.size() &&
        height(widgets.front()) > limitTop->position().y) {
      std::ranges::rotate(widgets, widgets.begin() + 1);
      ++topIndex;
    } else if (moved < 0 && topIndex > 0 && height(widgets.back()) < limitBottom->position().y) {
      std::ranges::rotate(widgets, widgets.end() - 1);
      --topIndex;
    } else {
      break;
    }
  }
  FillWidgets();
}

void AchieveManager::FillWidgets() {
  for (size_t row = topIndex; AchieveBase * widget : achieveFrameList) {
    if (row >= achieveAllDirect.size()) break;
    // The height follows from the row number, not from the widget's last place: row 3 sits 285
    // below row 0, whichever widget shows it.
    widget->node().localPosition.y = achieveBase->node().localPosition.y + DistanceY * row;
    widget->SetAchieveFrameContents(*achieveAllDirect[row++]);
  }
}

void AchieveManager::InitPanel() {
  topIndex = 0;
  FillWidgets();
  if (auto* scroll = panel->node().Get<engine::ScrollView>()) scroll->ResetPosition();
  // Read after the reset, or the next frame would take the jump to the top for scrolling.
  oldPnaelPosition = panel->node().localPosition.y;
}

void AchieveManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, Open, InitPanel); }

void AchieveBase::SetAchieveFrameContents(const Achieve& shown) {
  // The picture and the claim lock change only when the widget gets another achievement; the rest
  // is refreshed on each call.
  if (std::exchange(achieve, &shown) != &shown) {
    getItem = false;
    itemSprite->node().localPosition.z = 0;
    BuyDiamondWindow::SetSpriteName(*itemSprite, shown.itemCategory, shown.itemId);
  }
  const State state = StateOf(shown);
  // A counter of 12 against a target of 10 shows as 10/10.
  const int progress = std::clamp(AchieveManager::GetAchieveConditionNum(shown.achieveType), 0, shown.conditionNum);
  clearFlag = state != State::Visible;
  // Can be true while clearFlag is false, when the counter has dropped below a claimed target.
  getFlag = IsClaimed(shown);

  itemLabel->text(Times(shown.itemNum));
  // A cat keeps its looks secret until it is earned.
  itemSprite->color = shown.itemCategory == Category::Cat && !clearFlag ? engine::Black : engine::White;
  conditionLabel->text(AchieveManager::SetAchieveConditionText(shown.achieveType));
  std::string count = fmt::format("{}/{}", progress, shown.conditionNum);
  if (shown.achieveType == AchieveManager::AchieveType::PlayTime) {
    // A target of 10 reads 3/10時間 on the way and just 10時間 once reached.
    count = (clearFlag ? std::to_string(shown.conditionNum) : count) + "時間";
  }
  conditionNumLabel->text(count);
  if (progressBar) progressBar->fillAmount = float(progress) / shown.conditionNum;
  if (frameSprite) frameSprite->spriteName(state == State::Clear ? "panel_card_gold" : "panel_card");
  getButton->SetActive(state == State::Clear);
  getButtonLabel->text(LocalizedCaption("受け取る", "Get"));
  clearLabel->SetActive(state == State::Get);
}

void AchieveBase::OnFrame() {
  if (achieve) SetAchieveFrameContents(*achieve);
}

void AchieveBase::GetItem() {
  // The flag stops a second press until the widget shows another achievement; the state test turns
  // down rows that are still open or already claimed.
  if (!achieve || StateOf(*achieve) != State::Clear || std::exchange(getItem, true)) return;
  // Before the grant, which saves the claim with its reward.
  AchieveManager::SetAchieveSaveId(achieve->achieveType, achieve->id + 1);
  BuyDiamondWindow::GetItem(achieve->itemCategory, achieve->itemId, achieve->itemNum, 0, true);
  BuyDiamondWindow::SetSpriteName(*achieveManager->getItemSprite, achieve->itemCategory, achieve->itemId);
  // Refilling may point this very widget at another achievement, so the reward has to be granted
  // and pictured before it.
  achieveManager->CreateAchieve();
  achieveManager->getItemWindow->Open();
}

void AchieveBase::Receive(engine::Message& message) { ENGINE_ANSWER(message, GetItem); }
