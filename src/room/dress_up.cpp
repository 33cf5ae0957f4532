#include "room/dress_up.h"

#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "engine/ui/sprite.h"

namespace {

constexpr std::string_view TypeNames[] = {"head", "clothes", "face", "tail", "Max"};

}  // namespace

std::string DressUp::GetSpriteName(Type type, int itemNo, int no) {
  return std::string(TypeNames[static_cast<int>(type)]) + "_" + std::to_string(itemNo) + "_" + std::to_string(no + 1);
}

void DressUp::Set() {
  if (!sprite) return;
  const auto pieces = engine::Split(sprite->spriteName(), "_");
  for (const Type candidate : AllDressTypes) {
    if (pieces[0] == TypeNames[static_cast<int>(candidate)]) type = candidate;
  }
  if (pieces.size() > 2) no = engine::ParseInt(pieces[2]).value_or(no + 1) - 1;
}

void DressUp::ItemNo(int value) {
  if (!sprite) return;
  itemNo = value;
  sprite->spriteName(value >= 1 && value <= GetTypeMaxNum(type) ? GetSpriteName(type, value, no) : "");
}
