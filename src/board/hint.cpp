// After each change the board looks for a move: to show when the player hesitates, or to reshuffle when there is none.
#include "board/block_manager.h"
#include "board/common.h"

using namespace engine;

void BlockManager::InitHint() {
  cantSameCheckFlag = true;
  for (Ref<Block>* hinted : {&hintBlockA, &hintBlockB}) {
    if (Block* cell = std::exchange(*hinted, nullptr)) cell->ResetPose();
  }
  hintMark->node().SetActive(false);
  hintTimer = 0;
}

void BlockManager::UpdateHint() {
  if (fallTotal != 0 || releaseTotal != 0 || swapTotal != 0) return InitHint();
  if (cantSameCheckFlag) SearchHint();
  if (!hintBlockA || !hintBlockB) return;
  hintTimer += clock::Delta();
  if (hintTimer >= hintTime) ShowHint();
}

void BlockManager::SearchHint() {
  // A judge that is still due may clear half the board, so it is too early to say which moves there are.
  if (judgeFlag && !stopFlag) return;
  cantSameCheckFlag = false;
  const std::vector<Pair> swaps = PossibleSwaps();
  if (swaps.empty()) return Reset();
  std::tie(hintBlockA, hintBlockB) = PickRandom(swaps);
}

void BlockManager::ShowHint() {
  Node& mark = hintMark->node();
  if (!mark.activeSelf()) {
    mark.SetActive(true);
    mark.localPosition = (hintBlockA->node().localPosition + hintBlockB->node().localPosition) / 2.0f - Vec3(0, 0, 10);
    mark.localAngles.z = hintBlockA->indexY == hintBlockB->indexY ? 90 : 0;
  }
  Pulse(*hintBlockA);
  Pulse(*hintBlockB);
  hintMark->color = White.WithAlpha(0.5f + 0.5f * std::sin(catchCurve));
}
