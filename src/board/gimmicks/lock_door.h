// A door freezes a patch of cells until a key is swapped onto one of its door cells, or the score is high enough.
#pragma once

#include "engine/scene/component.h"

class Block;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LockDoor : public engine::Component {
 public:
  enum class LockType { Key, Score };
  enum class FieldType { Square2, Square3, Cross3, Cross4 };

  LockType lockType = LockType::Key;
  engine::Ref<engine::Sprite> lockFieldSpriteBase;  // copied over each covered cell
  engine::Refs<engine::Sprite> lockFieldSpriteList;
  FieldType fieldType = FieldType::Square2;
  int x = 0;  // the cell under the shape's top left corner
  int y = 0;
  engine::Ref<Block> startBlock;
  int needScore = 0;
  engine::Ref<engine::Label> needScoreLabel;
  engine::Refs<Block> effectBlockList;  // the frozen cells
  engine::Refs<Block> doorBlockList;    // the cells that take the key
};
