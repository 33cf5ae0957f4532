#include "engine/ui/survey.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

engine::Refs<engine::Node>& Lessons() {
  static engine::Refs<engine::Node> fingers;
  std::erase_if(fingers, [](const auto& finger) { return !finger; });
  return fingers;
}

int DepthOf(const engine::Node* node) {
  int depth = 0;
  for (; node; node = node->parent()) {
    if (const auto* panel = node->Get<engine::Panel>()) depth += panel->depth;
  }
  return depth;
}

// Keeps a hint's hand over the bars of the screen it is on, and puts it away while a lesson points somewhere.
class HintHand : public engine::Component {
 public:
  engine::Ref<engine::Node> hand;

  void OnLateFrame() override {
    auto& panel = *node().Get<engine::Panel>();
    panel.depth = std::max(0, Layer::TopBar + 5 - DepthOf(node().parent()));
    const auto& lessons = Lessons();
    hand->SetActive(std::ranges::none_of(lessons, [](const auto& finger) { return finger->activeInHierarchy(); }));
  }
};

engine::Rect Shown(const engine::Seen<engine::BoxCollider>& seen) {
  const engine::Rect box =
      engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, glm::abs(seen.component->size)));
  return {glm::max(box.min, seen.clip.min), glm::min(box.max, seen.clip.max)};
}

float Area(const engine::Rect& a, const engine::Rect& b) {
  const Vec2 size = glm::max(Vec2(0), glm::min(a.max, b.max) - glm::max(a.min, b.min));
  return size.x * size.y;
}

// Turns a lesson's hand about the place it points at, away from the side the step gives only as far as it must, so that
// it hides as little as it can of the target and the controls beside it, and shows whole: the target must stay in
// sight, and a tap meant for it must not land on its neighbours.
class ClearHand : public engine::Component {
 public:
  engine::Ref<engine::Node> hand;
  engine::Ref<engine::Sprite> picture;
  Vec2 point;

  void OnLateFrame() override {
    if (!node().activeInHierarchy()) return;
    // A new step starts again from the side it gives.
    const Pose pose{node().parent(), Vec2(node().localPosition), node().localAngles.z};
    const bool newStep =
        pose.parent != pose_.parent || pose.angle != pose_.angle || glm::distance(pose.at, pose_.at) > Jump;
    pose_ = pose;
    // Weighing every turn against every control is the dearest thing in a frame, and what lies around a step changes
    // only as its windows move: a few looks a second are enough.
    if (newStep) {
      turn_ = 0;
      sinceLook_ = 0;
    } else if (++sinceLook_ < FramesBetweenLooks) {
      return;
    } else {
      sinceLook_ = 0;
    }

    const auto colliders = engine::SurveyColliders();
    const Vec2 at = engine::NodeToScreen(node()) * point;
    // A tap there reaches the front-most collider under it.
    const auto reached = [&](Vec2 place) -> const engine::BoxCollider* {
      for (auto seen = colliders.rbegin(); seen != colliders.rend(); ++seen) {
        if (engine::Covers(*seen, place)) return seen->component;
      }
      return nullptr;
    };
    const engine::BoxCollider* target = reached(at);
    const engine::Rect screen{Vec2(0), Vec2(engine::ScreenWidth, engine::ScreenHeight)};
    // The shares of the controls that the hand hides, and of the hand that the screen cuts off.
    const auto cost = [&](float turn) {
      Turn(turn);
      const engine::Rect shown = engine::Enclose(engine::NodeToScreen(picture->node()), picture->Bounds());
      const float whole = Area(shown, shown);
      float hidden = whole > 0 ? 1 - Area(shown, screen) / whole : 0;
      for (const auto& seen : colliders) {
        if (engine::Covers(seen, at) && seen.component != target) continue;  // what lies behind the target
        const engine::Rect box = Shown(seen);
        const float area = Area(shown, box);
        if (area > 0 &&
            reached((glm::max(shown.min, box.min) + glm::min(shown.max, box.max)) / 2.0f) == seen.component) {
          hidden += area / Area(box, box);
        }
      }
      return hidden;
    };
    // The turn now held wins near ties, so the hand does not flit as it bobs.
    float best = turn_, least = cost(turn_) - Steadiness;
    for (const float turn : Turns) {
      if (turn == turn_ || least <= 0) continue;
      if (const float hidden = cost(turn); hidden < least) best = turn, least = hidden;
    }
    Turn(turn_ = best);
  }

 private:
  static constexpr float Turns[] = {0, 45, -45, 90, -90, 135, -135, 180};
  static constexpr float Steadiness = 0.05f;
  static constexpr float Jump = 40;
  static constexpr int FramesBetweenLooks = 10;

  struct Pose {
    const engine::Node* parent = nullptr;
    Vec2 at{0};
    float angle = 0;
  };

  void Turn(float degrees) {
    const float sine = std::sin(engine::Radians(degrees)), cosine = std::cos(engine::Radians(degrees));
    const Vec2 turned{point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
    hand->localAngles.z = degrees;
    hand->localPosition = engine::Vec3(point - turned, hand->localPosition.z);
  }

  float turn_ = 0;
  int sinceLook_ = 0;
  Pose pose_;
};

}  // namespace

void LessonFinger(engine::Node& finger) { Lessons().emplace_back(&finger); }

void LessonFinger(engine::Node& finger, engine::Node& hand, engine::Sprite& picture, Vec2 point) {
  LessonFinger(finger);
  auto& clear = finger.Add<ClearHand>();
  clear.hand = &hand;
  clear.picture = &picture;
  clear.point = point;
}

void HintFinger(engine::Node& hint, engine::Node& hand) {
  hint.Add<engine::Panel>();
  hint.Add<HintHand>().hand = &hand;
}

}  // namespace kit
