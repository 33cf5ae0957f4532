// What the stage select shares with the room and the stage: the top bar, the settings, the help and the windows that
// mark the player's progress. Each builder adds its component, builds its nodes and wires them.
#pragma once

#include "scenes/kit/kit.h"

class BuyDiamondWindow;
class DiamondShop;
class Header;
class HelpManager;
class LevelUpManager;
class Setting;
class UnlockManager;

namespace scenes {

// The centre of the bar's third counter, 116 x 36, which each hub fills: stars on the map, cats in the room.
inline constexpr kit::Vec2 TopBarThirdCounter{122, 368};
// The bar's board, from the top of the screen down to this edge.
inline constexpr float TopBarBottom = 334;

// Hearts with their timer (and a Heart, found among the bar's children), diamonds, the settings' gear and the "level
// too low" popup. The Header's node is a panel at Layer::TopBar, centred on the screen: put the hub's own buttons on it
// and give them, the shops and their windows to the Header. The gear opens `setting`.
Header& BuildTopBar(engine::Node& parent, Setting& setting);
// Lets the bar sell hearts and diamonds, and adds the starter sale's button and window. Set the Header's salePos*.
void BuildTopBarSales(engine::Node& parent, Header& header, BuyDiamondWindow& buyWindow, DiamondShop& diamondShop);
// The way to the other hub, 88 x 88, with its finger hint.
void BuildSceneMoveButton(Header& header, kit::Vec2 at);

// With the windows that its rows lead to, the scene's one window for the player's name (`nameInputWindow`) among them.
// Its help row opens `help`.
Setting& BuildSettingsWindow(engine::Node& parent, HelpManager& help);
MessageWindow& BuildRecordsWindow(engine::Node& parent);

// A hand that points down from `at` at the view's centre, or at another place in it; hidden until somebody shows it.
kit::View BuildFingerHint(kit::View parent, kit::Vec2 at, kit::Vec2 target = {0, 0});

// A place for a prize, in front of turning rays and rising sparkles.
kit::View Spotlight(kit::View window, kit::Vec2 at, float size);

enum class HelpBook { Map, Room, DressUp };
// Opened by "OpenHelp". Its `onClosed` tells when the player has finished reading.
HelpManager& BuildHelpViewer(engine::Node& parent, HelpBook book);

UnlockManager& BuildUnlockWindow(engine::Node& parent);
// The level-up window and the one after it. `stage` is sent "CloseLevelUpAnime" when the last of them has closed.
LevelUpManager& BuildLevelUpWindows(engine::Node& parent, engine::Target stage);

}  // namespace scenes
