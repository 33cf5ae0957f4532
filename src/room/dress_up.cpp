/*
 * Builds and reads sprite names such as head_3_2, the second sprite of head design 3, and Set has
 * to run first so that ItemNo knows the sprite, type and slot.
 */
#include "room/dress_up.h"

#include "engine/scene/node.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "engine/ui/sprite.h"

namespace {

// Indexed by Type, so the order must match the enum.
constexpr std::string_view TypeNames[] = {"head", "clothes", "face", "tail", "Max"};

}  // namespace

std::string DressUp::TypeName(Type type) { return std::string(TypeNames[static_cast<int>(type)]); }

std::string DressUp::GetSpriteName(Type type, int itemNo, No no) {
  return TypeName(type) + "_" + std::to_string(itemNo) + "_" + std::to_string(static_cast<int>(no) + 1);
}

void DressUp::Set() {
  if (!sprite) sprite = node().Get<engine::Sprite>();
  if (!sprite) return;
  const auto pieces = engine::Split(sprite->spriteName(), "_");
  for (const Type candidate : AllDressTypes) {
    if (pieces[0] == TypeName(candidate)) type = candidate;
  }
  // Names count slots from 1 and No from 0, so a 2 becomes No::_2. A name with fewer than three
  // pieces keeps the slot.
  if (const auto slot = pieces.size() > 2 ? engine::ParseInt(pieces[2]) : std::nullopt) no = No(*slot - 1);
}

void DressUp::ItemNo(int value) {
  if (!sprite) return;
  itemNo = value;
  // A number outside the designs, such as 0 or 11, gives an empty name, yet itemNo still keeps it.
  sprite->spriteName(value >= 1 && value <= GetTypeMaxNum(type) ? GetSpriteName(type, value, no) : "");
}
