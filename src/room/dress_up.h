// One sprite of a part that the hamster wears, named TYPE_DESIGN_SLOT.
#pragma once

#include <string>

#include "core/data/rows.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

class DressUp : public engine::Component {
 public:
  using Type = DressType;

  enum class No { _1, _2, _3, _4, _5, _6, _7, _8, _9 };

  static constexpr int TypeItemMax[] = {10, 10, 10, 10, 0};

  engine::Ref<engine::Sprite> sprite;
  Type type = Type::head;
  No no = No::_1;  // which of a design's sprites this is

  // Designs are numbered from 1 to this.
  static constexpr int GetTypeMaxNum(Type type) {
    return type >= Type::head && type <= Type::Max ? TypeItemMax[static_cast<int>(type)] : 0;
  }
  static std::string GetSpriteName(Type type, int itemNo, No no);
  static std::string TypeName(Type type);

  // Reads the type and the slot from the sprite's name.
  void Set();
  int ItemNo() const { return itemNo; }
  void ItemNo(int value);

 private:
  int itemNo = 0;
};
