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

// Prices follow the country, whatever the language.
inline bool InJapan() { return Global::country == "JP"; }
