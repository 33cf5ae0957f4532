/*
 * Maps scene names to the functions that build them; the names must match those used to load a
 * scene.
 */
#include "scenes/scenes.h"

#include "engine/scene/world.h"
#include "scenes/map/map.h"
#include "scenes/online/online.h"
#include "scenes/room/room.h"
#include "scenes/stage/stage.h"
#include "scenes/start/start.h"

void scenes::RegisterScenes() {
  using engine::world::RegisterScene;
  RegisterScene("Start", BuildStartScene);
  RegisterScene("Title", BuildTitleScene);
  RegisterScene("Ranking", BuildRankingScene);
  RegisterScene("Stage", BuildStageScene);
  RegisterScene("StageSelect000", BuildStageSelectScene);
  RegisterScene("ModeSelect", BuildModeSelectScene);
  RegisterScene("StageMapOld", BuildOldMapScene);
  for (const char* map :
       {"StageMap1", "StageMap2", "StageMap3", "StageMap4", "StageMapDifficult1", "StageMapDifficult2"}) {
    // Six maps share one builder, so the lambda adds the name. It captures the pointer by value
    // because the loop variable is gone when the scene is built; the literal itself lasts.
    RegisterScene(map, [map](engine::Node& root) { BuildWorldMapScene(root, map); });
  }
  RegisterScene("Cage", BuildRoomScene);
}
