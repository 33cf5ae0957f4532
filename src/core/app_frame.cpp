/*
 * Takes the app from the entry scene to the title, and walks back when the back key is used: from
 * "Ranking" or the room to the stage select, and from there to the title. On the title the key
 * shows the quit dialog instead. ModeBack does nothing in a scene that it does not name.
 */
#include "core/app_frame.h"

#include "core/main_manager.h"
#include "core/nodes.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "room/visit_manager.h"
#include "services/ads/ad_manager.h"
#include "services/ads/reward_video_button.h"
#include "services/analytics/analytics_manager.h"

using Halv::Android::Analytics::AnalyticsManager;

void StartManager::OnFrame() {
  // Compared with ==, not >=, so that later frames do not ask for the title again.
  if (++frames == 2) SceneManager2::instance->Load("Title");
}

void TitleManager::OnStart() {
  MainManager::AllSpriteTranslationInit();
  SetActive(iOSMoreButton, false);
}

void TitleManager::OnFrame() {
  // A key that is still held from the press that led here does not count.
  if (engine::input::KeyDown(engine::Key::Back)) backPressed = true;
  if (engine::input::KeyUp(engine::Key::Back) && backPressed) quitDialog->Show();
}

void TitleManager::TouchToStart() { MainManager::instance->PlaySound(MainManager::SoundType::TouchToStart); }

void TitleManager::Positive() { MainManager::instance->Finish(); }

void TitleManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, TouchToStart, Positive); }

void AndroidBackButtonCustom::ModeBack() {
  if (RewardVideoButton::AnimationFlag || RewardVideoButton::VideoPlaying) return;

  const std::string& scene = engine::world::ActiveSceneName();
  if (scene == "Ranking") {
    SceneManager2::instance->Load(StageSelectScene);
  } else if (scene == StageSelectScene) {
    if (EventRankingFlag || WeeklyEventRankingFlag || BattleEventRankingFlag || NormalRankingFlag) return;
    AnalyticsManager::SendEvent("StageSelect", "Click", "");
    SceneManager2::instance->Load("Title");
  } else if (scene == RoomScene) {
    if (VisitManager::VisitMode || NormalRankingFlag) return;
    AnalyticsManager::SendEvent(RoomScene, "Click", "");
    // The setting works as a chance out of 100: the higher it is, the more rolls fall below it,
    // and at 0 none does. The ad is asked for before the scene change.
    if (engine::random::Range(0, 100) < Halv::Android::Ad::AdManager::ChangeSceneInterstatial) {
      MainManager::instance->PlaySpecialAd(Halv::AdSetting::ScreenSwitchingInterstitical);
    }
    SceneManager2::instance->Load(StageSelectScene);
  }
}
