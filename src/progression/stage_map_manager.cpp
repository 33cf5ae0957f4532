/*
 * Starts a world's map in a fixed order: the icons are numbered, the view looks up the current
 * stage among them, a pending opening motion starts, and the cat is placed beside the icon that
 * the view chose. The static stageSelectManager must be set before OnStart, since these steps
 * write their results into it. The opening is a chain of tweens that call the next method by name
 * and end in SetNextStageReadyWindow on that manager.
 */
#include "progression/stage_map_manager.h"

#include <fmt/format.h>

#include "core/background_loader.h"
#include "core/main_manager.h"
#include "engine/ui/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"
#include "progression/stage_icon.h"
#include "progression/stage_select_manager.h"
#include "progression/touch_move.h"
#include "room/cat_manager.h"
#include "services/analytics/analytics_manager.h"

using engine::Call;
using engine::Vec3;
using Halv::Android::Analytics::AnalyticsManager;
namespace tween = engine::tween;

namespace {

bool NothingCleared() { return WorldManager::GetStageStarsCount(WorldManager::Mode::Normal) == 0; }

// Worlds count from 0: with 50 stages a world, world 2 has 100 before it and begins at 101.
int StagesBeforeThisWorld() { return StageMapManager::CurrentStageMap()->stageMax * WorldManager::GetWorldNumber(); }

}  // namespace

// The mode is the row index, so the table must keep the order of the enum. A mode without a row
// gives null.
const StageMapManager::StageMap* StageMapManager::CurrentStageMap() {
  const auto row = static_cast<size_t>(CurrentMode);
  return row < StageMapList.size() ? &StageMapList[row] : nullptr;
}

void StageMapManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, PlayStageParticle); }

void StageMapManager::OnStart() {
  mapNo = WorldManager::GetWorldNumber() + 1;
  if (backgroundLoader) {
    // Worlds beyond the last background start over: with 2 backgrounds, world 2 has mapNo 3 and
    // takes 2 % 2 + 1 = 1.
    backgroundLoader->bgNo = (mapNo - 1) % CurrentStageMap()->mapImageMax + 1;
    backgroundLoader->bgName = CurrentStageMap()->bgName;
    backgroundLoader->Set();
  }
  InitStageIcon();
  InitTouchMovePos();
  InitNextStageMotion();
  InitCatIcon();
}

void StageMapManager::InitStageIcon() {
  if (touchMove) {
    int stage = StagesBeforeThisWorld();
    for (const auto& icon : stageIconManager->stageIconList) {
      NumberIcon(*icon, ++stage);
      icon->node().name = fmt::format("{:03}", stage);  // the dog looks for it
    }
  } else {
    OldInitStageIcon();
  }
  if (finger && NothingCleared()) finger->SetActive(true);
}

void StageMapManager::NumberIcon(StageIcon& icon, int stage) {
  icon.stageIndex = stage;
  // One frame for 50 stages, through 8 frames: world 9 gives 450 / 50 % 8 + 1 = 2.
  icon.imageIndex = StagesBeforeThisWorld() / CurrentStageMap()->imageMax % CurrentStageMap()->frameMax + 1;
  icon.stageSelectManager = stageSelectManager;
  icon.Init();
}

// Takes the scene's icons as a block to copy and refills the list with the copies, so that the
// later steps find only numbered icons. A last world may be short: with 120 stages in all, world 2
// gets min(120 - 100, 50) = 20.
void StageMapManager::OldInitStageIcon() {
  auto& icons = stageIconManager->stageIconList;
  const auto block = std::exchange(icons, {});
  const int blockSize = static_cast<int>(block.size());
  const int count = std::min(WorldManager::GetStageTotal() - StagesBeforeThisWorld(), CurrentStageMap()->stageMax);
  for (int i = 0; i < count; ++i) {
    const int stage = StagesBeforeThisWorld() + i + 1;
    engine::Node& copy = block[i % blockSize]->node().Copy();
    copy.name = std::to_string(stage);
    // With a block of 10, i = 23 copies icon 3 and raises it by 2 * 560.
    copy.localPosition.y += CopyOffsetY * (i / blockSize);
    NumberIcon(*icons.emplace_back(copy.Get<StageIcon>()), stage);
    oldDragUpper->localPosition = {0, copy.localPosition.y + UpperOffsetY, 0};
  }
  for (const auto& original : block) original->node().SetActive(false);
}

void StageMapManager::InitTouchMovePos() {
  const int total = WorldManager::GetStageTotal();
  const bool lastWorld = WorldManager::GetWorldNumber() == (total - 1) / CurrentStageMap()->stageMax;
  int stage = WorldManager::GetStageNumber();
  // Once all is cleared the current stage can lie past the end: 101 of 100 becomes 100, and the
  // view rests on the last icon instead of falling back to the first.
  if (stage > total && lastWorld && WorldManager::GetStageStarsCount() == total) --stage;

  const auto& icons = stageIconManager->stageIconList;
  const auto current = std::ranges::find_if(icons, [&](const auto& icon) { return icon->stageIndex == stage; });
  const StageIcon& target = *(stageSelectManager->targetStageIcon = current != icons.end() ? *current : icons.at(0));
  const Vec3 place = target.node().localPosition * stageIconManager->node().localScale.x;

  if (touchMove) {
    touchMove->camera->node().localPosition = {place.x, place.y, -place.z};
    AnalyticsManager::SendScreenView(fmt::format("StageMap{}", mapNo));
  } else if (oldDraggablePanel) {
    // The clip moves against the content, and so stays on the screen.
    const float scrolled = std::max(place.y, 0.0f);
    oldDraggablePanel->node().localPosition = {0, -scrolled, place.z};
    oldDraggablePanel->clipCenter.y = scrolled;
    AnalyticsManager::SendScreenView("EventMap");
  }
}

// Stage 51 is icon 0 of its world. Null means that the icon is hidden or does not exist.
StageIcon* StageMapManager::OpeningIcon() const {
  const auto& icons = stageIconManager->stageIconList;
  const size_t index = (WorldManager::GetStageNumber() - 1) % CurrentStageMap()->stageMax;
  return index < icons.size() && icons[index]->node().activeSelf() ? icons[index].get() : nullptr;
}

void StageMapManager::InitNextStageMotion() {
  if (!std::exchange(autoNextStageOpen, false)) return;
  const StageIcon* icon = OpeningIcon();
  // Past a table's last stage there is nothing to open, and no motion would ever lower the filter.
  if (!icon) return stageSelectManager->animeFilter->SetActive(false);

  icon->lockIcon->node().SetActive(true);
  icon->sprite->node().SetActive(false);
  tween::RotateTo(icon->lockIcon, tween::Z(720), {.delay = 0.5f, .onComplete = Call(this, "PlayStageParticle")});
  tween::ScaleTo(icon->lockIcon, Vec3(0), {.time = 1.5f, .delay = 0.5f});
}

// Runs when the padlock has finished turning. InitNextStageMotion has already found the icon, so
// it is not tested again. The icon stored here is the one that SetNextStageReadyWindow opens.
void StageMapManager::PlayStageParticle() {
  StageIcon& icon = *OpeningIcon();
  const Vec3 place = icon.node().localPosition * stageIconManager->node().localScale;
  stageParticle->node().localPosition = {place.x, place.y, -100};
  stageParticle->Play();
  MainManager::instance->PlaySound(MainManager::SoundType::StageOpen);

  stageSelectManager->stageIcon = icon;
  icon.sprite->node().SetActive(true);
  tween::ScaleFrom(icon.sprite, Vec3(0),
                   {.time = 1.5f,
                    .ease = engine::Ease::OutBounce,
                    .onComplete = Call(stageSelectManager, "SetNextStageReadyWindow")});
}

void StageMapManager::InitCatIcon() {
  if (!catIcon) return;
  if (NothingCleared()) return catIcon->node().SetActive(false);

  catIcon->ChangeCatCage();
  const Vec3 holderScale = stageIconManager->node().localScale;
  catScale = holderScale.x * catIcon->catSprite->Bounds().size().x;
  const Vec3 target = stageSelectManager->targetStageIcon->node().localPosition;
  Vec3& place = catIcon->node().localPosition;
  // Puts the cat to the lower left of the target: a random value of 0 means 3 cat widths away, 1
  // means 1.5.
  place.x = target.x + catScale * (1.5f * engine::random::Value() - 3);
  place.y = target.y + catScale * (1.5f * engine::random::Value() - 3);

  const engine::Vec2 half = touchMove->background->size / 2.0f;
  catIcon->InitWall(half.x / holderScale.x, half.y / holderScale.y, 0, 0);
  catIcon->CheckCollisionWall();
}

// With catScale 40, a cat at x 100 sent to an icon at 300 walks to 260, and one at 500 walks to
// 340.
void StageMapManager::MoveCatIconPoint(Vec3 icon) {
  if (!catIcon) return;
  // It stops short, on the side that it comes from.
  icon.x += icon.x > catIcon->node().localPosition.x ? -catScale : catScale;
  catIcon->SetTouchVelocity(icon);
}
