/*
 * Lets a developer try designs on with sliders and log the state of a sprite. A slider's change
 * arrives as a message at one of the ChangeVolume methods, while Up and Down step the design and
 * then move the slider to match.
 */
#include <fmt/core.h>

#include "engine/scene/node.h"
#include "engine/text/number.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "foundation/debug.h"
#include "room/hamster_animation.h"

void HamsterAnimation::BindSliders() {
  for (const DressType type : AllDressTypes) {
    engine::Slider& slider = *volumeList.at(static_cast<size_t>(type));
    // Clearing first keeps repeated enablings from stacking listeners, and keeps an old one from
    // hearing the reset to 0.
    slider.onChange.clear();
    slider.value(0);
    // The built name must be one that HamsterAnimation::Receive answers, such as ChangeVolumehead.
    slider.onChange += engine::Call(this, "ChangeVolume" + DressUp::TypeName(type));
  }
}

void HamsterAnimation::ChangeVolume(DressUp::Type type) {
  if (!debug) return;
  const float share = volumeList.at(static_cast<size_t>(type))->value();
  // With 10 designs, a share of 0.34 gives 3.4 and so design 3; a share of 0 takes the part off.
  ChangeDressItemNo(type, engine::Truncate(std::round(share * DressUp::GetTypeMaxNum(type))));
}

void HamsterAnimation::StepVolume(const std::string& index, int step) {
  const auto type = DressType(engine::ParseInt(index).value_or(-1));
  if (!debug || !CheckDress(type, 0)) return;
  const int last = DressUp::GetTypeMaxNum(type);
  // The wrap includes 0 for none: with 10 designs, a step down from 0 gives 10 % 11 = 10, and a
  // step up from 10 gives 22 % 11 = 0.
  const int design = (dressList[static_cast<size_t>(type)].itemNo + step + last + 1) % (last + 1);
  ChangeDressItemNo(type, design);
  volumeList.at(static_cast<size_t>(type))->value(static_cast<float>(design) / last);
}

void TestHamsterAnime::OnFrame() {
  const engine::Node& holder = sprite->node();
  const engine::Color color = sprite->color;
  // A sprite whose size is zero is logged with the size of its picture.
  const engine::Vec2 size = sprite->size == engine::Vec2(0) ? sprite->NaturalSize() : sprite->size;
  const auto text = [](engine::Vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); };
  Debug::Log(fmt::format(
      "alpha : {}\npos : {}\nrot : {}\nscl : {}\ndepth : {}\nwidth : {}\nheight : {}\n"
      "color : ({}, {}, {}, {})\nspriteName : {}\nenable : {}\nactive : {}",
      color.a, text(holder.localPosition), text(holder.localAngles), text(holder.localScale), sprite->depth, size.x,
      size.y, color.r, color.g, color.b, color.a, sprite->spriteName(), sprite->enabled(), holder.activeSelf()));
}
