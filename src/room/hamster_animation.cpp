/*
 * Dresses the hamster and shows its current motion. Enabling it raises the flags for the work that
 * is due, Init does that work and clears them, and SetDress then puts the saved designs on the
 * grouped parts. When the motion changes, ChangeAnimator leaves one MotionAnimator node active,
 * and that one picks the body and head pictures and moves the figure by its own timer.
 */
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

void HamsterAnimation::OnEnable() {
  // The part grouping is not raised again here, so it runs at the first enabling and later only if
  // dressSet is set anew.
  animationFlag = animatorSet = debugVolumeSet = true;
  Init();
  InitOnEnable();
  SetDress();
}

void HamsterAnimation::Init() {
  if (std::exchange(dressSet, false)) GroupParts();
  if (std::exchange(animatorSet, false)) BindAnimators();
  // While debug is off the flag stays raised, so the sliders are still bound if an Init follows
  // with debug on.
  if (debug && std::exchange(debugVolumeSet, false)) BindSliders();
}

// Both lists are indexed by the type's number, so AllDressTypes has to run in that order from 0.
// They are cleared first, or a second run would list each part twice.
void HamsterAnimation::GroupParts() {
  dressList.clear();
  dressUpListList.clear();
  for (const DressType type : AllDressTypes) {
    dressList.push_back({DressUp::TypeName(type), type});
    dressUpListList.push_back({DressUp::TypeName(type), {}});
  }
  for (const auto& part : node().GetAllInChildren<DressUp>(engine::Search::All)) {
    part->Set();
    dressUpListList.at(static_cast<size_t>(part->type)).dressupList.push_back(part);
  }
}

void HamsterAnimation::BindAnimators() {
  const auto animators = node().GetAllInChildren<MotionAnimator>(engine::Search::All);
  // The row number is the motion type's number. A motion without a node of its name keeps its row
  // as it was.
  for (size_t row = 0; row < catMotion.size(); ++row) {
    const std::string_view name = MotionName(MotionType(row));
    const auto found = std::ranges::find_if(animators, [&](const auto& it) { return it->node().name == name; });
    if (found == animators.end()) continue;
    catMotion.at(row).animator = *found;
    catMotion.at(row).motionName = name;
  }
}

bool HamsterAnimation::CheckDress(DressUp::Type type, int itemNo) const {
  // A negative type becomes a huge index in the cast and fails the first test, which StepVolume
  // relies on for unreadable input.
  return static_cast<size_t>(type) < dressList.size() && itemNo >= 0 && itemNo <= DressUp::GetTypeMaxNum(type);
}

bool HamsterAnimation::ChangeDressItemNo(DressUp::Type type, int itemNo) {
  if (!CheckDress(type, itemNo)) return false;
  dressList[static_cast<size_t>(type)].itemNo = itemNo;
  ChangeDress(type);
  return true;
}

void HamsterAnimation::ChangeDress(DressUp::Type type) {
  const auto index = static_cast<size_t>(type);
  for (const auto& part : dressUpListList[index].dressupList) part->ItemNo(dressList[index].itemNo);
}

void HamsterAnimation::SetDress() {
  // Without save data the hamster keeps what it has on.
  if (!SaveData::instance) return;
  for (const DressType type : AllDressTypes) ChangeDressItemNo(type, SaveData::instance->GetUseDress(type));
}

void HamsterAnimation::OnFrame() {
  CatManager::OnFrame();
  // The name is copied in every frame, so a change of furniture during play shows at once.
  if (standFlag && cageManager) standSprite->spriteName(cageManager->stand->itemSprite->spriteName());
  if (sofaFlag && cageManager) sofaSprite->spriteName(cageManager->sofa->itemSprite->spriteName());
}

void HamsterAnimation::Receive(engine::Message& message) {
  CatManager::Receive(message);
  ENGINE_ANSWER(message, ChangeVolumehead, ChangeVolumeclothes, ChangeVolumeface, ChangeVolumetail, Up, Down);
}

// ChaseBall, for example, activates the node named after Run. If no bound animator matches, all of
// them are hidden.
void HamsterAnimation::ChangeAnimator() {
  MotionType shown = motionType;
  for (const auto& [motion, lender] : SpecialMoveActionList) {
    if (motion == motionType) shown = lender;
  }
  for (const Motion& motion : catMotion) {
    if (motion.animator) motion.animator->node().SetActive(motion.motionName == MotionName(shown));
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
  // The pictures loop: with a frame time of 1 and 3 frames, a timer of 4.5 gives index 4, and 4 %
  // 3 picks frame 1. The list must not be empty, as its size is the divisor.
  const std::string& frame = frames[static_cast<size_t>(timer / frameTime) % frames.size()];
  body->spriteName("hamster_body" + frame);
  head->spriteName("hamster_head" + frame);
  face->SetActive(frame != FrameFromBehind);

  // Starting from the last key makes it the resting place once the timer has passed the path,
  // which is played once while the pictures go on looping.
  Key now = path.empty() ? Key{} : path.back();
  for (size_t i = 1; i < path.size(); ++i) {
    const Key &from = path[i - 1], &to = path[i];
    // The half-open range leaves out keys of equal time, so the division below never has a zero
    // span. From time 0 to 2, a timer of 0.5 gives a share of 0.25.
    if (timer < from.time || timer >= to.time) continue;
    const float share = (timer - from.time) / (to.time - from.time);
    now = {timer, engine::Lerp(from.offset, to.offset, share), engine::Lerp(from.angle, to.angle, share)};
  }
  figure->localPosition = {now.offset, 0};
  figure->localAngles.z = now.angle;
}
