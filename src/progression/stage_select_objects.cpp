/*
 * Sets the clouds and buttons once, from the world mode and the Normal star count, so a change of
 * either shows at the next start.
 */
#include "progression/stage_select_objects.h"

#include "core/nodes.h"
#include "engine/ui/sprite.h"
#include "progression/world_manager.h"

void StageSelectObjects::OnStart() {
  using enum WorldManager::Mode;
  const auto mode = WorldManager::worldMode;
  const std::string sky = mode == Normal ? "" : mode == Difficult ? "_2" : "_3";
  cloud1->spriteName("object_1" + sky);
  cloud2->spriteName("object_2" + sky);
  const bool begun = WorldManager::GetStageStarsCount(Normal) > 0;
  SetActive(afterFirstClear, begun);
  weekdayButton->SetActive(begun && mode == Normal);
  // Relies on the enum's order: Saturday_Sunday and whatever follows it count.
  inWeekdayWorld->SetActive(mode >= Saturday_Sunday);
}
