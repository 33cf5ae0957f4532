// One cell of the board. A cell never leaves its place in the grid: swaps, falls and slides exchange the contents of
// two cells and animate the picture of the one that received them. Plates, locks and conveyors belong to the cell and
// stay behind. A cell takes part in a rule only when both its type's attribute and its own flags allow it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/block_attribute.h"
#include "engine/engine.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"

class BlockManager;
class Clover;

class Block : public engine::Component {
 public:
  using Attribute = BlockAttribute;
  enum class Status { Wait, Swap, Fall };

  static constexpr int RandomReleaseNum = 7;
  static constexpr int RebornLockFull = 3;

  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override { UpdateLock2(); }
  void Receive(engine::Message& message) override;

  // Contents (block.cpp)
  // Defined with the board (block_manager.h), since nearly every rule asks for it.
  inline const Attribute& attribute() const;
  void SetType(BlockType newType, bool spriteChangeFlag = true, bool initLifeFlag = true);
  // For contents that only pass through the cell. The contents that arrive next draw over them in the same frame, so
  // this shows only what outlasts that, as SetType would: the picture of a special's glitter, a boss's gauge and a
  // conveyor's arrows. The overlay, the floor and the life bar are left to the next contents.
  void ShowPassing();
  void TypeRandom();
  void ChangeBlockColor(int color);
  void SetLife(int point);
  void AddLife(int point) { SetLife(lifePoint + point); }
  void ShowTimeBombCount(bool showOrHide = true);
  // The name of the picture that the cell shows; empty for a hole or a wall.
  std::string_view picture() const;
  const ParticleMaterial& particleMaterial() const;
  void UpdateParticle();

  bool resting() const { return statusValue == Status::Wait; }
  bool Matches() const { return attribute().sameCheckFlag && !sameCheckFlagStop; }
  bool Swappable() const { return attribute().swapPossible && swapPossibleCustom; }
  bool Falls() const { return attribute().fallFlag && fallFlagCustom; }
  bool TakesSideHits() const { return attribute().sideReleaseFlag && !sideReleaseFlagStop; }
  // Nothing but open space lies below it.
  bool OnBottom() const;
  // Null outside the board.
  Block* GetBlock(int x, int y) const;
  // This cell and those around it, row by row. Held in place, since a chain of bombs asks for many in one frame.
  struct Cells3x3 {
    std::array<Block*, 9> cells{};
    int size = 0;
    Block* const* begin() const { return cells.data(); }
    Block* const* end() const { return cells.data() + size; }
  };
  Cells3x3 Square() const;

  // Plates (plate.cpp)
  void SetPlateLife(int point);
  void AddPlateLife(int point);
  void SetLockDoorSprite(std::string_view spriteName);

  // Motion (block_motion.cpp)
  Status status() const { return statusValue; }
  // In the header, since a refill changes hundreds in a frame.
  void status(Status value) {
    if (statusValue == Status::Swap && value != Status::Swap) StopSwapMotion();
    if (value == Status::Fall && fallWaitTimer <= 0) fallWaitTimer = FallWaitTime;
    statusValue = value;
  }
  // How far the picture is from the cell.
  engine::Vec3 blockPos() const { return sprite->node().localPosition; }
  void blockPos(engine::Vec3 offset) { sprite->node().localPosition = offset; }
  // Takes back whatever turned or stretched the picture.
  void ResetPose();
  // Drops the picture from that far above where it is now.
  void StartFall(float height);
  // The same for contents that only pass through: the fall is counted and carried on with them, and the picture is
  // posed and faded by the contents that arrive next.
  void CarryFall(float height);
  // Brings the picture home from the partner's cell, or, for a swap that does not stand, sends it there and back.
  // Positions are in the board's own units. The conveyor's bed comes along when `withLine` is set.
  void SwapStart(Block* partner, bool success, engine::Ease easeType = engine::Ease::InOutCubic, bool withLine = false,
                 bool lastFlag = false, engine::Vec3 lastPos = {}, bool nadare = false,
                 const std::vector<engine::Vec3>& path = {});
  void SwapFinish();
  void ExchangeScaleEnd();
  void ResetTweenStart();

  // Releases (block_release.cpp)
  void ReleaseTweenStart(bool specialReleaseFlag = true, bool forcing = false);
  void TypeChangeTweenStart(BlockType newType, bool specialReleaseFlag = true);
  void ClearBlockTweenStart();
  void CheckKeyBottom();

  // Gimmicks (gimmicks/)
  bool CloverColorCheck(int color, bool allBreak);
  bool CloverColorBreak();
  static bool CheckCloverAndBreak(Block& block, const Block* swapBlock, bool allBreak);
  bool lock2Flag() const { return lock2FlagValue; }
  void lock2Flag(bool locked);
  int lock2AngleType() const { return lock2AngleTypeValue; }
  void lock2AngleType(int quarterTurns) { lock2AngleTypeValue = quarterTurns % 4; }
  // Set, the lock lets the block move up and down only; clear, sideways only.
  bool lock2IsXFlag() const { return lock2AngleTypeValue % 2 == 0; }
  void lock2IsXFlag(bool value);
  bool Lock2SwapSuccessCheck(const Block& partner) const;
  static bool Lock2SwapSuccessCheck(const Block& blockA, const Block& blockB);
  int RebornCount() const { return rebornCount; }
  void RebornCount(int value);
  bool lineFlag() const { return lineFlagValue; }
  void lineFlag(bool onConveyor);
  void SetLineSprite();
  void StartBlackHoleTween(engine::Node& hole, BlockType holeType);

  engine::Ref<BlockManager> blockManager;
  int indexX = 0;  // from the left
  int indexY = 0;  // from the top

  // What moves from cell to cell.
  BlockType type = BlockType::Normal;
  int blockColor = 0;
  int lifePoint = 1;
  int timeBombCount = -1;
  bool releaseFlag = false;
  BlockType changeType = BlockType::Normal;  // what the release under way leaves behind; Normal is nothing

  // The judge's marks.
  BlockType changeTypeTemp = BlockType::Normal;  // a change that could not start; Normal is none
  std::optional<BlockType> specialCreateSameXType;
  bool xReleaseFlag = false;       // lies in a row run
  bool bombReleaseFlag = false;    // blasted in this wave, so no special is born here
  bool nineBombFlag = false;       // already turned by a pair of bombs
  bool specialTypeChange = false;  // changed by a pair combo, so it hits nothing beside it
  bool particleFlag = true;

  // The last swap motion, kept after it ends.
  bool swapSuccess = false;
  engine::Ref<Block> swapBlock;
  std::vector<engine::Vec3> nadareMoveList;

  // The cell's own permissions.
  bool catchForgive = true;
  bool swapPossibleCustom = true;
  bool fallFlagCustom = true;
  bool releasePossibleStop = false;
  bool sideReleaseFlagStop = false;
  bool sameCheckFlagStop = false;

  int plateLife = 0;
  bool loopPlateFlag = false;  // a hit turns the plate off, and the next one on again
  bool rebornLockFlag = false;
  bool lineXFlag = false;
  bool lineYFlag = false;
  bool lineDispFlag = false;
  bool blackHoleAnimeFlag = false;
  int colorFlower = 0;  // a coloured seed's colour plus 1
  engine::Ref<Clover> clover;

  // The scene's part. `moveObject` carries `sprite`, which carries `hideSprite` and `life`.
  engine::Ref<engine::Node> moveObject;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Sprite> hideSprite;
  engine::Ref<engine::Node> life;
  engine::Ref<engine::Node> lifeValue;
  engine::Ref<engine::Node> background;  // holds a sprite named "Background"
  engine::Refs<engine::Node> rims;       // the board's outline above, below, left and right
  engine::Ref<engine::Sprite> plateSprite;
  engine::Ref<engine::Sprite> lock2Sprite;
  engine::Ref<engine::Sprite> rebornLockSprite;
  engine::Ref<engine::Sprite> lineSprite;
  engine::Ref<engine::Sprite> lineXSprite;
  engine::Ref<engine::Sprite> lineYSprite;
  engine::Ref<engine::Particles> particle;
  engine::Ref<engine::Particles> bonusParticle;
  engine::Ref<engine::Particles> bigParticle;
  engine::Ref<engine::Particles> plateExplosion;

 private:
  // With `showOrHide` unset, the overlay, the floor and the life bar keep their activity.
  void ShowType(bool spriteChangeFlag, bool initLifeFlag, bool showOrHide);
  // Keeps the colour within those that the type has.
  void FitColor(const Attribute& rules);
  void ChangeBlockColor(const Attribute& rules, int color);
  // The glitter's picture, if the type has one for the colour.
  void PickGlitter(const Attribute& rules, int color);
  void SetLife(const Attribute& rules, int point, bool showOrHide);
  void UpdateOverlay(const Attribute& rules, bool showOrHide);
  void UpdateBossGauge();

  void InitPlate();
  void UpdatePlateSprite();
  void UpdateLoopPlate();

  static constexpr float FallWaitTime = 0.1f;  // lets a release be seen before the hole fills

  void StopSwapMotion();
  void UpdateSwapMotion();
  void UpdateFall();
  void Land();
  void FadeAboveBoard();
  void UpdateLanding();
  void UpdateWaitAnimation();
  void ResetTweenEnd();

  void JoinWave();
  void BreakPlateAndLock();
  void ReleaseTweenEnd();

  // Specials and their pairs (specials.cpp, pair_combos.cpp)
  void SpecialRelease();
  static bool CheckStone(const Block& block);
  bool Blast(Block& target);
  void BlastLine(int dx, int dy);
  void BlastPartnerColor();
  void BlastSquare();
  void BlastAtRandom();
  void RunPairChecks();
  void RunPairCombos(Block& partner);
  void ChangeByCombo(BlockType newType);
  void SpreadLines(Block& partner);
  void SpreadBombs(Block& partner);
  void SpreadCrosses(Block& partner);
  void NineBomb(Block& center);
  void ReleaseAll();

  void ShowArrow(engine::Sprite& arrow, bool shown);
  void InitLock2();
  void UpdateLock2();
  void InitRebornCount();

  void InitBlackHole();
  void BlackHoleTweenFirst();
  void MoveObjectTweenScaleEnd();
  void BlackHoleTweenRotateEnd();
  void MoveObjectTweenRotateEnd();
  void EndBlackHoleTween();
  void ChangeOtherColorType();

  Status statusValue = Status::Wait;
  float swapTimer = 0;
  bool awaitsPartner = false;  // at rest, with its pair checks put off until the partner is too
  float posMoveY = 0;
  float fallWaitTimer = 0;
  float landingTimer = 0;
  int waitAnimationType = -1;
  float waitAnimationTimer = 0;

  bool lockDoorFlag = false;  // the plate's sprite shows a door
  bool loopInit = false;
  float loopAnimeTimer = 0;
  int loopAnimeIndex = 0;

  bool lock2FlagValue = false;
  int lock2AngleTypeValue = 0;
  int rebornCount = 0;
  bool lineFlagValue = false;

  engine::Ref<engine::Node> blackHoleObject;
  BlockType blackHoleChangeType = BlockType::Normal;
  engine::Vec3 defaultScaleMoveObject{1, 1, 1};
};
