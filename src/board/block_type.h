// The kinds of block. The game calls this enumeration BlockManager::Type.
#pragma once

#include <string_view>

enum class BlockType {
  Normal,
  Slow,
  SameColorRelease,  // the rainbow
  AutoReleaseSameColorRelease,
  Bomb,
  AutoReleaseBomb,
  LineXRelease,
  LineYRelease,
  AutoReleaseLineXRelease,
  AutoReleaseLineYRelease,
  CrossRelease,
  AutoReleaseCrossRelease,
  AddTime,
  Clear,  // a cat to bring to the bottom
  Hinder,
  Hinder2,
  Empty,
  Lock,
  Hide,
  Wall,
  SameColorReleaseBox,
  Enemy1,
  RandomBox,
  SpecialBlockToHinder,
  AutoColorChangeBlock,
  Enemy2,
  Enemy1_Boss,
  Enemy2_Boss,
  ColorEnemy,
  ColorEnemy2,
  ColorEnemyBoss1,
  ColorEnemyBoss2,
  ColorEnemyBoss3,
  ColorEnemyBoss4,
  ColorEnemyBoss5,
  EatBlock,
  RandomRelease,
  RestTouchTimeBomb3,
  RestTouchTimeBomb5,
  RestTouchTimeBomb7,
  RestTouchEnemy,
  EatCreateBlock,
  Seed,
  Sprout,
  Flower,
  Ribbon1,
  Ribbon2,
  LockDoor,
  LockDoorKey,
  Stone,
  StoneBreak,
  PlusRelease,
  Clover,
  Total,  // the number of kinds; among the pre-game items, no item
};

// The enumerator's own name.
std::string_view NameOf(BlockType type);
