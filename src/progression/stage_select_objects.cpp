#include "progression/stage_select_objects.h"

#include "engine/ui/sprite.h"
#include "progression/world_manager.h"

void StageSelectObjects::OnStart() {
  using enum WorldManager::Mode;
  const auto mode = WorldManager::worldMode;
  const std::string sky = mode == Normal ? "" : mode == Difficult ? "_2" : "_3";
  cloud1->spriteName("object_1" + sky);
  cloud2->spriteName("object_2" + sky);
  weekdayButton->SetActive(mode == Normal && WorldManager::GetStageStarsCount() > 0);
  leaveWeekdayButton->SetActive(mode >= Saturday_Sunday);
}
