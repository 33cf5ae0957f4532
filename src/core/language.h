// Picks the Japanese or the English of a text, by the setting for texts or by that for buttons.
#pragma once

#include <string>
#include <string_view>

#include "core/global.h"
#include "core/main_manager.h"

inline std::string Localized(std::string_view japanese, std::string_view english) {
  return std::string(MainManager::Japanese() ? japanese : english);
}

inline std::string LocalizedCaption(std::string_view japanese, std::string_view english) {
  return std::string(MainManager::Japanese(true) ? japanese : english);
}

// A text in both languages, for tables.
struct Wording {
  std::string Text() const { return Localized(jp, en); }
  std::string Caption() const { return LocalizedCaption(jp, en); }

  const char *jp = "", *en = "";
};

// Prices follow the country, whatever the language.
inline bool InJapan() { return Global::country == "JP"; }
