#include "shop/common.h"

#include "core/scene_manager2.h"

namespace shop {

int* Purse(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::Diamond: return &Player().diamondPoint;
    case CurrencyType::Coin: return &Player().coinNum;
    case CurrencyType::EventCoin: return &Player().eventCoinNum;
  }
  return nullptr;
}

std::string LowerCaseCountry() {
  std::string country = Global::country;
  for (char& letter : country) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return country;
}

void ShowIcon(engine::Sprite& sprite, std::string_view name) {
  // On the board the first two are only marks, laid over a coloured block; the third is also the windows' title band.
  constexpr std::pair<std::string_view, std::string_view> ownDrawings[] = {
      {"block_14_1", "pre_item_cross"}, {"block_16_1", "pre_item_bomb"}, {"ribbon", "ribbon_bow"}};
  for (const auto& [shared, own] : ownDrawings) {
    if (name == shared) name = own;
  }
  sprite.spriteName(name);
}

void ReloadScene() {
  if (SceneManager2::instance) SceneManager2::instance->Load(engine::world::ActiveSceneName());
}

}  // namespace shop
