// The plate under a block. A plain one breaks after one or two hits; a loop plate flips over at each hit.
#include "board/block_manager.h"
#include "board/sprite_names.h"

using namespace engine;

namespace {

constexpr float LoopAnimeTime = 0.1f;
// UpdateLoopPlate takes frame 0 and the frame halfway through this list as the two resting faces.
constexpr int LoopFrames = board::spriteNamesLoopPlate.size();

}  // namespace

void Block::InitPlate() { plateSprite->node().SetActive(plateLife > 0 || loopPlateFlag || lockDoorFlag); }

// Leaves the totals alone, unlike AddPlateLife.
void Block::SetPlateLife(int point) {
  if (!blockManager->plateChangeFlag || !plateSprite) return;
  plateLife = std::max(point, 0);
  UpdatePlateSprite();
}

// With point -1, a loop plate at life 1 drops to 0, leaves loopPlateTotal and plays the explosion;
// the next hit has its sign turned, so life is 1 again and the total goes back up. A plain plate
// at 0 is clamped and stays there.
void Block::AddPlateLife(int point) {
  if (!blockManager->plateChangeFlag || !plateSprite) return;
  if (plateLife <= 0) {
    plateLife += loopPlateFlag ? -point : point;
    if (loopPlateFlag) ++blockManager->loopPlateTotal;
  } else if (plateLife += point; plateLife <= 0) {
    --(loopPlateFlag ? blockManager->loopPlateTotal : blockManager->plateTotal);
    plateExplosion->spriteNameOf(blockManager->plateExplosionMaterial);
    plateExplosion->Play();
  }
  plateLife = std::max(plateLife, 0);
  UpdatePlateSprite();
}

void Block::UpdatePlateSprite() {
  InitPlate();
  // Without this return, a life of 0 would index the names at -1.
  if (plateLife <= 0) return;
  if (!loopPlateFlag) {
    plateSprite->spriteName(board::plateSpriteNames[std::min<int>(plateLife, board::plateSpriteNames.size()) - 1]);
  } else if (!std::exchange(loopInit, true)) {
    // Done once per block; from then on UpdateLoopPlate owns the frame.
    plateSprite->spriteName(board::spriteNamesLoopPlate[0]);
  }
}

// Steps forward one frame at a time and wraps, so flipping back runs through the second half of
// the list.
void Block::UpdateLoopPlate() {
  const int restFrame = plateLife > 0 ? 0 : LoopFrames / 2;
  if (loopAnimeIndex == restFrame) return;
  loopAnimeTimer += clock::Delta();
  if (loopAnimeTimer < LoopAnimeTime) return;
  loopAnimeTimer = 0;
  loopAnimeIndex = (loopAnimeIndex + 1) % LoopFrames;
  plateSprite->spriteName(board::spriteNamesLoopPlate[loopAnimeIndex]);
}

// A door cell has no plate, so its marker borrows the plate's sprite.
void Block::SetLockDoorSprite(std::string_view spriteName) {
  lockDoorFlag = !spriteName.empty();
  plateSprite->node().SetActive(lockDoorFlag);
  if (lockDoorFlag) plateSprite->spriteName(spriteName);
}
