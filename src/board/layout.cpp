// What each character of a stage's layout puts in its cell. Any other character leaves a plain block.
#include "board/block_manager.h"
#include "board/sprite_names.h"

namespace {

using Type = BlockType;

enum class Extra { None, LoopPlate, RebornLock, UpDownLock, SidewaysLock, ColorSeed };

// One row for each character that sets up the cell itself. The defaults stand for no plate and no
// extra, so U'(' gives a Normal cell with a plate life of 1 and a RebornLock.
struct CellCode {
  char32_t code;
  Type type;
  int plate = 0;
  Extra extra = Extra::None;
};
struct ConveyorCode {
  char32_t code;
  bool moveX;
  int move;
};
struct BlackHoleCode {
  char32_t code;
  int num;
  Type changeType;
  const char* spriteName;
};
// needScore stays 0 in the rows for key doors, which leave it out.
struct DoorCode {
  char32_t code;
  LockDoor::LockType lockType;
  LockDoor::FieldType fieldType;
  int needScore = 0;
};

constexpr auto ByKey = LockDoor::LockType::Key, ByScore = LockDoor::LockType::Score;
using enum LockDoor::FieldType;

// clang-format off
constexpr CellCode CellCodes[] = {
    {U' ', Type::Empty},   {U'*', Type::Hide},       {U'g', Type::Wall},
    {U'0', Type::Normal},  {U'1', Type::Normal, 1},  {U'2', Type::Normal, 2},
    {U'3', Type::Hinder},  {U'4', Type::Hinder, 1},  {U'5', Type::Hinder, 2},
    {U'6', Type::Lock},    {U'7', Type::Lock, 1},    {U'8', Type::Lock, 2},
    {U'd', Type::Hinder2}, {U'e', Type::Hinder2, 1}, {U'f', Type::Hinder2, 2},
    {U'石', Type::Stone},  {U'岩', Type::Stone, 1},

    {U'=', Type::Normal, 0, Extra::RebornLock}, {U'(', Type::Normal, 1, Extra::RebornLock},
    {U'[', Type::Normal, 2, Extra::RebornLock},
    {U'x', Type::Normal, 0, Extra::UpDownLock}, {U'y', Type::Normal, 0, Extra::SidewaysLock},
    {U'回', Type::Normal, 1, Extra::LoopPlate}, {U'障', Type::Hinder, 1, Extra::LoopPlate},
    {U'鎖', Type::Lock, 1, Extra::LoopPlate},   {U'堅', Type::Hinder2, 1, Extra::LoopPlate},

    {U'!', Type::RestTouchTimeBomb3},   {U'#', Type::RestTouchTimeBomb5},   {U'$', Type::RestTouchTimeBomb7},
    {U'h', Type::SameColorReleaseBox},  {U'j', Type::RandomBox},            {U'k', Type::Slow},
    {U'l', Type::SpecialBlockToHinder}, {U'm', Type::AutoColorChangeBlock}, {U'&', Type::RandomRelease},
    {U'扉', Type::LockDoor},            {U'鍵', Type::LockDoorKey},

    {U'i', Type::Enemy1},          {U'n', Type::Enemy2},          {U'o', Type::Enemy1_Boss},
    {U'p', Type::Enemy2_Boss},     {U'q', Type::ColorEnemy},      {U'r', Type::ColorEnemy2},
    {U's', Type::ColorEnemyBoss1}, {U't', Type::ColorEnemyBoss2}, {U'u', Type::ColorEnemyBoss3},
    {U'v', Type::ColorEnemyBoss4}, {U'w', Type::ColorEnemyBoss5},
    {U'z', Type::EatBlock},        {U'%', Type::EatCreateBlock},

    {U'り', Type::Ribbon1}, {U'リ', Type::Ribbon2},
    {U'種', Type::Seed},    {U'芽', Type::Sprout}, {U'花', Type::Flower}, {U'色', Type::Seed, 0, Extra::ColorSeed},
};

// The position in the string is the value: U'b' is found at 1 and becomes blockColor 1. A
// reordering would change the cats in the stages already laid out.
constexpr std::u32string_view CatCodes = U"abc";          // by kind
constexpr std::u32string_view CloverCodes = U"一二三四";  // by whole leaves

// The sign of move gives the direction along the axis that moveX picks: left and up are 1, right
// and down are -1.
constexpr ConveyorCode LineCodes[] = {{U'←', true, 1}, {U'→', true, -1}, {U'↑', false, 1}, {U'↓', false, -1}};
// A filled shape sets moveX and its hollow twin clears it, with the same move: U'◆' and U'◇' both
// have 2.
constexpr ConveyorCode SquareCodes[] = {
    {U'■', true, 1},  {U'◆', true, 2},  {U'▲', true, 3},  {U'▼', true, 4},
    {U'□', false, 1}, {U'◇', false, 2}, {U'△', false, 3}, {U'▽', false, 4},
};

// The numbers repeat: U'①' and U'⑥' are both hole 1 and differ in changeType and sprite.
constexpr BlackHoleCode BlackHoleCodes[] = {
    {U'①', 1, Type::EatBlock, "block_33_2"},
    {U'②', 2, Type::EatBlock, "block_33_2"},
    {U'③', 3, Type::Normal, board::spriteNameBlackHole},
    {U'④', 4, Type::Normal, board::spriteNameBlackHole},
    {U'⑤', 5, Type::Normal, board::spriteNameBlackHole},
    {U'⑥', 1, Type::Hinder, "block_33_4"},
    {U'⑦', 2, Type::Hinder, "block_33_4"},
    {U'⑧', 2, Type::RestTouchTimeBomb5, "block_33_3"},
};

constexpr DoorCode DoorCodes[] = {
    {U'し', ByKey, Square2},         {U'シ', ByKey, Square3},        {U'ク', ByKey, Cross3}, {U'く', ByKey, Cross4},
    {U'す', ByScore, Square2, 3000}, {U'ス', ByScore, Cross4, 1500},
};
// clang-format on

template <class Row, std::size_t N>
const Row* Find(const Row (&table)[N], char32_t code) {
  // Gives the first row with this code, or null when the table has none. The row lives in the
  // constant table, so the pointer stays valid.
  const Row* row = std::ranges::find(table, code, &Row::code);
  return row == std::end(table) ? nullptr : row;
}

// Applies a row of CellCodes. Even U'0' does something here: it clears the loop flag and sets the
// plate life to 0, whereas an unknown character never gets this far.
void Furnish(Block& block, const CellCode& code) {
  if (code.extra == Extra::ColorSeed) {
    // Stored one above the colour's index, so that 0 can mean no colour; CountLayoutCell tests for
    // that.
    block.colorFlower = engine::random::Range(0, block.blockManager->blockColorTotal) + 1;
  }
  // A plain cell is left as it is, since a tutorial may have put a special there.
  if (code.type != Type::Normal) block.SetType(code.type);
  // The flag has to be right before SetPlateLife, which redraws the plate at once and picks a
  // plain or a loop sprite by it.
  block.loopPlateFlag = code.extra == Extra::LoopPlate;
  block.SetPlateLife(code.plate);
  if (code.extra == Extra::RebornLock) {
    block.rebornLockFlag = true;
    block.RebornCount(Block::RebornLockFull);
  }
  if (code.extra == Extra::UpDownLock || code.extra == Extra::SidewaysLock) {
    block.lock2Flag(true);
    block.lock2IsXFlag(code.extra == Extra::UpDownLock);
  }
}

}  // namespace

// The tables are tried in turn and the first hit wins, so a new character must not already stand
// in an earlier table. One that is found nowhere changes nothing, but its cell is still counted.
void BlockManager::ApplyLayoutCode(Block& block, char32_t code) {
  if (const auto* cell = Find(CellCodes, code)) {
    Furnish(block, *cell);
  } else if (const auto kind = CatCodes.find(code); kind != CatCodes.npos) {
    // The kind of cat is kept in blockColor, which CountLayoutCell later uses to choose the
    // counters.
    block.blockColor = static_cast<int>(kind);
    block.SetType(Type::Clear);
  } else if (const auto leaves = CloverCodes.find(code); leaves != CloverCodes.npos) {
    // Positions start at 0 and leaves at 1, so U'三', found at 2, makes a clover of 3.
    SetClover(block, static_cast<int>(leaves) + 1);
  } else if (const auto* line = Find(LineCodes, code)) {
    AddLineBlock(block, line->moveX, line->move);
  } else if (const auto* square = Find(SquareCodes, code)) {
    AddSquareBlock(block, square->moveX, square->move);
  } else if (const auto* hole = Find(BlackHoleCodes, code)) {
    SetBlackHole(hole->num, hole->changeType, hole->spriteName);
  } else if (const auto* door = Find(DoorCodes, code)) {
    SetLockDoor(block, block.indexX, block.indexY, door->needScore, door->lockType, door->fieldType);
  }
  // Comes last, because the count reads the type, plate and colour that the branches above have
  // set.
  CountLayoutCell(block);
}

// Adds one finished cell to the stage's totals. They only go up here, so a cell that passes
// through twice is counted twice.
void BlockManager::CountLayoutCell(const Block& block) {
  // Reads the block's own plateLife and not the layout's number, since SetPlateLife may have
  // refused it. AddPlateLife takes the same totals down again when plates break.
  if (block.plateLife > 0) ++(block.loopPlateFlag ? loopPlateTotal : plateTotal);
  if (block.loopPlateFlag) loopPlateExist = true;
  // Separate from the switch, so a boss whose attributes carry enemyFlag counts as an enemy and
  // sets bossFlag too.
  if (block.attribute().enemyFlag) ++enemyTotal;
  if (block.colorFlower != 0) AnnounceColorFlower();
  switch (block.type) {
    case Type::Clear:
      ++ClearBlockTotal(block.blockColor);
      ++ClearBlockExist(block.blockColor);
      ++clearBlockExist;
      break;
    case Type::Enemy1_Boss:
    case Type::Enemy2_Boss: bossFlag = true; break;
    case Type::Ribbon1:
    case Type::Ribbon2: ++ribbonTotal; break;
    // A flower already in bloom counts as current and as needed; a seed or a sprout counts as
    // needed alone.
    case Type::Flower: ++flowerCurrent; [[fallthrough]];
    case Type::Seed:
    case Type::Sprout: ++flowerNeed; break;
    default: break;
  }
}
