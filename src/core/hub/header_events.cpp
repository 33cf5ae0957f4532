// The top bar's share in the three server events: their buttons, the back key, and other screens' requests.
#include "core/app_frame.h"
#include "core/finger_prefs.h"
#include "core/hub/header.h"
#include "core/message_window.h"
#include "engine/input/input.h"
#include "online/event_ranking_manager.h"
#include "progression/no_life_window.h"
#include "progression/stage_select_manager.h"

namespace {

using Finger = FingerPrefs::FingerType;

// ReadyActive is the latch shared by the three events: while it is set, a second opening is
// ignored, and so is one for a manager without its button collider. The hint is cleared only when
// the window really opens.
void OpenWindow(EventManager& event, Finger hint) {
  if (StageSelectManager::ReadyActive || !event.eventButtonCollider) return;
  StageSelectManager::ReadyActive = true;
  event.SetHowToLabel();
  event.SetGiftLabel();
  event.eventWindow->Open();
  FingerPrefs::ClearAt(hint);
}

// The back key flag is written before the null check, so a missing manager leaves it false, not
// stale. It is sampled before Close, so it still reads true in the frame whose Back press closes
// the window.
template <class Manager>
void Watch(const engine::Ref<Manager>& event, Finger hint, bool& ownsBackKey, bool& requested, bool outOfLives) {
  ownsBackKey = event && event->rankingWindow->GetWindowActiveInHierarchy();
  if (!event) return;
  if (ownsBackKey && engine::input::KeyDown(engine::Key::Back)) event->rankingWindow->Close();
  // While EventId is -1 the exchange is not reached and the request stays pending. After that it
  // is consumed even when the no-life window is showing or OpenWindow refuses, so it cannot fire
  // later.
  if (Manager::EventId != -1 && std::exchange(requested, false) && !outOfLives) OpenWindow(*event, hint);
}

}  // namespace

void Header::UpdateEvents() {
  using Back = AndroidBackButtonCustom;
  const bool outOfLives = noLifeWindow && noLifeWindow->IsShowing();
  Watch(eventRankingManager, Finger::NormalEvent, Back::EventRankingFlag, EventWindowStartOpen, outOfLives);
  Watch(weeklyEventRankingManager, Finger::WeeklyEvent, Back::WeeklyEventRankingFlag, WeeklyEventWindowStartOpen,
        outOfLives);
  Watch(battleEventRankingManager, Finger::BattleEvent, Back::BattleEventRankingFlag, BattleEventWindowStartOpen,
        outOfLives);
}

void Header::OpenEventWindow() { OpenWindow(*eventRankingManager, Finger::NormalEvent); }

void Header::OpenWeeklyEventWindow() { OpenWindow(*weeklyEventRankingManager, Finger::WeeklyEvent); }

void Header::OpenBattleEventWindow() { OpenWindow(*battleEventRankingManager, Finger::BattleEvent); }
