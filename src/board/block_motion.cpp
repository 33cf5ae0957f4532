// How a cell's picture moves: swaps, falls, landings and fidgeting at rest.
#include "board/block_manager.h"
#include "board/common.h"

using namespace engine;
using namespace board;

namespace {

// A bounce goes out and back, so it takes two swap times.
constexpr float BounceTime = 2 * BlockManager::swapTime;
constexpr float LandingTime = 0.22f;
constexpr float LandingSquash = 0.2f;

constexpr float waitRotateZ = 15;
constexpr float waitScale1 = 0.055f;
constexpr float waitScale2 = 0.277f;
constexpr float waitScale3 = 0.018f;

}  // namespace

void Block::StopSwapMotion() { tween::Stop(sprite); }

void Block::ResetPose() {
  Node& picture = sprite->node();
  picture.localAngles = Vec3(0);
  picture.localScale = attribute().spriteScale;
  // Without this a landing still in progress would go on scaling the picture from where it had got
  // to.
  landingTimer = 0;
}

// Swaps

void Block::SwapStart(Block* partner, bool success, Ease easeType, bool withLine, bool lastFlag, Vec3 lastPos,
                      bool nadare, const std::vector<Vec3>& path) {
  swapSuccess = success;
  swapBlock = partner;
  awaitsPartner = false;
  // SwapFinish takes one off swapTotal, so a successful swap begun on a cell that is still
  // swapping is not counted a second time.
  if (!success || statusValue != Status::Swap) ++blockManager->swapTotal;
  statusValue = Status::Swap;
  ResetPose();
  if (!success) return blockPos(Vec3(0));

  // Turns a place among the cells into an offset within this cell, whose own scale has to be
  // divided out. With the cell at x 100 and scale 2, a place at x 300 becomes an offset of 100.
  const auto offsetOf = [this](Vec3 place) {
    return Vec3(Vec2(place - node().localPosition) / Vec2(node().localScale), 0);
  };
  // The cell itself stays put. Its picture is set down where it comes from, the partner's cell or
  // lastPos, and then travels home to offset zero.
  const Vec3 start = offsetOf(lastFlag ? lastPos : partner->node().localPosition);
  blockPos(start);
  const Call finish(this, "SwapFinish");
  if (nadare && path.size() > 1) {
    std::vector<Vec3> offsets;
    for (const Vec3& place : path) offsets.push_back(offsetOf(place));
    // Time grows with the number of places, so a path of three takes three swap times.
    const float time = BlockManager::swapTime * path.size();
    return tween::MoveAlong(sprite, std::move(offsets), {.time = time, .ease = easeType, .onComplete = finish});
  }

  tween::MoveTo(sprite, tween::XY(0, 0), {.time = BlockManager::swapTime, .ease = easeType, .onComplete = finish});
  if (withLine) {
    lineSprite->node().localPosition = start;
    tween::MoveTo(lineSprite, tween::XY(0, 0), {.time = BlockManager::swapTime, .ease = easeType});
  }
}

// A swap that stands is moved by its tween; only a bounce is moved from here.
void Block::UpdateSwapMotion() {
  if (blackHoleAnimeFlag || swapSuccess) return;
  swapTimer += clock::SmoothDelta();
  if (swapTimer >= BounceTime) return SwapFinish();
  const Vec2 reach = swapBlock->node().localPosition - node().localPosition;
  // Half a sine wave: nothing at the start, the partner's full distance after one swapTime, and
  // nothing again at BounceTime, where SwapFinish sets the offset to exactly zero.
  blockPos(Vec3(reach * std::sin(swapTimer * Pi / BounceTime), 0));
}

// Both kinds of swap end here: a standing one through its tween's completion call, a bounce
// through UpdateSwapMotion. The cell is put to rest and taken off swapTotal before the pair checks
// run.
void Block::SwapFinish() {
  status(Status::Wait);
  swapTimer = 0;
  blockPos(Vec3(0));
  blockManager->judgeFlag = true;
  --blockManager->swapTotal;
  ResetPose();
  ExchangeScaleEnd();
  if (lineFlagValue) {
    tween::Stop(lineSprite);
    lineSprite->node().localPosition = Vec3(0);
    lineSprite->depth = blockManager->blockBase->lineSprite->depth;
  }

  // A moving cell refuses releases, so the two cells of a swap run their checks only when both are at rest.
  Block* partner = swapBlock;
  // The first cell to finish finds its partner still swapping, sets awaitsPartner and leaves. The
  // second finds the first at rest, clears that flag, runs the first cell's checks and then its
  // own. A partner in the black hole animation is not waited for.
  if (partner && partner->swapBlock == this) {
    awaitsPartner = partner->statusValue == Status::Swap && !partner->blackHoleAnimeFlag;
    if (awaitsPartner) return;
    if (std::exchange(partner->awaitsPartner, false)) partner->RunPairChecks();
  }
  RunPairChecks();
}

void Block::ExchangeScaleEnd() {
  const Block& base = *blockManager->blockBase;
  sprite->depth = base.sprite->depth;
  hideSprite->depth = base.hideSprite->depth;
}

// Falls

void Block::StartFall(float height) {
  CarryFall(height);
  ResetPose();
  FadeAboveBoard();
}

void Block::CarryFall(float height) {
  // Only a cell at rest is counted, so one that is carried further while falling still counts
  // once, matching the single decrement when it lands. The new height is added to what it has left
  // to fall.
  if (resting()) ++blockManager->fallTotal;
  status(Status::Fall);
  blockPos(blockPos() + Vec3(0, height, 0));
}

void Block::UpdateFall() {
  // An empty cell has nothing to show falling, so it ends at once, without the sound, squash or
  // judge of a landing.
  if (type == BlockType::Empty) {
    posMoveY = 0;
    blockPos(Vec3(0));
    status(Status::Wait);
    --blockManager->fallTotal;
    return;
  }
  fallWaitTimer -= clock::Delta();
  if (fallWaitTimer > 0) return;

  posMoveY += BlockManager::gravity * clock::SmoothDelta();
  // Clamping gives exactly zero at the floor, which is what the equality test for landing below
  // relies on.
  const float height = std::max(blockPos().y + posMoveY * clock::SmoothDelta(), 0.0f);
  blockPos({0, height, 0});
  // Must come before Land, because it clears the landingTimer that Land sets.
  ResetPose();
  FadeAboveBoard();
  if (height == 0) Land();
}

// New blocks queue up above the board unseen, and fade in as they cross its edge.
void Block::FadeAboveBoard() {
  if (attribute().spriteNames.empty()) return;
  // The offset in rows, less the rows between this cell and the top of its column. For a cell two
  // rows below the top, an offset of 2.5 rows is half a row above the edge and gives alpha 0.25;
  // from two thirds of a row up the picture is invisible.
  const float rowsAbove = blockPos().y / blockManager->blockOffsetY - (indexY - blockManager->TopRow(indexX));
  sprite->color.a = hideSprite->color.a = Clamp01(1 - 1.5f * rowsAbove);
}

void Block::Land() {
  posMoveY = 0;
  landingTimer = LandingTime;
  --blockManager->fallTotal;
  blockManager->judgeFlag = true;
  // The cell has to be at rest before ClearBlockTweenStart, which refuses one that is not.
  status(Status::Wait);
  PlayUnlessPlaying(Sound::FallFinish);
  if (attribute().clearBlockFlag) ClearBlockTweenStart();
  CheckKeyBottom();
}

// Squashes, springs a little tall and settles.
void Block::UpdateLanding() {
  landingTimer = std::max(landingTimer - clock::Delta(), 0.0f);
  const float left = landingTimer / LandingTime;
  // The sine makes one full turn while `left` shrinks it. A quarter of the way in, squash is 0.15,
  // so the picture is 1.15 wide and 0.85 tall; at three quarters it is -0.05, slightly narrow and
  // tall. At the end it is zero, which leaves the plain scale.
  const float squash = LandingSquash * left * std::sin((1 - left) * 2 * Pi);
  sprite->node().localScale = attribute().spriteScale * Vec3(1 + squash, 1 - squash, 1);
}

// At rest

void Block::UpdateWaitAnimation() {
  waitAnimationTimer -= clock::Delta();
  if (waitAnimationTimer < 0) {
    // Type 0 is a pause. Pauses of 1 to 160 seconds alternate with one-second fidgets, and a
    // fidget drawn as type 0 is just one more second of rest.
    const bool rested = waitAnimationType == 0;
    if (waitAnimationType > 0) ResetPose();
    waitAnimationTimer = rested ? 1 : random::Decoration().Range(1.0f, 160.0f);
    waitAnimationType = rested ? random::Decoration().Range(0, 4) : 0;
  }
  if (waitAnimationType == 0) return;

  Node& picture = sprite->node();
  const float t = waitAnimationTimer;
  const Vec3 scale = attribute().spriteScale;
  if (waitAnimationType == 1) {
    picture.localAngles.z = std::sin(2 * Pi * t) * waitRotateZ;
  } else if (waitAnimationType == 2) {
    picture.localScale = scale + waitScale1 * Vec3(std::sin(4 * Pi * t), std::cos(4 * Pi * t), 0);
  } else {
    // The timer runs from 1 down to 0, so the stretch swells from nothing to 0.277 at half time
    // and back. Height gains what width loses, while the fast sine makes the width tremble.
    const float stretch = waitScale2 * std::sin(Pi * t);
    picture.localScale = scale + Vec3(waitScale3 * std::sin(300 * t) - stretch, stretch, 0);
  }
}

// Whirls the picture away. When the last such cell is done, the board is coloured anew.
void Block::ResetTweenStart() {
  tween::ScaleTo(sprite, Vec3(0.01f), {.time = 2, .ease = Ease::InOutCubic, .onComplete = Call(this, "ResetTweenEnd")});
  // Shorter than the scaling, so the turn is over before ResetTweenEnd straightens the picture.
  tween::RotateTo(sprite, tween::Z(random::Decoration().Range(-180, 180)), {.time = 1.8f});
}

void Block::ResetTweenEnd() {
  releaseFlag = false;
  ResetPose();
  UpdateParticle();
  particle->Play();
  if (--blockManager->resetBlockCount != 0) return;
  blockManager->CreateBlocks();
  // This has to follow CreateBlocks, which zeroes fallTotal and puts each cell to rest. The fall
  // of no height then lands and asks for a judge of the new board.
  StartFall(0);
}
