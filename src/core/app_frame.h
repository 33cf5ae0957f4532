// The way through the app: from the entry scene to the title, and back from scene to scene by the back key.
#pragma once

#include "foundation/android/back_button.h"

// Goes on to the title on its second frame, when everything else in the entry scene has started.
class StartManager : public engine::Component {
 public:
  void OnFrame() override;

 private:
  int frames = 0;
};

class TitleManager : public engine::Component {
 public:
  engine::Ref<Halv::Android::AndroidButtonDialogQuit> quitDialog;
  engine::Ref<engine::Node> iOSMoreButton;

  void TouchToStart();
  void Positive();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  bool backPressed = false;
};

// The title and a stage watch the key themselves. One of these, made by the entry scene, serves all the others.
class AndroidBackButtonCustom : public Halv::Android::AndroidBackButton {
 public:
  // A ranking window is open on the stage select, and the key is that window's.
  static inline bool EventRankingFlag = false, WeeklyEventRankingFlag = false, BattleEventRankingFlag = false,
                     NormalRankingFlag = false;

  void Execute() override { ModeBack(); }
  void ModeBack();
};
