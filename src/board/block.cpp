// A cell's life and its contents: type, colour and life.
#include "board/block.h"

#include <fmt/format.h>

#include "board/block_manager.h"
#include "board/gimmicks/boss_gauge.h"
#include "board/sprite_names.h"
#include "engine/text/strings.h"
#include "foundation/debug.h"

using namespace engine;

void Block::OnStart() {
  InitPlate();
  InitLock2();
  InitBlackHole();
  InitRebornCount();
}

// Only one motion runs in a frame, chosen by status, and landing goes before the idle animation.
// The loop plate moves on in any status.
void Block::OnFrame() {
  switch (statusValue) {
    case Status::Swap: UpdateSwapMotion(); break;
    case Status::Fall: UpdateFall(); break;
    case Status::Wait: landingTimer > 0 ? UpdateLanding() : UpdateWaitAnimation(); break;
  }
  if (loopPlateFlag) UpdateLoopPlate();
}

void Block::Receive(Message& message) {
  ENGINE_ANSWER(message, SwapFinish, ExchangeScaleEnd, ReleaseTweenEnd, ResetTweenEnd, BlackHoleTweenFirst,
                MoveObjectTweenScaleEnd, BlackHoleTweenRotateEnd, MoveObjectTweenRotateEnd, EndBlackHoleTween);
}

Block* Block::GetBlock(int x, int y) const { return blockManager->GetBlock(x, y); }

// Walks down, as y grows towards the bottom, until GetBlock gives null below the board. Empty,
// Hide and Wall let the walk go on; a Hinder ends it with false. A cell in the last row is at the
// bottom at once.
bool Block::OnBottom() const {
  for (int y = indexY + 1; const Block* below = GetBlock(indexX, y); ++y) {
    if (!below->attribute().throughFlag) return false;
  }
  return true;
}

// Without initLifeFlag the cell keeps its life and bomb count; without spriteChangeFlag it keeps
// its picture, glitter and overlay.
void Block::SetType(BlockType newType, bool spriteChangeFlag, bool initLifeFlag) {
  type = newType;
  ShowType(spriteChangeFlag, initLifeFlag, true);
}

void Block::ShowPassing() {
  const Attribute& rules = attribute();
  // The colour travels on with the contents, and is counted when they are refilled.
  FitColor(rules);
  // A boss needs the full path because its gauge follows the contents. The last false leaves nodes
  // switched on or off as they are.
  if (rules.bossFlag) return ShowType(true, false, false);
  // The glitter's picture lasts in the sparks already flying; the next contents start or stop the glitter itself.
  if (!rules.spriteNames.empty()) PickGlitter(rules, blockColor);
  SetLineSprite();
}

void Block::FitColor(const Attribute& rules) {
  // Colour 4 on a type with a single picture becomes 0. onlyColor comes second, so that a boss's
  // fixed colour has the last word.
  if (blockColor >= std::ssize(rules.spriteNames)) blockColor = 0;
  if (rules.onlyColor != -1) blockColor = rules.onlyColor;
}

void Block::ShowType(bool spriteChangeFlag, bool initLifeFlag, bool showOrHide) {
  const Attribute& rules = attribute();
  FitColor(rules);
  if (initLifeFlag) {
    // Set before the overlay and the life bar below, which show these values.
    timeBombCount = rules.timeBombCount;
    lifePoint = rules.lifePoint;
  }

  if (spriteChangeFlag) {
    ChangeBlockColor(rules, blockColor);
    if (rules.bonusParticleMaterialList.empty()) {
      bonusParticle->Stop();
    } else {
      bonusParticle->Play();
    }
    UpdateOverlay(rules, showOrHide);
    if (showOrHide) background->SetActive(rules.backgroundUse);
  }
  // Comes after the picture, since a boss gauge made in here takes its name from the sprite.
  SetLife(rules, lifePoint, showOrHide);
  SetLineSprite();
}

// Starts from Normal, which stays if no draw hits.
void Block::TypeRandom() {
  SetType(BlockType::Normal);
  for (const auto& [newType, oneIn] : blockManager->autoCreatedTypes) {
    if (random::Range(0, oneIn) == 0) SetType(newType);
  }
}

void Block::ChangeBlockColor(int color) { ChangeBlockColor(attribute(), color); }

// Contents pass through many cells in a frame of refilling, so the rules come from the caller and each name carries
// its picture.
void Block::ChangeBlockColor(const Attribute& rules, int color) {
  blockColor = color;
  Sprite& picture = *sprite;
  picture.node().localScale = rules.spriteScale;
  moveObject->localPosition.z = rules.spriteScale.x > 1 ? -1 : 0;  // a giant overlaps its neighbours
  // A type without pictures turns transparent, but the sprite keeps its old name; picture() checks
  // the rules for that reason.
  if (rules.spriteNames.empty()) {
    picture.color = Color{0, 0, 0, 0};
    return;
  }

  picture.color = White;
  // A colour past the end of the list shows the first picture.
  const SpriteName& name = rules.spriteNames[color < std::ssize(rules.spriteNames) ? color : 0];
  if (colorFlower == 0) {
    picture.spriteName(name);
  } else {
    picture.spriteName(fmt::format(
        "{}_{}", ReplaceAll(name.name(), board::spriteNamesSeedNo, board::spriteNamesColorSeedNo), colorFlower));
  }
  PickGlitter(rules, color);
}

void Block::PickGlitter(const Attribute& rules, int color) {
  // A colour without an entry leaves the glitter's picture as it was.
  if (color < std::ssize(rules.bonusParticleMaterialList)) {
    bonusParticle->spriteNameOf(rules.bonusParticleMaterialList[color]);
  }
}

std::string_view Block::picture() const {
  return attribute().spriteNames.empty() ? std::string_view() : sprite->spriteName();
}

const ParticleMaterial& Block::particleMaterial() const {
  const Attribute& rules = attribute();
  // One material for all colours goes first, then the list by colour, with its first entry for a
  // colour out of range.
  if (!rules.explosionMaterial.empty()) return rules.explosionMaterial;
  // A key or a ghost holds colour 0, but is not red.
  if (rules.particleMaterialList.empty() && !rules.coloured()) return blockManager->slowBlockExplosionMaterial;
  const auto& materials =
      rules.particleMaterialList.empty() ? blockManager->particleMaterials : rules.particleMaterialList;
  return materials[blockColor < std::ssize(materials) ? blockColor : 0];
}

void Block::UpdateParticle() {
  // A burst in progress keeps its picture.
  if (!particle->isPlaying()) particle->spriteNameOf(particleMaterial());
}

void Block::UpdateOverlay(const Attribute& rules, bool showOrHide) {
  // Asks the rules, not the cell's count, so a bomb that has reached 0 still takes this branch and
  // has its digit hidden.
  if (rules.timeBombCount > 0) {
    ShowTimeBombCount(showOrHide);
  } else {
    if (showOrHide) hideSprite->node().SetActive(!rules.onSpriteName.empty());
    if (rules.onSpriteName.empty()) return;
    hideSprite->spriteName(rules.onSpriteName);
  }
  Sprite& overlay = *hideSprite;
  overlay.node().localScale = rules.onSpriteScale;
  overlay.color = White;
}

void Block::ShowTimeBombCount(bool showOrHide) {
  if (showOrHide) hideSprite->node().SetActive(timeBombCount > 0);
  if (timeBombCount > 0) hideSprite->spriteName(board::GetTimeBombSprite(timeBombCount));
}

void Block::SetLife(int point) { SetLife(attribute(), point, true); }

void Block::SetLife(const Attribute& rules, int point, bool showOrHide) {
  lifePoint = point;
  // The bar is only for contents that start with more than one life.
  if (showOrHide) life->SetActive(rules.lifePoint > 1 && !rules.bossFlag);
  if (rules.bossFlag) {
    UpdateBossGauge();
  } else {
    // A ColorEnemy starts with 3, so with 2 left the bar is two thirds wide.
    lifeValue->localScale = {Clamp01(static_cast<float>(lifePoint) / rules.lifePoint), 1, 1};
  }
}

void Block::UpdateBossGauge() {
  const Attribute& rules = attribute();
  // The gauge is kept with the type's rules and not in the cell, so it stays when a boss moves to
  // another cell.
  if (!rules.bossGauge) blockManager->CreateBossGauge(sprite->spriteName(), *this);
  if (!rules.bossGauge) return Debug::Log(fmt::format("{},{},{}", indexX, indexY, NameOf(type)));

  rules.bossGauge->gauge->fillAmount = Clamp01(static_cast<float>(lifePoint) / rules.lifePoint);
  // Last, because the line above still uses the gauge.
  if (lifePoint <= 0) blockManager->RemoveBossGauge(*rules.bossGauge);
}
