// Small things that the shop's source files share.
#pragma once

#include <string>
#include <utility>

#include "core/data/counts.h"
#include "core/data/player.h"
#include "core/global.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "core/number_text.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shop/item_types.h"

namespace shop {

// Server rows that need a later version than this are ignored.
inline constexpr int AppVersion = 260;

inline ItemCategory StoredAs(Category category) {
  return static_cast<ItemCategory>(static_cast<int>(category) - RoomCategoryOffset);
}

// Where the player's count of a currency is kept; null for a value that is no currency.
int* Purse(CurrencyType currency);

std::string LowerCaseCountry();
void ReloadScene();

// A time from the server; the start of time when it cannot be read.
inline engine::Ticks ParseTime(std::string_view text) {
  return engine::DateTime::Parse(text).value_or(engine::DateTime()).ToTicks();
}

// Shows an item's picture. Where its name belongs to something else as well, the item has a drawing of its own.
void ShowIcon(engine::Sprite& sprite, std::string_view name);

}  // namespace shop
