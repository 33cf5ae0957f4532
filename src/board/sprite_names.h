// The board's pictures, by what they show.
#pragma once

#include <array>
#include <string>

namespace board {

// The length of each array here follows from its list, so adding a name also widens every range or
// random index taken from its size.
inline constexpr std::array spriteNamesClearBlock{"block_8_1", "block_9_1", "block_10_1"};
inline constexpr std::array plateSpriteNames{"block_6_1", "block_6_2"};
// The index is one below the last number of the name: index 0 is block_37_1 and index 7 is
// block_37_8.
inline constexpr std::array spriteNamesLoopPlate{"block_37_1", "block_37_2", "block_37_3", "block_37_4",
                                                 "block_37_5", "block_37_6", "block_37_7", "block_37_8"};
inline constexpr std::array backgroundSpriteNames{"bg_block", "bg_block_2"};

// Overlays
inline constexpr auto onSpriteNameLineXRelease = "block_18_1";
// Names declared with auto are plain character pointers. Comparing two of them with == compares
// addresses, and joining them with + needs a std::string on one side.
inline constexpr auto onSpriteNameLineYRelease = "block_17_1";
inline constexpr auto onSpriteNameCrossRelease = "block_14_1";
inline constexpr auto onSpriteNamePlusRelease = "block_41_1";
inline constexpr auto onSpriteNameBomb = "block_16_1";
inline constexpr auto spriteNameAddTime = "block_15_1";
inline constexpr auto spriteNameLockBlock = "block_12_1";
inline constexpr auto spriteNameHideBlock = "block_7_1";
inline constexpr auto spriteNameBox = "block_22_1";
inline constexpr std::array spriteNamesRibbon{"block_36_1", "block_36_2"};
inline constexpr auto spriteNameCountDown = "num_";
// A count of 3 gives num_3. The std::string from to_string is what makes the + a join of text.
inline std::string GetTimeBombSprite(int count) { return spriteNameCountDown + std::to_string(count); }

// Blocks
inline constexpr auto spriteNameHinderBlock = "block_11_1";
inline constexpr auto spriteNameHinderBlock2 = "block_20_1";
inline constexpr auto spriteNameSameColorRelease = "block_19_1";
inline constexpr auto spriteNameRandomBox = "block_24_1";
inline constexpr auto spriteNameSlowBlock = "block_21_1";
inline constexpr auto spriteNameSpecialBlockToHinder = "block_25_1";
inline constexpr auto spriteNameRandomRelease = "block_30_1";
inline constexpr auto stoneSpriteName = "block_40_1";
inline constexpr auto stoneBreakSpriteName = "block_40_2";
inline constexpr std::array colorRestTouchTimeBombSpriteNames{"block_29_1", "block_29_2", "block_29_3", "block_29_4",
                                                              "block_29_5"};
inline constexpr std::array spriteNamesSeed{"block_35_1", "block_35_2", "block_35_3"};
// A coloured seed's pictures carry the second number in place of the first.
inline constexpr auto spriteNamesSeedNo = "35";
// Putting 41 for 35 turns block_35_2 into block_41_2. The last number is kept, so both sets must
// use the same numbering.
inline constexpr auto spriteNamesColorSeedNo = "41";
inline constexpr auto spriteNameClover = "block_42_7";
// Colours 0 to 4 give block_42_1 to block_42_5. The next two numbers are the broken leaf and the
// whole clover, so a sixth colour would show the broken leaf.
inline constexpr auto spriteNameCloverLeaf = "block_42_";  // followed by the colour plus 1
inline constexpr auto spriteNameBrokenLeaf = "block_42_6";

// Enemies
inline constexpr auto spriteNameAutoMoveBlock = "block_23_1";
inline constexpr auto spriteNameAutoLongSwapBlock = "block_26_1";
// The same picture as spriteNameAutoMoveBlock, so the two types cannot be told apart by sprite
// name.
inline constexpr auto spriteNameEatBlock = "block_23_1";
inline constexpr auto spriteNameEatCreateBlock = "block_31_1";
inline constexpr std::array colorEnemySpriteNames{"chara_normal_1", "chara_normal_2", "chara_normal_3",
                                                  "chara_normal_4", "chara_normal_5"};
inline constexpr auto colorEnemy2SpriteName = "chara_normal2_1";
// The numbers are out of sequence, and the position is what counts: index 0 is chara_3 and index 3
// is chara_5. Sorting the list would change which picture an index gets.
inline constexpr std::array colorEnemyBossSpriteNames{"chara_3", "chara_1", "chara_2", "chara_5", "chara_4"};

// Gimmicks
inline constexpr auto spriteNameSquareLine = "block_32_1";
inline constexpr auto spriteNameSquareLineArrow = "direction_2";
inline constexpr auto spriteNameBlackHole = "block_33_1";
// Counts 0 and 1 share block_34_3, then 2 gives block_34_2 and 3 gives block_34_1. A count used as
// the index must stay within 0 to 3.
inline constexpr std::array spriteNamesRebornLock{"block_34_3", "block_34_3", "block_34_2", "block_34_1"};  // by count
inline constexpr auto lockDoorSpriteName = "block_38_2";
inline constexpr auto lockDoorKeySpriteName = "block_38_3";
inline constexpr auto scoreLockDoorSpriteName = "block_39_1";

}  // namespace board
