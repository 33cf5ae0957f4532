// The windows in which things are bought and won. Each builder adds its component and builds and wires its windows
// under `parent`, which must stay active. Those that take a place also put the button that opens them there.
#pragma once

#include "engine/scene/node.h"
#include "shop/item_types.h"

class AchieveManager;
class BuyDiamondButton;
class BuyDiamondWindow;
class CageManager;
class DiamondShop;
class GachaTest;
class LoginBonus;
class RewardWindow;
class RouletteManager;
class SaleManager;
class ShopWindow;

namespace scenes {

// A scene has one of each. "OpenOrConnect" opens the diamond shop; a shortage in the buy window does so too.
DiamondShop& BuildDiamondShop(engine::Node& parent);
BuyDiamondWindow& BuildBuyWindow(engine::Node& parent, DiamondShop& diamondShop);
// Makes a node sell a row: on a click if it is a button, and on "OpenBuyWindow".
BuyDiamondButton& AddBuyButton(engine::Node& node, BuyDiamondWindow& window, shop::ItemType itemType);

// Both open through the ShopWindow's messageWindow.
ShopWindow& BuildItemShop(engine::Node& parent, BuyDiamondWindow& buyWindow);
ShopWindow& BuildFurnitureShop(engine::Node& parent, BuyDiamondWindow& buyWindow, CageManager& cage);
// Opens on "OpenCollectionRouletteWindow". It has a hamster of its own to model the parts.
GachaTest& BuildGacha(engine::Node& parent, BuyDiamondWindow& buyWindow, CageManager& cage);

// The stage select's asks the server; the room's follows it.
LoginBonus& BuildLoginBonus(engine::Node& parent, bool room);

SaleManager& BuildSale(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt,
                       DiamondShop& diamondShop);
RouletteManager& BuildRoulette(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt);
AchieveManager& BuildAchievements(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt);
RewardWindow& BuildInstallRewards(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt);

}  // namespace scenes
