// The game at its title, with a diamond shop and a buy window laid over it.
#pragma once

#include "core/game_test.h"
#include "core/message_window.h"
#include "engine/scene/world.h"
#include "scenes/shop/shop.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/diamond_shop.h"

using shop::Category, shop::CurrencyType, shop::ItemType;

class ShopTest : public GameTest {
 protected:
  void SetUp() override {
    game.setup.options.settings.push_back("device.country=US");
    GameTest::SetUp();
    BuildShops();
  }

  void BuildShops() {
    engine::BuildScope scope;
    root = engine::world::NewNode("Shops");
    diamondShop = scenes::BuildDiamondShop(*root);
    buyWindow = scenes::BuildBuyWindow(*root, *diamondShop);
  }

  // Builds more under the same root, and lets it start.
  template <class Builder>
  auto& Build(Builder build) {
    auto& built = [&]() -> auto& {
      engine::BuildScope scope;
      return build(*root);
    }
    ();
    game.Wait(0.5f);
    return built;
  }

  void Tap(const std::string& what) {
    game.Wait(0.5f);
    game.Run("tap " + what);
    game.Wait(0.5f);
  }

  // The record as it would be after a kill.
  static SaveData::Data& Stored() {
    save().StartAfresh();
    return data();
  }

  Form& LastUsageLog() {
    game.Frames(2);
    return sent.at("/history/insertUserItems").back();
  }

  engine::Ref<engine::Node> root;
  engine::Ref<DiamondShop> diamondShop;
  engine::Ref<BuyDiamondWindow> buyWindow;
};
