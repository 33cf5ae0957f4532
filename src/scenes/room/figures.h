// Cats and the hamster, for any scene that shows one. Both are 110 units square with their feet 48 below the centre.
#pragma once

#include "engine/scene/node.h"

class CatManager;
class HamsterAnimation;

namespace scenes {

// A cat that wanders about, with a heart for when it purrs. Outside the room give it walls (InitWall) or set nonWall.
// It sets its own node's scale and z, so put it in a group to enlarge it, and under a panel to keep it among siblings.
CatManager& BuildCat(engine::Node& parent, engine::Vec2 at = {0, 0});
// A cat that stays where it is, as the picture of one. Its z is left alone.
CatManager& BuildCatIcon(engine::Node& parent, engine::Vec2 at = {0, 0});
// As an icon it stands on the spot; ChangeDressItemNo dresses it.
HamsterAnimation& BuildHamster(engine::Node& parent, engine::Vec2 at = {0, 0}, bool icon = true);

}  // namespace scenes
