// What two blocks do to each other when their swap ends. Most combos turn blocks into specials that go off by
// themselves at the next judge, which waits half a second so that the player sees them first.
#include "board/block_manager.h"
#include "board/common.h"
#include "board/effects/board_effects.h"
#include "board/sprite_names.h"

using namespace board;

// Runs after any motion, so a cell that a black hole swallowed may never have had a partner.
void Block::RunPairChecks() {
  Block* partner = swapBlock;
  if (partner) RunPairCombos(*partner);
  if (attribute().swapReleaseFlag) ReleaseTweenStart();

  if (partner) {
    const auto opens = [](const Block& key, const Block& door) {
      return key.type == BlockType::LockDoorKey && door.type == BlockType::LockDoor;
    };
    // The key now lies in the cell that the door lists as its own.
    if (const Block* key = opens(*this, *partner) ? this : opens(*partner, *this) ? partner : nullptr) {
      blockManager->BreakDoor(key, 0, LockDoor::LockType::Key);
      ReleaseTweenStart(false, true);
    }
  }
  if (attribute().emptyFlag) blockManager->BlockReleaseAndCreate(indexX, indexY);
}

void Block::RunPairCombos(Block& partner) {
  const Attribute& rules = attribute();
  const auto pairs = [&](const Attribute::Types& list) { return Contains(list, partner.type); };
  const std::array<const Block*, 2> lastMove{blockManager->swapBlockPrev, blockManager->catchBlockPrev};

  if (pairs(rules.swapReleaseTypeSameColorLineReleaseList)) SpreadLines(partner);
  if (pairs(rules.swapReleaseTypeDoubleSameColorReleaseList)) SpreadBombs(partner);
  if (pairs(rules.swapReleaseTypeCrossReleaseList) && Contains(lastMove, this)) {
    ChangeByCombo(BlockType::AutoReleaseCrossRelease);
    specialTypeChange = true;
  }
  if (pairs(rules.swapReleaseTypeNineCrossReleaseList)) SpreadCrosses(partner);
  if (pairs(rules.swapReleaseTypeNineBombList)) {
    for (const Block* moved : lastMove) {
      if (moved && moved != this && moved->type == BlockType::Bomb) NineBomb(*this);
    }
  }
  if (pairs(rules.swapReleaseTypeAllReleaseList)) ReleaseAll();
  if (pairs(rules.swapReleaseTypeSameColorList)) ReleaseTweenStart();
}

void Block::ChangeByCombo(BlockType newType) {
  TypeChangeTweenStart(newType, false);
  blockManager->SetChangeFlagTrue();
}

// A rainbow with a line or a cross.
void Block::SpreadLines(Block& partner) {
  using enum BlockType;
  Play(Sound::SpecialMixLine);
  TypeChangeTweenStart(Empty, false);
  if (partner.type == LineYRelease) partner.TypeChangeTweenStart(AutoReleaseLineYRelease, false);
  if (partner.type == LineXRelease) partner.TypeChangeTweenStart(AutoReleaseLineXRelease, false);
  for (Block* cell : blockManager->cells()) {
    if (cell->type != Normal || cell->blockColor != partner.blockColor) continue;
    cell->ChangeByCombo(engine::random::Range(0, 2) == 0 ? AutoReleaseLineYRelease : AutoReleaseLineXRelease);
    RayEffect::Create(*this, *cell);
  }
  specialTypeChange = true;
}

// A rainbow with a bomb.
void Block::SpreadBombs(Block& partner) {
  Play(Sound::SpecialMixBomb);
  TypeChangeTweenStart(BlockType::Empty, false);
  if (partner.type == BlockType::Bomb) partner.TypeChangeTweenStart(BlockType::AutoReleaseBomb, false);
  for (Block* cell : blockManager->cells()) {
    if (cell->blockColor != partner.blockColor || !cell->Matches()) continue;
    cell->ChangeByCombo(BlockType::AutoReleaseBomb);
    RayEffect::Create(*this, *cell);
  }
  specialTypeChange = true;
}

// A bomb with a line.
void Block::SpreadCrosses(Block& partner) {
  const Block* center = blockManager->swapBlockPrev;
  if (!center) return;
  for (Block* cell : center->Square()) {
    if (cell->type != BlockType::Normal && cell->type != BlockType::Bomb) continue;
    cell->ChangeByCombo(BlockType::AutoReleaseCrossRelease);
    cell->specialTypeChange = true;
  }
  partner.hideSprite->spriteName(onSpriteNameCrossRelease);
}

// Two bombs; each spreads around itself.
void Block::NineBomb(Block& center) {
  for (Block* cell : center.Square()) {
    if (cell->type != BlockType::Normal || cell->nineBombFlag) continue;
    cell->TypeChangeTweenStart(BlockType::AutoReleaseBomb, false);
    cell->nineBombFlag = cell->specialTypeChange = true;
  }
  Play(Sound::SpecialMixBomb);
  center.ChangeByCombo(BlockType::AutoReleaseBomb);
  specialTypeChange = true;
}

// Two rainbows. The first leaves nothing for the second to do.
void Block::ReleaseAll() {
  if (releaseFlag) return;
  for (Block* cell : blockManager->cells()) {
    cell->ReleaseTweenStart(false);
    if (cell->type == BlockType::Normal && !cell->releasePossibleStop) blockManager->rainbowBlockEffect->Create(*cell);
    // A sunburst, out to the rim.
    if (cell->releaseFlag && std::ranges::any_of(cell->rims, &engine::Node::activeSelf))
      RayEffect::Create(*this, *cell);
  }
}
