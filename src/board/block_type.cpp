/*
 * Gives a block kind its enumerator's name by using the enumeration's value as an index into a
 * table.
 */
#include "board/block_type.h"

#include <iterator>

std::string_view NameOf(BlockType type) {
  // clang-format off
  static constexpr std::string_view Names[] = {
      "Normal", "Slow", "SameColorRelease", "AutoReleaseSameColorRelease", "Bomb", "AutoReleaseBomb", "LineXRelease",
      "LineYRelease", "AutoReleaseLineXRelease", "AutoReleaseLineYRelease", "CrossRelease",
      "AutoReleaseCrossRelease", "AddTime", "Clear", "Hinder", "Hinder2", "Empty", "Lock", "Hide", "Wall",
      "SameColorReleaseBox", "Enemy1", "RandomBox", "SpecialBlockToHinder", "AutoColorChangeBlock", "Enemy2",
      "Enemy1_Boss", "Enemy2_Boss", "ColorEnemy", "ColorEnemy2", "ColorEnemyBoss1", "ColorEnemyBoss2",
      "ColorEnemyBoss3", "ColorEnemyBoss4", "ColorEnemyBoss5", "EatBlock", "RandomRelease", "RestTouchTimeBomb3",
      "RestTouchTimeBomb5", "RestTouchTimeBomb7", "RestTouchEnemy", "EatCreateBlock", "Seed", "Sprout", "Flower",
      "Ribbon1", "Ribbon2", "LockDoor", "LockDoorKey", "Stone", "StoneBreak", "PlusRelease", "Clover", "Total",
  };
  // clang-format on
  static_assert(std::size(Names) == static_cast<std::size_t>(BlockType::Total) + 1);
  // The assertion checks only how many names there are, so a new kind must be put at the same
  // place in both lists: Bomb has the value 4 and reads the fifth name. Total has a name too,
  // hence the extra one in the count.
  return Names[static_cast<std::size_t>(type)];
}
