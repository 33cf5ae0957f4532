// The scene "Cage": the player's room, the hamster's playground, or a room being visited.
#pragma once

#include "scenes/kit/kit.h"

class BuyDiamondWindow;
class CageManager;
class CatSelectWindow;
class Header;
struct CatPortrait;

namespace scenes {

void BuildRoomScene(engine::Node& root);

// Its parts. Each adds its component, builds its nodes and gives them to the room's controller.
void BuildFurnishings(kit::View parent, CageManager& cage);
CatSelectWindow& BuildCollection(kit::View parent, CageManager& cage, BuyDiamondWindow& buyWindow);
// What is known of a mix also shows on a button at `footerAt`.
void BuildMixWindow(kit::View parent, CatSelectWindow& collection, BuyDiamondWindow& buyWindow, kit::View footer,
                    kit::Vec2 footerAt);
void BuildProfile(kit::View parent, CageManager& cage);
void BuildWardrobe(kit::View parent, CageManager& cage, Header& header, BuyDiamondWindow& buyWindow);
// The way out goes on `ownFooter`, which a visit hides, and the way back on `footer`.
void BuildVisits(kit::View parent, Header& header, kit::View ownFooter, kit::View footer);

// The row of signs along the bottom, when it stands above a banner.
inline constexpr float FooterY = -292;

// A cat on a shadow, with its name below.
CatPortrait BuildPortrait(kit::View parent, kit::Vec2 at, kit::TextStyle style = kit::Body);

}  // namespace scenes
