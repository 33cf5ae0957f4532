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
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shop/item_types.h"

namespace shop {

// Server rows that need a later version than this are ignored.
inline constexpr int AppVersion = 260;

inline ORMAccess& UserItems() { return *SaveData::instance->oRMAccess; }
inline ItemCategory StoredAs(Category category) {
  return static_cast<ItemCategory>(static_cast<int>(category) - RoomCategoryOffset);
}

// Where the player's count of a currency is kept; null for a value that is no currency.
int* Purse(CurrencyType currency);

inline std::string Times(int amount) { return "x" + std::to_string(amount); }

// Prices follow the country, whatever the language.
inline bool InJapan() { return Global::country == "JP"; }
std::string LowerCaseCountry();

// A time from the server; the start of time when it cannot be read.
inline engine::Ticks ParseTime(std::string_view text) {
  return engine::DateTime::Parse(text).value_or(engine::DateTime()).ToTicks();
}

inline bool InRoom() { return engine::world::ActiveSceneName() == "Cage"; }
void ReloadScene();

inline void Show(engine::Component* component, bool shown) {
  if (component) component->node().SetActive(shown);
}
// Shows an item's picture. Where its name belongs to something else as well, the item has a drawing of its own.
void ShowIcon(engine::Sprite& sprite, std::string_view name);
inline void Write(engine::Label* label, std::string_view text) {
  if (label) label->text(text);
}

// A shown copy of a hidden template, that far from it.
template <class T>
T& CopyOf(engine::Ref<T> original, engine::Vec2 offset = {0, 0}) {
  engine::Node& copy = original->node().Copy();
  copy.localPosition += engine::Vec3(offset, 0);
  copy.SetActive(true);
  return *copy.Get<T>();
}

}  // namespace shop
