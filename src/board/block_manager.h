// The puzzle board. It builds its cells from a stage's layout and runs the play on them:
//
//   swap -> judge -> a wave of releases -> fall and refill -> judge ... -> the turn's end
//
// Counters tell the phase (swapTotal, judgeFlag, releaseTotal, fallTotal, comboCount), since a player may swap in one
// corner while blocks still fall in another. The stage listens on the hook lists and reads the mission counters.
// Every draw that decides the play comes from engine::random, so a seed and the same swaps repeat it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/block.h"
#include "board/board_plan.h"
#include "board/gimmicks/lock_door.h"

class BlackHole;
class BreathMoveColor;
class DamageEffect;
class LineReleaseEffect;
class MessageWindow;
class NineReleaseEffect;
class RainbowBlockEffect;
class ReleaseEffect;
class StageModeManager;
class TimeBombBlockEffect;
class TypeChangeEffect;
namespace engine {
class Camera;
}

class BlockManager : public engine::Component {
 public:
  using Type = BlockType;
  using Pair = std::pair<Block*, Block*>;

  static constexpr int EventBlockTotal = 9;
  static constexpr float swapTime = 0.175f;
  static constexpr float gravity = -3000;
  static constexpr float bossGaugeSpanX = 90;

  // Written before the stage opens: an endless event's size, and the pre-game items that the next board spends.
  static inline int EventStageWidth = 9;
  static inline int EventStageHeight = 9;
  static inline std::vector<Type> startCreateBlocks;

  void OnStart() override { Init(); }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  // For the stage (block_manager.cpp)
  // The first call builds the board; a later one colours it anew. Either resets the turn.
  void Init();
  // Nothing is being released, falls or swaps.
  bool CheckFree(bool typeChangeCheck) const;
  // Free, and with no judge or turn's end still to come: only the player can change the board now.
  bool Settled() const { return CheckFree(false) && !judgeFlag && comboCount == 0; }
  // Freezes flowers and plates for the result, or thaws them for a continue.
  void ResultAction(bool resultFlag);
  void SetMoves5Left();
  void FinishMoves5Left();
  void SetChangeFlagTrue() { changeFlag = eatBlockBreakFlag = true; }
  void AddTimeBlockBonus();
  // Turns a random plain block into a random special; false when there is none.
  bool SetSpecialBlock();
  // New lists, row by row.
  engine::Refs<Block> GetNotExplosionSpecialBlock() const;
  engine::Refs<Block> GetColorBlock() const;
  engine::Refs<Block> GetFlowerBlock() const;
  engine::Refs<Block> GetNormalBlock() const;
  // Up to `num` at random, no two in one column (xCheck) or one row (yCheck).
  engine::Refs<Block> GetNormalBlock(int num, bool xCheck, bool yCheck) const;

  // Null outside the board.
  Block* GetBlock(int x, int y) const;
  // Every cell, row by row and column by column.
  const engine::Refs<Block>& cells() const { return cellsByRow; }
  const engine::Refs<Block>& columns() const { return cellsByColumn; }
  Block::Attribute& attribute(Type type) { return blockAttributeList[static_cast<std::size_t>(type)]; }
  // Where a cell lies in the board's own units, and where a touch meets it.
  engine::Vec2 CellPosition(int x, int y) const;
  engine::Vec2 ScreenPosition(const Block& block) const;
  // The first row of the column that is no wall.
  int TopRow(int x) const { return topRows[x]; }

  // Creation (creation.cpp, layout.cpp) and the promise of a move (reach.cpp)
  void CreateBlocks();
  bool SetReach();
  bool SameCheckAll();
  void Reset();

  // Swaps (swap.cpp) and the hint (hint.cpp)
  // Plays a move as a drag from one cell to its neighbour would.
  void PlaySwap(Block& from, Block& to);
  bool SwapSuccess(Block& blockA, Block& blockB);
  // Every swap that would stand: the lower or right cell first.
  std::vector<Pair> PossibleSwaps();
  // Exchanges the contents. Without `spriteChangeFlag` pictures and motions stay, which serves to try a swap out.
  void BlockSwap(Block* blockA, Block* blockB, bool spriteChangeFlag = true);
  bool SameCheck(const Block& center) const;
  // The blocks that a swap of the two would line up, each moved one among them: what a lesson shows it making.
  std::vector<const Block*> LinedUpBy(const Block& a, const Block& b) const;
  void InitHint();
  void UpdateHint();

  // For the cells
  void AddReleaseScore(const Block& block);
  // With `wholeWave`, every released cell is refilled in this one pass (release.cpp).
  void BlockReleaseAndCreate(int idxX, int idxY, bool wholeWave = false);
  void BreakDoor(const Block* keyBlock, int score, LockDoor::LockType lockType);
  static bool CheckNotLineMoveType(const Block& block);
  void CreateBossGauge(std::string_view faceSpriteName, const Block& block);
  void RemoveBossGauge(BossGauge& gauge);
  // Slow motion is switched off: the slow block only clears itself.
  void SlowStart(float /*timeScale*/, float /*time*/, bool /*showSlowGauge*/ = true) {}

  // The grid
  std::vector<engine::Refs<Block>> blocks;  // [row][column]
  std::vector<Block::Attribute> blockAttributeList;
  // The types that a new block may become, in the table's order, and one block in how many does: a refill draws for
  // these alone.
  std::vector<std::pair<Type, int>> autoCreatedTypes;
  int blockTotalX = 9;
  int blockTotalY = 11;
  int blockColorTotal = 5;
  bool firstCreate = true;
  std::optional<BoardPlan> plan;  // left unset, the first creation takes the current stage's
  int tutorialIndex = -1;
  std::vector<int> tutorialNextColor;

  // Settings
  float blockOffsetX = 10;
  float blockOffsetY = 10;
  float blockCreateHeight = 180;
  int blockReleaseCount = 3;
  float judgeSpan = 1;
  float hintTime = 3;
  float addTimeBlockBonus = 20;
  int addTimeBlockProbability = 0;

  // The turn
  bool stopFlag = false;     // halts the board's own step; cells still land
  bool swapEndFlag = false;  // no more swaps by the player
  bool stalemateFlag = false;
  bool plateChangeFlag = true;
  bool judgeFlag = false;
  bool releaseFlag = false;
  bool changeFlag = false;         // a pair combo is changing types, and the judge waits for it
  bool eatBlockBreakFlag = false;  // the eaters sit out the coming turn's end
  int swapTotal = 0;
  int fallTotal = 0;
  int releaseTotal = 0;
  int releaseFinish = 0;
  int releaseScore = 0;  // of this wave, before the combo factor
  int comboCount = 0;    // waves so far in this turn
  int keyCreateNum = 0;
  int blackHoleAnimeNum = 0;
  int resetBlockCount = 0;
  int watchdogCount = 0;  // how often a stuck board was forced on; 0 in a sound play
  engine::Ref<Block> catchBlock, swapBlock;
  engine::Ref<Block> catchBlockPrev, swapBlockPrev;  // the last move, where specials are born
  engine::Ref<Block> hintBlockA, hintBlockB;

  // Slow motion, which SlowStart would set going
  float slowTime = 0;
  float slowTimer = 0;  // what is left of slowTime
  bool showSlowGauge = false;

  // Mission counters
  int plateTotal = 0;
  int clearBlockATotal = 0, clearBlockBTotal = 0, clearBlockCTotal = 0;  // cats still to bring down
  int clearBlockAExist = 0, clearBlockBExist = 0, clearBlockCExist = 0;  // cats on the board
  int clearBlockExist = 0;
  int clearBlockExistMax = 0;
  int enemyTotal = 0;
  int flowerCurrent = 0, flowerNeed = 0;
  int ribbonTotal = 0;
  bool loopPlateExist = false;
  int loopPlateTotal = 0;
  int cloverCurrent = 0, cloverNeed = 0;
  bool bossFlag = false;
  std::vector<int> colorReleaseCounts;  // by colour
  // The counters of cat kind 0, 1 or 2.
  int& ClearBlockTotal(int kind);
  int& ClearBlockExist(int kind);

  // Hooks
  std::vector<CallMethod> swapSuccessCallMethodList;        // a player's swap stands
  std::vector<CallMethod> judgeTimingCallMethodList;        // after each judge, and last at the turn's end
  std::vector<CallMethod> comboFinishCallMethodList;        // the turn's end
  std::vector<CallMethod> restTouchTimeBombCallMethodList;  // a count-down ran out; sent with "1"
  std::vector<engine::Action> blockReleaseFuncs;            // a wave's end, with releaseScore and comboCount still set

  // From the stage's scene; a board also plays without them.
  engine::Ref<StageModeManager> stageModeManager;
  engine::Ref<engine::Node> missionWindowWindow;  // no swaps while it shows
  engine::Ref<engine::Node> restTouch;            // the moves counter, where a time bomb's toll shows

  // From the board's own part of the scene
  engine::Ref<engine::Camera> eyeCamera;
  engine::Ref<engine::Node> blockScale;
  engine::Ref<Block> blockBase;
  engine::Ref<engine::Sprite> hintMark;
  engine::Ref<engine::Node> Moves5Left;
  engine::Ref<MessageWindow> stalemateTextWindow;
  engine::Ref<LockDoor> lockDoorBase;
  engine::Ref<BlackHole> blackHoleSpriteBase;
  engine::Ref<Clover> _cloverBase;
  engine::Ref<BossGauge> bossGaugeOriginal;
  engine::Ref<engine::Node> slowUI, slowGauge;
  engine::Ref<engine::Sprite> slowTimeLogo;
  engine::Ref<engine::Particles> slowParticle;
  engine::Ref<ReleaseEffect> releaseEffect;
  engine::Ref<TypeChangeEffect> typeChangeEffect;
  engine::Ref<LineReleaseEffect> lineXReleaseEffect, lineYReleaseEffect;
  engine::Ref<NineReleaseEffect> nineReleaseEffect;
  engine::Ref<RainbowBlockEffect> rainbowBlockEffect;
  engine::Ref<DamageEffect> damageEffect;
  engine::Ref<TimeBombBlockEffect> timeBombBlockEffect;

  std::vector<std::string> spriteNames{"block_1_1", "block_2_1", "block_3_1", "block_4_1", "block_5_1"};
  std::vector<ParticleMaterial> particleMaterials;  // one a colour, then the eaters'
  ParticleMaterial sameColorReleaseParticeMaterial, slowBlockExplosionMaterial, plateExplosionMaterial,
      hinderExplosionMaterial, hinder2ExplosionMaterial, lockExplosionMaterial, boxExplosionMaterial,
      autoMoveBlockExplosionMaterial, autoColorChangeBlockExplosionMaterial, autoLongSwapBlockExplosionMaterial,
      randomReleaseBlockExplosionMaterial, flowerParticeMaterial, stoneExplosionMaterial;

  // Gimmicks in play
  engine::Refs<LockDoor> lockDoorList;  // those still locked
  engine::Refs<BlackHole> blackHoleList;
  engine::Refs<BossGauge> bossGauges;
  engine::Ref<BreathMoveColor> lineMoveColor;  // the arrow that all others pulse with

 private:
  // A conveyor. A line runs along its cell's row (moveX) or column, to the left or up when `move` is positive. A square
  // turns at the distance `move` around its cell, clockwise when moveX is set.
  struct LineBlock {
    engine::Ref<Block> block;
    bool moveX;
    int move;
  };
  using Cells = std::vector<Block*>;

  // block_manager.cpp
  void InitStop() { stopFlag = swapEndFlag = false; }
  void InitSwap() { catchBlock = swapBlock = nullptr; }
  void InitJudge();
  void InitCombo() { comboCount = 0; }

  // attribute_table.cpp
  void CreateAttributes();

  // stage_link.cpp: what the board asks of the stage and the player's record
  void LoadStagePlan();
  void GrantExtraMoves();
  static void SpendItem(Type item);
  void AnnounceColorFlower();
  bool StageFinished() const;
  void DeclareStalemate();

  // creation.cpp, layout.cpp
  void BeginFirstCreate();
  Block& CreateCell(int x, int y);
  void ColorCell(Block& block);
  void PaintCell(Block& block, int color);
  int CountSameBefore(const Block& block, int dx, int dy) const;
  void NoteReachAcrossGap(const Block& block, int dx, int dy, int same);
  void NoteReachAtEnds(const Block& block, int dx, int dy, int same);
  void PlaceStartItems();
  void FinishFirstCreate();
  void ApplyLayoutCode(Block& block, char32_t code);
  void CountLayoutCell(const Block& block);

  // reach.cpp
  Block* CheckswapPossible(int x, int y) const;
  Block* CheckSameCheckBlock(int x, int y) const;
  void CheckSameCheckAndSwapPossibleBlockAdd(int color, int x, int y);
  bool SetReachAbsolute();
  bool SetReachImmediate(int x, int y);
  bool CheckSlantingAndSide(Block& mainBlock, Block* first, Block* second, const Block* swapA, const Block* swapB,
                            bool exception);
  bool CheckNotExplosionColorAll(const Block& centerBlock, const Block& mainBlock, const Block* exceptionBlock);
  bool CheckNotExplosionColor(Block& blockBuff, const Block& mainBlock);

  // swap.cpp, hint.cpp
  void UpdateSwap();
  Block& NearestBlock(engine::Vec2 touch) const;
  void Catch();
  void SwapJudge();
  void EndCatch();
  void Pulse(Block& block) const;
  // Contents, and with `withMotions` the status, the picture's offset and the cell's scale, drawing nothing.
  static void ExchangeContents(Block& a, Block& b, bool withMotions);
  void SearchHint();
  void ShowHint();

  // judge.cpp
  void UpdateJudge();
  void WatchBlockedJudge();
  void Judge();
  void FindRuns(bool rows);
  bool MayBearSpecial(const Block& block, bool lastOfRun) const;
  void BlockReleaseStartX(int x, int y, int same);
  void BlockReleaseStartY(int x, int y, int same);

  // release.cpp, refill.cpp
  void InitBlockRelease();
  void UpdateBlockRelease();
  void ReleaseFinish();
  Cells DealSideDamage();
  static bool CheckSideRelease(const Block& sideBlock, Block& myBlock);
  void CountReleased(Block& block);
  void FallScan();
  void LowerInto(Block& hole, Block& above, float height, bool wholeWave);
  void DropNewBlock(Block& block);
  int NextColor(int x);
  bool MakeClearBlock(Block& block);
  bool Nadare(int x, int y, Block& changeBlock);

  // turn_end.cpp
  void UpdateCombo();
  void MoveByItself(Block& block);
  Block* RandomNeighbor(const Block& block) const;
  bool CountDown(Block& block);
  bool EatBlockCheck(Cells eatBlockList, bool eatCreateFrag);
  void CheckEatBlockBreakFlag();

  // gimmicks/
  void SetLockDoor(Block& startBlock, int x, int y, int needScore, LockDoor::LockType lockType,
                   LockDoor::FieldType fieldType);
  void SetLockDoorFinish();
  void CreateLockDoorField(LockDoor& lockDoor);
  void ChangeLockDoorFlag(LockDoor& lockDoor, bool lockFlag);
  void ChangeLockDoorBlock(LockDoor& lockDoor, bool lockFlag);
  void AddLineBlock(Block& block, bool moveX, int move);
  void AddSquareBlock(Block& block, bool moveX, int move);
  static bool CheckSquareAndLine(const LineBlock& square, const LineBlock& line);
  void SetLineSprite();
  void SetSquareSprite(const LineBlock& square);
  void SetLineSpriteAlong(const LineBlock& line);
  void SetLineArrow(Block& block, int dx, int dy);
  Cells LineCells(const LineBlock& line) const;
  Cells SquareCells(const LineBlock& square) const;
  void LineMove();
  void MoveStart(Cells blockList);
  void LineSwap(Block& blockA, Block& blockB, bool lastFlag, engine::Vec3 firstPos);
  void SetBlackHole(int num, Type changeType, std::string_view spriteName);
  void UpdateBlackHole();
  void BlackHoleMove();
  void SetClover(Block& block, int cloverNum);
  void InitSlow();
  void UpdateSlow();
  void InitBossGauge();

  engine::Refs<Block> cellsByRow, cellsByColumn;
  std::vector<int> topRows;
  // Painting one of these cells in its colour would make a move.
  Cells reachBlockList;
  std::vector<int> reachColorList;

  engine::Vec2 catchPos;
  bool dragging = false;  // the touch that is down began on the caught cell
  float catchCurve = 0;
  bool cantSameCheckFlag = true;  // the moves must be searched again
  float hintTimer = 0;
  float judgeTimer = 0;
  float changeTime = 0;
  float fallWaitTime = 0;
  float releaseWaitTime = 0;
  bool moves5LeftFlag = false;
  bool stalemateUnseen = false;  // its popup waits for the board's next step
  engine::Vec3 defSlowGaugeScale{1, 1, 1};

  // What a player's swap leaves owing to the turn's end.
  bool userSwapFlag = false;
  bool lineFlag = false;
  bool blackHoleFlag = false;
  int timeBlockBreakFlag = 0;  // turn ends still affected by a time bomb that went off

  std::vector<LineBlock> lineBlockList, squareBlockList;
  std::map<const Block*, int> doorBlockAll;  // how many locked doors list each door cell
};

const Block::Attribute& Block::attribute() const { return blockManager->attribute(type); }
