#include "room/hamster_animation.h"

#include "core/data/save_data.h"
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/furniture_manager.h"

using enum CatManager::MotionType;

namespace {

// Motions that borrow another's animator.
constexpr std::pair<CatManager::MotionType, CatManager::MotionType> SpecialMoveActionList[] = {
    {Ball, NailBoard}, {TouchWalk, Walk}, {TouchRun, Run}, {SeeBall, Stroke}, {ChaseBall, Run}};

constexpr std::string_view FrameFromBehind = "_19";

}  // namespace

void HamsterAnimation::OnCreate() {
  animationFlag = true;
  dressupList = node().GetAllInChildren<DressUp>(engine::Search::All);
  for (const auto& part : dressupList) part->Set();
  for (const auto& animator : node().GetAllInChildren<MotionAnimator>(engine::Search::All)) {
    for (size_t row = 0; row < catMotion.size(); ++row) {
      if (animator->node().name == MotionName(MotionType(row))) catMotion.at(row).animator = animator;
    }
  }
}

void HamsterAnimation::OnEnable() {
  InitOnEnable();
  SetDress();
}

bool HamsterAnimation::ChangeDressItemNo(DressUp::Type type, int itemNo) {
  const int designs = DressUp::GetTypeMaxNum(type);
  if (dressupList.empty() || designs == 0 || itemNo < 0 || itemNo > designs) return false;
  for (const auto& part : dressupList) {
    if (part->type == type) part->ItemNo(itemNo);
  }
  return true;
}

void HamsterAnimation::SetDress() {
  if (!SaveData::instance) return;
  for (const DressType type : AllDressTypes) ChangeDressItemNo(type, SaveData::instance->GetUseDress(type));
}

void HamsterAnimation::OnFrame() {
  CatManager::OnFrame();
  if (standFlag && cageManager) standSprite->spriteName(cageManager->stand->itemSprite->spriteName());
  if (sofaFlag && cageManager) sofaSprite->spriteName(cageManager->sofa->itemSprite->spriteName());
}

void HamsterAnimation::ChangeAnimator() {
  MotionType shown = motionType;
  for (const auto& [motion, lender] : SpecialMoveActionList) {
    if (motion == motionType) shown = lender;
  }
  for (const Motion& motion : catMotion) {
    if (motion.animator) motion.animator->node().SetActive(&motion == &catMotion[shown]);
  }
}

void MotionAnimator::OnEnable() {
  timer = 0;
  Show();
}

void MotionAnimator::OnFrame() {
  timer += engine::clock::Delta();
  Show();
}

void MotionAnimator::Show() {
  const std::string& frame = frames[static_cast<size_t>(timer / frameTime) % frames.size()];
  body->spriteName("hamster_body" + frame);
  head->spriteName("hamster_head" + frame);
  face->SetActive(frame != FrameFromBehind);

  Key now = path.empty() ? Key{} : path.back();
  for (size_t i = 1; i < path.size(); ++i) {
    const Key &from = path[i - 1], &to = path[i];
    if (timer < from.time || timer >= to.time) continue;
    const float share = (timer - from.time) / (to.time - from.time);
    now = {timer, engine::Lerp(from.offset, to.offset, share), engine::Lerp(from.angle, to.angle, share)};
  }
  figure->localPosition = {now.offset, 0};
  figure->localAngles.z = now.angle;
}
