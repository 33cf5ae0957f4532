#include "scenes/scenes.h"

#include "engine/scene/world.h"
#include "scenes/start/start.h"

void scenes::RegisterScenes() {
  using engine::world::RegisterScene;
  RegisterScene("Start", BuildStartScene);
  RegisterScene("Title", BuildTitleScene);
}
