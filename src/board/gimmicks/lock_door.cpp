/*
 * Builds doors in two stages and opens them later. SetLockDoor only records each door;
 * SetLockDoorFinish must follow once all are recorded, as it lays the fields, merges neighbours,
 * and then counts and locks the cells. A door keeps the cells it merely covers apart from those
 * that are door blocks, and doorBlockAll counts how many doors hold each door block. BreakDoor
 * opens the matching doors and locks the rest again.
 */
#include "board/gimmicks/lock_door.h"

#include <set>

#include <fmt/format.h>

#include "board/block_manager.h"
#include "board/common.h"
#include "board/sprite_names.h"
#include "engine/ui/label.h"

using namespace engine;
using namespace board;

namespace {

// By FieldType, top row first.
const std::vector<std::string_view> fieldList[] = {
    {"11", "11"},
    {"111", "111", "111"},
    {"010", "111", "010"},
    {"10101", "01110", "11111", "01110", "10101"},
};

// Skips null entries and those already present, so a merged list holds each item once.
template <class T>
void AddRangeNoContains(Refs<T>& list, const Refs<T>& more) {
  for (T* item : more) {
    if (item && !Contains(list, item)) list.emplace_back(item);
  }
}

Refs<Block> Covered(const LockDoor& door) {
  Refs<Block> cells = door.effectBlockList;
  AddRangeNoContains(cells, door.doorBlockList);
  return cells;
}

// Corners touch too.
bool CheckNeighborBlock(const Refs<Block>& blockListA, const Refs<Block>& blockListB) {
  for (const Block* a : blockListA) {
    for (const Block* b : blockListB) {
      if (std::max(std::abs(a->indexX - b->indexX), std::abs(a->indexY - b->indexY)) == 1) return true;
    }
  }
  return false;
}

// The fields are see-through, so two over one cell would look darker. Each is named after its cell.
void RemoveContainsName(const Refs<Sprite>& spriteList) {
  std::set<std::string> seen;
  for (Sprite* field : spriteList) {
    // The insert fails for a name seen before, so the first field over a cell stays visible and
    // later ones are hidden, though they remain in the list.
    if (!seen.insert(field->node().name).second) field->node().SetActive(false);
  }
}

void Absorb(LockDoor& door, LockDoor& other) {
  AddRangeNoContains(door.effectBlockList, other.effectBlockList);
  AddRangeNoContains(door.doorBlockList, other.doorBlockList);
  AddRangeNoContains(door.lockFieldSpriteList, other.lockFieldSpriteList);
  // The fields must leave the other door before it is destroyed, or they would go with it. Keeping
  // the world position holds them over their cells.
  for (Sprite* field : other.lockFieldSpriteList) field->node().SetParent(&door.node(), Keep::World);
  RemoveContainsName(door.lockFieldSpriteList);
  other.node().Destroy();
}

// In the middle of the field, or over the nearest covered cell where doors have merged into a crooked shape.
void ShowNeedScore(const LockDoor& door) {
  if (door.lockType != LockDoor::LockType::Score || door.lockFieldSpriteList.empty()) return;
  Vec3 middle(0);
  for (const Sprite* field : door.lockFieldSpriteList) middle += field->node().localPosition;
  middle /= static_cast<float>(door.lockFieldSpriteList.size());

  const auto distance = [&](const Sprite* field) { return glm::distance(field->node().localPosition, middle); };
  const Sprite* nearest = std::ranges::min(door.lockFieldSpriteList, {}, distance);
  door.needScoreLabel->node().localPosition =
      distance(nearest) < nearest->size.x ? middle : nearest->node().localPosition;
  door.needScoreLabel->text(std::to_string(door.needScore));
}

}  // namespace

void BlockManager::SetLockDoor(Block& startBlock, int x, int y, int needScore, LockDoor::LockType lockType,
                               LockDoor::FieldType fieldType) {
  Node& copy = lockDoorBase->node().Copy();
  copy.name =
      fmt::format("LockDoor_{}_{}_{}_{}", lockType == LockDoor::LockType::Key ? "Key" : "Score", y, x, needScore);
  copy.localPosition = Vec3(CellPosition(x, y), copy.localPosition.z);
  copy.SetActive(true);

  LockDoor& door = *lockDoorList.emplace_back(copy.Get<LockDoor>());
  door.lockType = lockType;
  door.fieldType = fieldType;
  door.x = x;
  door.y = y;
  door.startBlock = startBlock;
  door.needScore = needScore;
}

void BlockManager::CreateLockDoorField(LockDoor& lockDoor) {
  const auto& shape = fieldList[static_cast<int>(lockDoor.fieldType)];
  for (int row = 0; row < std::ssize(shape); ++row) {
    for (int column = 0; column < std::ssize(shape[row]); ++column) {
      // The door's x and y are the shape's top left corner, even where that corner is a '0'. In
      // the cross, row 0 covers only the cell at x + 1. Parts that stick out over the board's edge
      // are skipped.
      Block* cell = GetBlock(lockDoor.x + column, lockDoor.y + row);
      if (!cell || shape[row][column] == '0') continue;

      Node& field = lockDoor.lockFieldSpriteBase->node().Copy();
      // Row and column make the name, so fields of different doors over one cell get the same
      // name. RemoveContainsName relies on this.
      field.name = fmt::format("{}_{}", cell->indexY, cell->indexX);
      // Rows count downward while the scene's y axis points up, hence the minus.
      field.localPosition = {blockOffsetX * column, -blockOffsetY * row, 0};
      field.SetActive(true);
      Sprite& sprite = *lockDoor.lockFieldSpriteList.emplace_back(field.Get<Sprite>());
      if (lockDoor.lockType == LockDoor::LockType::Score) sprite.spriteName(scoreLockDoorSpriteName);
      (cell->type == Type::LockDoor ? lockDoor.doorBlockList : lockDoor.effectBlockList).emplace_back(cell);
    }
  }
}

void BlockManager::SetLockDoorFinish() {
  for (LockDoor* door : lockDoorList) CreateLockDoorField(*door);

  // Doors that touch become one, of the kind of the first.
  for (int later = std::ssize(lockDoorList) - 1; later > 0; --later) {
    for (int earlier = later - 1; earlier >= 0; --earlier) {
      if (!CheckNeighborBlock(Covered(*lockDoorList[later]), Covered(*lockDoorList[earlier]))) continue;
      Absorb(*lockDoorList[earlier], *lockDoorList[later]);
      lockDoorList.erase(lockDoorList.begin() + later);
      break;
    }
  }

  // Counted after merging, so that a cell under two shapes of one door clears when that door opens.
  for (LockDoor* door : lockDoorList) {
    for (Block* cell : door->doorBlockList) ++doorBlockAll[cell];
    ChangeLockDoorFlag(*door, true);
    ShowNeedScore(*door);
  }
}

void BlockManager::ChangeLockDoorFlag(LockDoor& lockDoor, bool lockFlag) {
  for (Block* cell : lockDoor.effectBlockList) {
    cell->catchForgive = !lockFlag;
    // Opening a door does not free a cell that is still held by a full reborn lock.
    cell->swapPossibleCustom = cell->fallFlagCustom = !lockFlag && cell->RebornCount() != Block::RebornLockFull;
    cell->releasePossibleStop = cell->sideReleaseFlagStop = cell->sameCheckFlagStop = lockFlag;
  }
  ChangeLockDoorBlock(lockDoor, lockFlag);
}

void BlockManager::ChangeLockDoorBlock(LockDoor& lockDoor, bool lockFlag) {
  for (Block* cell : lockDoor.doorBlockList) {
    if (lockFlag) {
      // Locking sets the picture and leaves the count alone, so BreakDoor can lock the remaining
      // doors again without counting them twice.
      cell->SetLockDoorSprite(lockDoorSpriteName);
    } else if (--doorBlockAll[cell] < 1) {
      doorBlockAll.erase(cell);
      cell->SetLockDoorSprite("");
      cell->ReleaseTweenStart(false, true);
    }
  }
}

void BlockManager::BreakDoor(const Block* keyBlock, int score, LockDoor::LockType lockType) {
  bool opened = false;
  // Runs backwards because opened doors are erased on the way, which shifts only the entries
  // already visited.
  for (int i = std::ssize(lockDoorList) - 1; i >= 0; --i) {
    LockDoor* door = lockDoorList[i];
    if (!door || door->lockType != lockType) continue;
    // A score door opens as soon as the score equals its need: 500 is enough for 500. A key door
    // opens only if the key block is one of its own door blocks.
    if (lockType == LockDoor::LockType::Score ? score < door->needScore : !Contains(door->doorBlockList, keyBlock)) {
      continue;
    }
    ChangeLockDoorFlag(*door, false);
    door->node().SetActive(false);
    lockDoorList.erase(lockDoorList.begin() + i);
    opened = true;
  }
  // Another door may still cover some of the freed cells.
  if (!opened) return;
  for (LockDoor* door : lockDoorList) ChangeLockDoorFlag(*door, true);
}
