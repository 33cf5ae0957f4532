// The rules of the 53 block types. A row lists only what differs from a plain record.
#include "board/block_manager.h"
#include "board/sprite_names.h"

using namespace board;

namespace {

using Row = Block::Attribute;

// A large boss is 90 units wide, where a block is 48.
constexpr float BossScale = 90.0f / 48;
// For the digit laid over a time bomb or a RestTouchEnemy. Block::UpdateOverlay gives it to the
// overlay's node alone, so the block's own picture keeps its size.
const engine::Vec3 DigitScale{0.7f, 0.7f, 1};
// An index into particleMaterials. It is read with at(), so a list of five materials or fewer
// throws while the table is built.
constexpr std::size_t EaterMaterial = 5;

// Turns a list of plain names into sprite names and keeps their order, which matters:
// Block::ChangeBlockColor uses the colour as the index into the result.
template <class Range>
std::vector<engine::SpriteName> Names(const Range& names) {
  return {names.begin(), names.end()};
}

// Neither matches, falls nor swaps.
Row Fixed(Row row) {
  // Set after the row is filled, so these three win over whatever the row says about them.
  row.sameCheckFlag = row.fallFlag = row.swapPossible = false;
  return row;
}

// Breaks into one material.
Row MadeOf(const ParticleMaterial& material, Row row) {
  // Block::particleMaterial looks here first, so a material set here holds for every colour.
  row.explosionMaterial = material;
  // One copy for each picture, so that a colour which finds a picture finds a material at the same
  // index. The pictures must therefore be in the row already: in MadeOf(feathers, Boss(1, ...))
  // Boss has filled them in by the time this runs. A row without pictures gets an empty list.
  row.particleMaterialList.assign(row.spriteNames.size(), material);
  return row;
}

// The count serves twice. It picks the digit in the row, and Block::ShowType copies it into the
// cell as the start of that cell's own countdown. TimeBomb(5) thus starts at 5 in each new cell,
// and the row itself stays at 5 while cells count on their own.
Row TimeBomb(int count) {
  return {.spriteNames = Names(colorRestTouchTimeBombSpriteNames),
          .onSpriteScale = DigitScale,
          .onSpriteName = GetTimeBombSprite(count),
          .inRebornLockFlag = true,
          .restTouchTimeBombFlag = true,
          .timeBombCount = count};
}

// Adds what the coloured bosses share. bossFlag makes Block::SetLife draw the boss gauge in place
// of the small life bar, so Enemy1_Boss and Enemy2_Boss, which are not built here, keep the small
// bar.
Row Boss(int color, Row row) {
  // Only fills a gap: ColorEnemy2 brings pictures of its own and keeps them.
  if (row.spriteNames.empty()) row.spriteNames = Names(colorEnemyBossSpriteNames);
  row.enemyFlag = row.bossFlag = true;
  // Block::FitColor forces this colour on the cell unless it is -1, so 0 is a real choice, as for
  // ColorEnemyBoss3. It is not held to the length of spriteNames there; a colour past the end
  // would show the first picture.
  row.onlyColor = color;
  return row;
}

// One stage of a plant, with next as the type it changes into. The three rows make a ring, Seed to
// Sprout to Flower and back to Seed, so the plant has no last stage. The stages neither match,
// fall nor swap, and play no explosion particles.
Row Plant(const char* spriteName, BlockType next, const ParticleMaterial& material) {
  return Fixed({.spriteNames = {spriteName},
                .explosionMaterial = material,
                .sideReleaseFlag = true,
                .releaseChangeType = {next},
                .explosionParticlePlay = false});
}

}  // namespace

// Builds all rows in a local array and then copies them to their places by type, so their order
// here is free. Each type needs exactly one row, and the assertion below the table stops the build
// when the number of rows and Total differ. Within a row, C++ wants the fields in the order in
// which Attribute declares them. releaseChangeType links rows into stages, such as Hinder2 to
// Hinder or Ribbon2 to Ribbon1, so a change to one row may need a look at the row it leads to.
void BlockManager::CreateAttributes() {
  using enum BlockType;
  // Takes as many materials from the front as there are colour pictures: six names would take
  // materials 0 to 5. particleMaterials must be at least as long as spriteNames, or the range runs
  // past its end.
  const std::vector<ParticleMaterial> colorMaterials(particleMaterials.begin(),
                                                     particleMaterials.begin() + std::ssize(spriteNames));
  // Gives a row the ordinary colour pictures with their materials, matched by index, and
  // overwrites any that the row brought. Lock lists the pictures without this helper, because its
  // explosionMaterial comes before any list by colour.
  const auto coloured = [&](Row row) {
    row.spriteNames = Names(spriteNames);
    row.particleMaterialList = colorMaterials;
    return row;
  };
  // A colour block with a mark on top: the colour stays visible below, and the overlay tells the
  // special types apart.
  const auto special = [&](const char* overlay, Row row) {
    row.onSpriteName = overlay;
    row.inRebornLockFlag = true;
    // Block::ShowType plays the glitter whenever this list has entries. AutoReleaseBomb therefore
    // glitters in its colour, while Bomb, with the same overlay, does not.
    if (row.autoRelease) row.bonusParticleMaterialList = colorMaterials;
    return coloured(std::move(row));
  };
  // Short names for the table. They are references, and each row that uses one takes its own copy.
  const ParticleMaterial& rainbow = sameColorReleaseParticeMaterial;
  const ParticleMaterial& feathers = autoLongSwapBlockExplosionMaterial;
  const ParticleMaterial& eater = particleMaterials.at(EaterMaterial);
  // Shared by both line types, for what they may swap with and for the cross that such a swap
  // gives, and by Bomb for its nine-wide cross. A type added here reaches all of those rows.
  const Row::Types lines{LineXRelease, LineYRelease};

  // clang-format off
  const std::pair<Type, Row> rows[] = {
    {Normal, coloured({.inBlackHoleFlag = true, .inRebornLockFlag = true})},
    {Slow, {.spriteNames = {spriteNameSlowBlock}, .sameCheckFlag = false, .specialCreateSameX = 9999,
            .specialCreateSameY = 9999, .slowScale = 0.2f, .slowTime = 2, .swapReleaseFlag = true,
            .swapPossibleAllFlag = true, .bonusParticleMaterialList = {rainbow},
            .bigParticleMaterialList = {slowBlockExplosionMaterial}}},

    // Specials
    {SameColorRelease, {
        .spriteNames = {spriteNameSameColorRelease}, .sameCheckFlag = false,
        .specialCreateSameX = 5, .specialCreateSameY = 5,
        .swapPossibleTypeList = {Normal, AddTime, LineXRelease, LineYRelease, CrossRelease, Bomb, SameColorRelease},
        .swapReleaseTypeSameColorList = {Normal, AddTime},
        .swapReleaseTypeSameColorLineReleaseList = {LineXRelease, LineYRelease, CrossRelease},
        .swapReleaseTypeDoubleSameColorReleaseList = {Bomb},
        .swapReleaseTypeAllReleaseList = {SameColorRelease},
        .particleMaterialList = {rainbow}, .bonusParticleMaterialList = {rainbow}}},
    {AutoReleaseSameColorRelease, {
        .spriteNames = {spriteNameSameColorRelease}, .sameColorReleaseFlag = true, .sameCheckFlag = false,
        .autoRelease = true, .particleMaterialList = {rainbow}, .bonusParticleMaterialList = {rainbow}}},
    {Bomb, special(onSpriteNameBomb, {
        .nineReleaseFlag = true, .specialCreateCross = true, .releaseChangeType = {AutoReleaseBomb},
        .swapPossibleTypeList = {LineXRelease, LineYRelease, Bomb},
        .swapReleaseTypeNineCrossReleaseList = lines, .swapReleaseTypeNineBombList = {Bomb}})},
    {AutoReleaseBomb, special(onSpriteNameBomb, {.nineReleaseFlag = true, .autoRelease = true})},
    {LineXRelease, special(onSpriteNameLineXRelease, {
        .lineXReleaseFlag = true, .specialCreateSameY = 4,
        .swapPossibleTypeList = lines, .swapReleaseTypeCrossReleaseList = lines})},
    {LineYRelease, special(onSpriteNameLineYRelease, {
        .lineYReleaseFlag = true, .specialCreateSameX = 4,
        .swapPossibleTypeList = lines, .swapReleaseTypeCrossReleaseList = lines})},
    {AutoReleaseLineXRelease, special(onSpriteNameLineXRelease, {.lineXReleaseFlag = true, .autoRelease = true})},
    {AutoReleaseLineYRelease, special(onSpriteNameLineYRelease, {.lineYReleaseFlag = true, .autoRelease = true})},
    {CrossRelease, special(onSpriteNameCrossRelease, {.lineXReleaseFlag = true, .lineYReleaseFlag = true})},
    {AutoReleaseCrossRelease, special(onSpriteNameCrossRelease, {
        .lineXReleaseFlag = true, .lineYReleaseFlag = true, .autoRelease = true})},
    {PlusRelease, special(onSpriteNamePlusRelease, {.plusReleaseFlag = true})},
    {RandomRelease, {.spriteNames = {spriteNameRandomRelease}, .sideReleaseFlag = true, .sideSpecialReleaseFlag = true,
                     .sameCheckFlag = false, .randomReleaseFlag = true}},

    // Colour blocks with something extra
    {AddTime, coloured({.autoCreateProbability = addTimeBlockProbability, .onSpriteName = spriteNameAddTime,
                        .releaseFinishMethodList = {CallMethod(&node(), "AddTimeBlockBonus", "")}})},
    {Lock, {.spriteNames = Names(spriteNames), .explosionMaterial = lockExplosionMaterial, .swapPossible = false,
            .releaseChangeType = {Normal}, .fallFlag = false, .onSpriteName = spriteNameLockBlock,
            .inBlackHoleFlag = true}},
    {AutoColorChangeBlock, coloured({
        .autoColorChangeFlag = true,
        .bonusParticleMaterialList = std::vector(spriteNames.size(), autoColorChangeBlockExplosionMaterial)})},
    {RestTouchTimeBomb3, TimeBomb(3)},
    {RestTouchTimeBomb5, TimeBomb(5)},
    {RestTouchTimeBomb7, TimeBomb(7)},
    {Ribbon1, coloured({.onSpriteName = spriteNamesRibbon[0], .inedibleFlag = true})},
    {Ribbon2, coloured({.releaseChangeType = {Ribbon1}, .onSpriteName = spriteNamesRibbon[1], .inedibleFlag = true})},

    // Open space
    {Empty, Fixed({.emptyFlag = true, .throughFlag = true})},
    {Hide, Fixed({.releasePossible = false, .onSpriteName = spriteNameHideBlock, .throughFlag = true})},
    {Wall, Fixed({.releasePossible = false, .throughFlag = true, .backgroundUse = false})},

    // Obstacles
    {Hinder, Fixed({.spriteNames = {spriteNameHinderBlock}, .explosionMaterial = hinderExplosionMaterial,
                    .sideReleaseFlag = true})},
    {Hinder2, Fixed({.spriteNames = {spriteNameHinderBlock2}, .explosionMaterial = hinder2ExplosionMaterial,
                     .sideReleaseFlag = true, .releaseChangeType = {Hinder}})},
    {SameColorReleaseBox, Fixed({
        .spriteNames = {spriteNameSameColorRelease}, .explosionMaterial = boxExplosionMaterial, .sideReleaseFlag = true,
        .releaseChangeType = {SameColorRelease}, .onSpriteName = spriteNameBox})},
    {RandomBox, Fixed({.spriteNames = {spriteNameRandomBox}, .sideReleaseFlag = true,
                       .releaseChangeType = {SameColorRelease, Bomb, CrossRelease, Enemy1, Hinder2, Lock},
                       .particleMaterialList = {rainbow}})},
    {SpecialBlockToHinder, {
        .spriteNames = {spriteNameSpecialBlockToHinder}, .sideReleaseFlag = true, .sameCheckFlag = false,
        .specialBlockToHinderList = {LineXRelease, LineYRelease, CrossRelease, Bomb, SameColorRelease,
                                     SameColorReleaseBox, Slow}}},
    {Stone, MadeOf(stoneExplosionMaterial, Fixed({
        .spriteNames = {stoneSpriteName}, .releasePossible = false, .releaseChangeType = {StoneBreak}}))},
    {StoneBreak, MadeOf(stoneExplosionMaterial, Fixed({
        .spriteNames = {stoneBreakSpriteName}, .sideReleaseFlag = true}))},
    {Type::LockDoor, {.spriteNames = {""}, .swapSuccess = false, .releasePossible = false, .sameCheckFlag = false,
                      .fallFlag = false, .inedibleFlag = true, .swapPossibleTypeList = {LockDoorKey}}},
    {LockDoorKey, {.spriteNames = {lockDoorKeySpriteName}, .releasePossible = false, .sameCheckFlag = false,
                   .inedibleFlag = true, .swapPossibleTypeList = {Type::LockDoor}}},

    // Enemies
    {Enemy1, {.spriteNames = {spriteNameAutoMoveBlock}, .sideReleaseFlag = true, .swapPossible = false,
              .sameCheckFlag = false, .autoMoveFlag = true, .enemyFlag = true,
              .particleMaterialList = {autoMoveBlockExplosionMaterial}}},
    {Enemy1_Boss, {.spriteNames = {spriteNameAutoMoveBlock}, .spriteScale = {BossScale, BossScale, 1},
                   .sideReleaseFlag = true, .swapPossible = false, .sameCheckFlag = false, .autoMoveFlag = true,
                   .lifePoint = 5, .enemyFlag = true, .particleMaterialList = {autoMoveBlockExplosionMaterial}}},
    {Enemy2, MadeOf(feathers, {
        .spriteNames = {spriteNameAutoLongSwapBlock}, .sideReleaseFlag = true, .swapPossible = false,
        .sameCheckFlag = false, .autoLongSwapFlag = true, .lifePoint = 2, .enemyFlag = true})},
    {Enemy2_Boss, MadeOf(feathers, {
        .spriteNames = {spriteNameAutoLongSwapBlock}, .spriteScale = {BossScale, BossScale, 1}, .sideReleaseFlag = true,
        .swapPossible = false, .sameCheckFlag = false, .autoLongSwapFlag = true, .lifePoint = 10, .enemyFlag = true})},
    {ColorEnemy, MadeOf(feathers, {
        .spriteNames = Names(colorEnemySpriteNames), .autoMoveFlag = true, .lifePoint = 3, .enemyFlag = true})},
    {ColorEnemy2, MadeOf(feathers, Boss(3, {
        .spriteNames = std::vector<engine::SpriteName>(spriteNames.size(), colorEnemy2SpriteName),
        .throughFlag = true, .autoMoveFlag = true, .lifePoint = 5}))},
    {ColorEnemyBoss1, MadeOf(feathers, Boss(1, {.autoMoveFlag = true, .lifePoint = 10}))},
    {ColorEnemyBoss2, MadeOf(feathers, Boss(2, {.fallFlag = false, .autoMoveFlag = true, .lifePoint = 10}))},
    {ColorEnemyBoss3, MadeOf(feathers, Boss(0, {.swapPossible = false, .autoMoveFlag = true, .lifePoint = 10}))},
    {ColorEnemyBoss4, MadeOf(feathers, Boss(4, {.autoLongSwapFlag = true, .lifePoint = 10}))},
    {ColorEnemyBoss5, MadeOf(feathers, Boss(3, {
        .swapPossible = false, .fallFlag = false, .autoLongSwapFlag = true, .lifePoint = 15}))},
    {RestTouchEnemy, MadeOf(randomReleaseBlockExplosionMaterial, {
        .spriteNames = {spriteNameAutoMoveBlock}, .onSpriteScale = DigitScale, .sideReleaseFlag = true,
        .sameCheckFlag = false, .onSpriteName = GetTimeBombSprite(3), .autoMoveFlag = true, .enemyFlag = true,
        .restTouchEnemyFlag = true, .timeBombCount = 3})},
    {EatBlock, MadeOf(eater, Fixed({.spriteNames = {spriteNameEatBlock}, .sideReleaseFlag = true, .eatFlag = true}))},
    {EatCreateBlock, MadeOf(eater, Fixed({
        .spriteNames = {spriteNameEatCreateBlock}, .releasePossible = false, .eatFlag = true}))},

    // Things to collect
    {Clear, {.spriteNames = Names(spriteNamesClearBlock), .clearBlockFlag = true, .releasePossible = false,
             .sameCheckFlag = false}},
    {Seed, Plant(spriteNamesSeed[0], Sprout, flowerParticeMaterial)},
    {Sprout, Plant(spriteNamesSeed[1], Flower, flowerParticeMaterial)},
    {Flower, Plant(spriteNamesSeed[2], Seed, flowerParticeMaterial)},
    {Type::Clover, Fixed({.spriteNames = {spriteNameClover}, .sideReleaseFlag = true,
                          .releaseChangeType = {Type::Clover}})},
  };
  // clang-format on
  static_assert(std::extent_v<decltype(rows)> == static_cast<std::size_t>(Total));

  // The places must exist before the loop writes to them by type. A later call overwrites whole
  // rows, so nothing set on a row in between survives.
  blockAttributeList.resize(std::size(rows));
  for (const auto& [type, row] : rows) attribute(type) = row;
  // Plant takes no glitter, so the last stage gets its own here. It has to follow the loop, which
  // would overwrite it.
  attribute(Flower).bonusParticleMaterialList = {flowerParticeMaterial};
  // The entries below are appended, so without this a second call would list each type twice and
  // give it two draws.
  autoCreatedTypes.clear();
  for (std::size_t i = 0; i < blockAttributeList.size(); ++i) {
    // Zero keeps a type out of the chance draw. Otherwise Block::TypeRandom draws from Range(0,
    // oneIn) and takes the type on a 0, so a larger number makes it rarer.
    const int oneIn = blockAttributeList[i].autoCreateProbability;
    // The list follows the order of the type numbers, and TypeRandom lets a later hit replace an
    // earlier one. When two types hit in the same cell, the one with the higher number stays.
    if (oneIn != 0) autoCreatedTypes.emplace_back(static_cast<Type>(i), oneIn);
  }
}
