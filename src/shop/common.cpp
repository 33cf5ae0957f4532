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

void ReloadScene() {
  if (SceneManager2::instance) SceneManager2::instance->Load(engine::world::ActiveSceneName());
}

}  // namespace shop
