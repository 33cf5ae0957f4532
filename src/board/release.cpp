// A wave is every release started since the last one ended. It ends in the first frame without a swap motion:
// obstacles beside it are hit, the missions are counted, and the holes are filled.
#include <fmt/format.h>

#include "board/block_manager.h"
#include "board/common.h"
#include "board/effects/board_effects.h"
#include "foundation/debug.h"

using namespace engine;
using namespace board;

namespace {

constexpr float WaveWatchdogTime = 3;

// Only a row's special earns its run's bonus; a column's is chosen without leaving a mark on the cell.
int RunScore(const Block::Attribute& special) {
  const auto counts = [](int length) { return length > 0 && length != Block::Attribute::Never; };
  switch (counts(special.specialCreateSameX) ? special.specialCreateSameX : special.specialCreateSameY) {
    case 4: return 60;
    case 5: return 120;
    case 6: return 200;
    default: return 20;
  }
}

void PlayExplosion(Block& block) {
  const Block::Attribute& rules = block.attribute();
  if (!rules.explosionMaterial.empty() && rules.explosionParticlePlay) {
    block.plateExplosion->spriteNameOf(rules.explosionMaterial);
    block.plateExplosion->Play();
  }
  if (block.blockColor < std::ssize(rules.bigParticleMaterialList)) {
    block.bigParticle->spriteNameOf(rules.bigParticleMaterialList[block.blockColor]);
    block.bigParticle->Play();
  }
}

}  // namespace

void BlockManager::InitBlockRelease() {
  releaseFlag = false;
  releaseFinish = releaseTotal = releaseScore = 0;
  colorReleaseCounts.resize(spriteNames.size());
}

void BlockManager::AddReleaseScore(const Block& block) {
  const Block::Attribute& rules = block.attribute();
  if (rules.sameColorReleaseFlag) {
    releaseScore += 600;
  } else if (rules.lineXReleaseFlag || rules.lineYReleaseFlag) {
    releaseScore += 300;
  } else if (rules.nineReleaseFlag) {
    releaseScore += 150;
  } else {
    releaseScore += block.specialCreateSameXType ? RunScore(attribute(*block.specialCreateSameXType)) : 20;
  }
}

void BlockManager::UpdateBlockRelease() {
  if (swapTotal != 0 || releaseTotal == 0) return;
  if (releaseFinish >= releaseTotal) {
    releaseWaitTime = 0;
    ++comboCount;
    return ReleaseFinish();
  }

  releaseWaitTime += clock::Delta();
  if (releaseWaitTime <= WaveWatchdogTime) return;
  Debug::Log(fmt::format("releaseWaitTime > {}", WaveWatchdogTime));
  Debug::Log(fmt::format("releaseFinish = {}", releaseFinish));
  Debug::Log(fmt::format("releaseTotal = {}", releaseTotal));
  ++watchdogCount;
  releaseFinish = releaseTotal;
}

void BlockManager::ReleaseFinish() {
  const Cells setAside = DealSideDamage();
  for (Block* cell : columns()) {
    if (cell->releaseFlag) CountReleased(*cell);
    if (cell->attribute().emptyFlag) cell->releaseFlag = true;
    cell->bombReleaseFlag = cell->nineBombFlag = false;
  }
  for (int x = 0; x < blockTotalX; ++x) {
    for (int y = blockTotalY - 1; y >= 0; --y) {
      while (blocks[y][x]->releaseFlag) BlockReleaseAndCreate(x, y, true);
    }
  }

  // What a hook releases, such as the cells of a score door, stays in the counters as the next wave.
  const int waveScore = releaseScore, waveTotal = releaseTotal;
  for (const Action& hook : std::vector(blockReleaseFuncs)) hook();
  PlayClash(comboCount);
  releaseScore -= waveScore;
  releaseTotal -= waveTotal;
  releaseFinish = releaseTotal;
  releaseFlag = releaseTotal > 0;
  judgeFlag = true;
  for (Block* cell : setAside) cell->ReleaseTweenStart();
}

// Returns the hit cells that turn specials into obstacles, which must wait until this wave's specials are born.
BlockManager::Cells BlockManager::DealSideDamage() {
  Cells setAside;
  for (Block* cell : columns()) {
    if (cell->releaseFlag || !cell->TakesSideHits()) continue;
    const bool hit = std::ranges::any_of(Sides, [&](Step step) {
      const Block* side = GetBlock(cell->indexX + step.dx, cell->indexY + step.dy);
      return side && CheckSideRelease(*side, *cell);
    });
    if (!hit) continue;

    const Block::Attribute& rules = cell->attribute();
    if (!rules.specialBlockToHinderList.empty()) {
      setAside.push_back(cell);
      continue;
    }
    cell->AddLife(-1);
    if (cell->lifePoint > 0) {
      damageEffect->Create(*cell);
    } else if (cell->clover) {
      cell->CloverColorBreak();
    } else if (rules.sideSpecialReleaseFlag) {
      cell->ReleaseTweenStart();
    } else {
      cell->releaseFlag = true;
      ReleaseEffect::Create(*cell);
    }
  }
  return setAside;
}

bool BlockManager::CheckSideRelease(const Block& sideBlock, Block& myBlock) {
  if (myBlock.colorFlower > 0 && myBlock.colorFlower != sideBlock.blockColor + 1) return false;
  if (!sideBlock.releaseFlag || sideBlock.TakesSideHits() || sideBlock.specialTypeChange) return false;
  if (sideBlock.type == Type::Lock) return false;
  return !myBlock.clover || myBlock.CloverColorCheck(sideBlock.blockColor, false);
}

void BlockManager::CountReleased(Block& block) {
  if (std::exchange(block.particleFlag, true)) PlayExplosion(block);
  block.specialTypeChange = false;

  if (block.attribute().enemyFlag) {
    enemyTotal = std::max(enemyTotal - 1, 0);  // one that came out of a box was never counted
    EnemyExplosion::Create(block);
  }
  if (block.attribute().eatFlag) {
    eatBlockBreakFlag = true;
    Play(Sound::MouseBorn);
  }
  switch (block.type) {
    case Type::Sprout: ++flowerCurrent; break;
    case Type::Flower: --flowerCurrent; break;
    case Type::Ribbon1: --ribbonTotal; break;
    case Type::Ribbon2:
      // One that becomes a special loses both ribbons at once.
      if (block.changeType != Type::Normal) --ribbonTotal;
      break;
    case Type::Hinder:
    case Type::Hinder2: Play(Sound::HinderCrush); break;
    case Type::Lock: Play(Sound::LockCrush); break;
    default: break;
  }
}
