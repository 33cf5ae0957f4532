/*
 * Shows one sprite by the state in actionTypeValue: SetActionType picks the picture and restarts
 * the timer, and OnFrame animates whatever state is current. On the stage select
 * FollowCurrentStage runs first in each frame and may switch between sitting and walking, so the
 * animation drawn afterwards belongs to the new state. A cheer, once set, fades out and ends in
 * None by itself.
 */
#include "progression/dog.h"

#include <fmt/format.h>

#include "core/scene_names.h"
#include "engine/ui/sprite.h"
#include "progression/world_manager.h"

using engine::Vec3;

namespace {

const Vec3 Beside{60, 60, 0};  // where it sits, from the icon
// Caps the tenth of the way that is covered per frame: 200 units away the step is 20, 1000 units
// away it would be 100 and is cut to 40.
constexpr float LongestStep = 40;
constexpr float Arrived = 4;

// Current picture and the one that follows. None leaves dog_1, so cheers in quick succession show
// dog_2, dog_4, dog_6 and then random pictures; a random one that is listed here rejoins the
// chain.
constexpr std::pair<std::string_view, std::string_view> NextCheer[] = {
    {"dog_1", "dog_2"}, {"dog_2", "dog_4"}, {"dog_4", "dog_6"}};

}  // namespace

void Dog::OnStart() {
  onStageSelect = InStageSelect();
  if (onStageSelect) {
    SetActionType(ActionType::StageSelectNeutral);
    node().position(stageIconCamera->position());
    node().localPosition.z = 0;
  } else if (engine::world::ActiveSceneName() == "Stage") {
    SetActionType(ActionType::None);
  }
}

void Dog::SetActionType(ActionType actionType) {
  actionTypeValue = actionType;
  animationTimer = 0;
  sprite->color.a = 1;
  // None shrinks the layer to almost nothing instead of deactivating it, so the component keeps
  // running.
  animationLayer->localScale = Vec3(actionType == ActionType::None ? 0.00001f : 1);
  switch (actionType) {
    case ActionType::None:
    case ActionType::Neutral: return sprite->spriteName("dog_1");
    case ActionType::StageSelectNeutral: return sprite->spriteName("frame_6_9");
    case ActionType::Walk: return sprite->spriteName("dog_7");
    // Cheer reads the picture that the last state left, so no name may be set before it.
    case ActionType::ComboAction: return Cheer();
  }
}

void Dog::OnFrame() {
  if (onStageSelect) FollowCurrentStage();
  animationTimer += engine::clock::Delta();
  switch (actionTypeValue) {
    case ActionType::None: return;
    case ActionType::Neutral: return Hop(6);
    case ActionType::StageSelectNeutral: return Hop(2);
    case ActionType::Walk: return sprite->spriteName(std::fmod(animationTimer * 2, 1.0f) > 0.5f ? "dog_3" : "dog_7");
    case ActionType::ComboAction:
      // Two seconds at full strength, then half a second of fading. A new cheer in that time
      // restores the alpha and the timer through SetActionType.
      if (animationTimer > 2) sprite->color.a -= 2 * engine::clock::Delta();
      if (sprite->color.a <= 0) SetActionType(ActionType::None);
  }
}

void Dog::Hop(float timesASecond) {
  // Wrapping at one second causes no jump as long as timesASecond is whole, since the sine is then
  // back at zero.
  animationTimer = std::fmod(animationTimer, 1.0f);
  animationLayer->localScale = {1, 1 + 0.05f * std::abs(std::sin(timesASecond * engine::Pi * animationTimer)), 1};
}

void Dog::FollowCurrentStage() {
  // The search by name, "007" for stage 7, runs only when the number changes, not in every frame.
  if (currentStage != WorldManager::GetStageNumber()) {
    currentStage = WorldManager::GetStageNumber();
    currentStageIcon = engine::world::Find(fmt::format("{:03}", currentStage));
  }
  if (!currentStageIcon) return;

  const Vec3 target = currentStageIcon->position() + Beside;
  Vec3 step = (target - node().position()) * 0.1f;
  if (glm::length(step) > LongestStep) step = glm::normalize(step) * LongestStep;
  node().position(node().position() + step);

  const bool far = glm::distance(target, node().position()) > Arrived;
  // Testing the state as well keeps SetActionType from resetting the timer in every frame.
  if (far && actionTypeValue == ActionType::StageSelectNeutral) SetActionType(ActionType::Walk);
  if (!far && actionTypeValue == ActionType::Walk) SetActionType(ActionType::StageSelectNeutral);
}

void Dog::Cheer() {
  constexpr auto Swing = engine::Ease::InOutBack;
  const auto next = std::ranges::find_if(NextCheer, [&](const auto& row) { return row.first == sprite->spriteName(); });
  // Only the first cheer, from dog_1, also swings in from the side.
  if (next == std::begin(NextCheer)) {
    engine::tween::MoveFrom(this, node().localPosition + Vec3(200, -200, 0), {.time = 0.7f, .ease = Swing});
  }
  sprite->spriteName(next != std::end(NextCheer) ? std::string(next->second)
                                                 : fmt::format("dog_{}", engine::random::Range(1, 8)));
  engine::tween::ScaleFrom(this, {1.1f, 1.1f, 1}, {.time = 0.3f, .ease = Swing});
}
