/*
 * Keeps a 0 or 1 in the preferences for each feature, such as "FingerPrefsKey2" for Difficlt, and
 * lets a new choice clear the others.
 */
#include "core/finger_prefs.h"

#include "engine/io/preferences.h"
#include "engine/text/number.h"

namespace {

constexpr int Count = static_cast<int>(FingerPrefs::FingerType::Max);

std::string Key(FingerPrefs::FingerType type) { return "FingerPrefsKey" + std::to_string(static_cast<int>(type)); }

}  // namespace

bool FingerPrefs::GetFingerPrefsKey(FingerType fingerType) { return engine::Prefs().GetInt(Key(fingerType)) != 0; }

void FingerPrefs::SetFingerPrefsKey(FingerType fingerType) {
  // Writing every key is what keeps at most one at 1. Max, or a number outside the types, matches
  // none and so clears them all.
  for (int i = 0; i < Count; ++i) engine::Prefs().SetInt(Key(FingerType{i}), FingerType{i} == fingerType ? 1 : 0);
}

void FingerPrefs::SetFingerPrefsKey(const std::string& index) {
  // Text that is not a number changes nothing.
  if (const auto number = engine::ParseInt(index)) SetFingerPrefsKey(FingerType{*number});
}

void FingerPrefs::ClearAt(FingerType fingerType) { engine::Prefs().SetInt(Key(fingerType), 0); }

FingerPrefs::FingerType FingerPrefs::GetActiveFingerPrefsKey() {
  for (int i = 0; i < Count; ++i) {
    if (GetFingerPrefsKey(FingerType{i})) return FingerType{i};
  }
  return FingerType::Max;
}

void FingerPrefs::Receive(engine::Message& message) { ENGINE_ANSWER(message, SetFingerPrefsKey); }
