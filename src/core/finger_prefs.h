// Which newly opened feature the guiding finger points at: one at most, until the player goes there.
#pragma once

#include <string>

#include "engine/scene/component.h"

class FingerPrefs : public engine::Component {
 public:
  enum class FingerType { NormalEvent, WeeklyEvent, Difficlt, Visit, BattleEvent, Playground, Max };

  static bool GetFingerPrefsKey(FingerType fingerType);
  static void SetFingerPrefsKey(FingerType fingerType);
  // For hooks, which send the type's number as text.
  void SetFingerPrefsKey(const std::string& index);
  static void ClearAt(FingerType fingerType);
  // Max when it points at nothing.
  static FingerType GetActiveFingerPrefsKey();

  void Receive(engine::Message& message) override;
};
