// The map of one world, in a scene added to the stage select. It numbers the stage icons, points the view at the
// current stage, walks a cat to the chosen one and plays the opening of a newly reached stage. Without a touch camera
// it is the old map, which scrolls upward through copies of one block of icons.
#pragma once

#include <array>
#include <string_view>

#include "engine/engine.h"

class BackgroundLoader;
class CatManager;
class StageIcon;
class StageSelectManager;
class TouchMove;
namespace engine {
class Panel;
class Particles;
}  // namespace engine

// Sits on the node that holds the icons.
class StageIconManager : public engine::Component {
 public:
  engine::Refs<StageIcon> stageIconList;
};

class StageMapManager : public engine::Component {
 public:
  enum class Mode { Normal, Difficult };

  struct StageMap {
    Mode mode;
    std::string_view bgName;
    int mapMax;       // map scenes to cycle through
    int mapImageMax;  // backgrounds to cycle through
    int frameMax;     // icon frames to cycle through
    int stageMax;     // stages a world
    int imageMax;     // stages a frame
  };

  static constexpr std::array<StageMap, 2> StageMapList{{
      {Mode::Normal, "bg_s_", 4, 99999, 8, 50, 50},
      {Mode::Difficult, "bg_d_", 2, 2, 8, 50, 50},
  }};
  static constexpr float CopyOffsetY = 560;
  static constexpr float UpperOffsetY = 200;

  static const StageMap* CurrentStageMap();
  // The next map to be shown opens its current stage with a flourish.
  static void SetNextStageMotion() { autoNextStageOpen = true; }

  // In the icon holder's space.
  void MoveCatIconPoint(engine::Vec3 icon);
  void PlayStageParticle();

  void OnStart() override;
  void Receive(engine::Message& message) override;

  static inline Mode CurrentMode = Mode::Normal;
  static inline engine::Ref<StageSelectManager> stageSelectManager;
  static inline bool autoNextStageOpen = false;

  engine::Ref<StageIconManager> stageIconManager;
  engine::Ref<engine::Particles> stageParticle;
  // These may be unset.
  engine::Ref<TouchMove> touchMove;
  engine::Ref<engine::Panel> oldDraggablePanel;
  engine::Ref<engine::Node> oldDragUpper;
  engine::Ref<BackgroundLoader> backgroundLoader;
  engine::Ref<CatManager> catIcon;
  engine::Ref<engine::Node> finger;

 private:
  void InitStageIcon();
  void OldInitStageIcon();
  void InitTouchMovePos();
  void InitNextStageMotion();
  void InitCatIcon();
  void NumberIcon(StageIcon& icon, int stage);
  StageIcon* OpeningIcon() const;

  int mapNo = 0;
  float catScale = 0;
};
