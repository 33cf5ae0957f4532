#include <limits>

#include "engine/draw/pictures.h"
#include "engine/ui/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/survey.h"
#include "engine/ui/widget_tween.h"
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

// Where a node is drawn among the others: by its camera, then by the sum of its panels' depths.
std::pair<int, int> LayerOf(const engine::Node& node) {
  int camera = 0, depth = 0;
  bool seen = false;
  for (const engine::Node* above = &node; above; above = above->parent()) {
    const auto* panel = above->Get<engine::Panel>();
    if (!panel || !panel->enabled()) continue;
    depth += panel->depth;
    if (panel->camera && !std::exchange(seen, true)) camera = panel->camera->depth;
  }
  return {camera, depth};
}

// A finger is worth following only while a tap on the place it points at reaches what lies under the finger: a
// window, or any blocker, drawn over the finger would take it instead, so the finger waits for it to go.
bool WayIsClear(const engine::Node& finger, Vec2 point) {
  const auto reached = engine::SurveyPoint(engine::NodeToScreen(finger) * point).colliders;
  if (reached.empty()) return true;
  const auto& front = reached.back().order;
  return std::pair(front.camera, front.panel) <= LayerOf(finger);
}

// Keeps a hint's hand over the bars of the screen it is on, and puts it away while a lesson points somewhere or a
// window lies over what it points at.
class HintHand : public engine::Component {
 public:
  engine::Ref<engine::Node> hand;
  Vec2 point;  // what it points at, in its own units

  void OnLateFrame() override {
    auto& panel = *node().Get<engine::Panel>();
    panel.depth = std::max(0, Layer::TopBar + 5 - DepthOf(node().parent()));
    const auto& lessons = Lessons();
    hand->SetActive(std::ranges::none_of(lessons, [](const auto& finger) { return finger->activeInHierarchy(); }) &&
                    WayIsClear(node(), point));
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
// it hides as little as it can of the target, the controls beside it and the words in sight, and shows whole: the
// target must stay in sight, a tap meant for it must not land on its neighbours, and what the screen says must stay
// legible. A control weighs the share of it that the hand covers; a line of words weighs by its letters, each square
// as tall as the line weighing as a control, since one letter partly hidden is enough to make the line unreadable.
class ClearHand : public engine::Component {
 public:
  engine::Ref<engine::Node> hand;
  engine::Ref<engine::Sprite> picture;
  Vec2 point;

  void OnLateFrame() override {
    if (!node().activeInHierarchy()) return;
    hand->SetActive(WayIsClear(node(), point));
    if (!hand->activeSelf()) return;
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
    const auto reached = [&](Vec2 place) -> const engine::Seen<engine::BoxCollider>* {
      for (auto seen = colliders.rbegin(); seen != colliders.rend(); ++seen) {
        if (engine::Covers(*seen, place)) return &*seen;
      }
      return nullptr;
    };
    const auto* front = reached(at);
    const engine::BoxCollider* target = front ? front->component : nullptr;
    const auto words = ShownWords(target);
    // It shows whole on the screen and, pointing at something inside a window, within the window's frame, for over the
    // frame's border, or out beyond it on whatever the window covers, it would point from outside the window. What
    // stands on the frame's edge, as its close button does, is pointed at from within the window's outer edge,
    // or as far beyond it as the control itself stands.
    const engine::Rect screen{Vec2(0), Vec2(engine::ScreenWidth, engine::ScreenHeight)};
    engine::Rect room = screen;
    if (const engine::Sprite* frame = target ? FrameAround(target->node()) : nullptr) {
      const engine::Affine toScreen = engine::NodeToScreen(frame->node());
      const engine::Rect bounds = frame->Bounds();
      const engine::Rect within = engine::Enclose(
          toScreen, engine::Rect::Around(bounds.center(), glm::max(Vec2(0), bounds.size() - 2 * FrameBorder)));
      const engine::Rect shown = Shown(*front);
      const engine::Rect whole = engine::Enclose(toScreen, bounds);
      const engine::Rect kept = within.Contains(shown.min) && within.Contains(shown.max)
                                    ? within
                                    : engine::Rect{glm::min(whole.min, shown.min), glm::max(whole.max, shown.max)};
      room = {glm::max(room.min, kept.min), glm::min(room.max, kept.max)};
    }
    // The shares of the controls and the words that the hand hides, and of the hand that lies out of its room.
    const auto& paint = Paint();
    // The hand bobs along its picture's tween, so it is weighed at both ends of the way, each for half.
    engine::Node& drawn = picture->node();
    const engine::Vec3 resting = drawn.localPosition;
    std::vector<engine::Vec3> ends{resting};
    if (const auto* bob = drawn.Get<engine::PositionTween>()) ends = {bob->from, bob->to};
    std::vector<Vec2> spots(paint.size() * ends.size());
    const auto cost = [&](float turn) {
      Turn(turn);
      if (spots.empty()) return 0.0f;
      const engine::Rect bounds = picture->Bounds();
      float spotArea = 0;
      engine::Rect around{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
      for (std::size_t end = 0; end < ends.size(); ++end) {
        drawn.localPosition = ends[end];
        const engine::Affine place = engine::NodeToScreen(drawn);
        spotArea = std::abs(place.Determinant()) * Area(bounds, bounds) / (across_ * down_ * ends.size());
        for (std::size_t i = 0; i < paint.size(); ++i) {
          Vec2& spot = spots[end * paint.size() + i];
          spot = place * paint[i];
          around = {glm::min(around.min, spot), glm::max(around.max, spot)};
        }
      }
      drawn.localPosition = resting;
      // How many spots lie in the box, and where the part hidden lies.
      const auto inside = [&](const engine::Rect& box, Vec2& middle) {
        if (around.max.x < box.min.x || box.max.x < around.min.x || around.max.y < box.min.y ||
            box.max.y < around.min.y)
          return 0;
        int count = 0;
        Vec2 sum(0);
        for (const Vec2& spot : spots) {
          if (box.Contains(spot)) ++count, sum += spot;
        }
        if (count > 0) middle = sum / static_cast<float>(count);
        return count;
      };
      // Leaving the screen, or the window, is worse than covering any control: a hand cut off, or one lying on what the
      // window covers, points from nowhere the player can follow.
      Vec2 middle(0);
      const auto outside = [&](const engine::Rect& box) {
        return 1 - static_cast<float>(inside(box, middle)) / spots.size();
      };
      float hidden = OffScreen * outside(screen) + OffRoom * outside(room);
      for (const auto& seen : colliders) {
        if (engine::Covers(seen, at) && seen.component != target) continue;  // what lies behind the target
        const engine::Rect box = Shown(seen);
        if (!engine::HasArea(box)) continue;
        // It counts where a tap on the part hidden would reach it.
        if (const int count = inside(box, middle); count > 0) {
          const auto* reaches = reached(middle);
          if (reaches && reaches->component == seen.component) hidden += count * spotArea / Area(box, box);
        }
      }
      for (const Line& line : words) hidden += inside(line.shown, middle) * spotArea / line.letter;
      return hidden;
    };
    // The turn now held wins near ties, so the hand does not flit as it bobs.
    float best = turn_, least = cost(turn_) - Steadiness;
    for (const float turn : Turns) {
      if (turn == turn_ || least <= 0) continue;
      if (const float hidden = cost(turn); hidden < least) best = turn, least = hidden;
    }
    // Between a corner's two sides there is often a slant that clears both, finer than the sixteen.
    for (const float step : {Fine, -Fine, Fine / 2, -Fine / 2}) {
      if (least <= 0) break;
      const float turn = best + step;
      if (const float hidden = cost(turn); hidden < least) best = turn, least = hidden;
    }
    Turn(turn_ = best);
  }

 private:
  // Sixteen sides, nearest the step's own first: a hand is longer than the gap between many a button and the words
  // above it, and leaning it a little is often what keeps it off them.
  static constexpr float Turns[] = {0,   22.5f,  -22.5f,  45,  -45,  67.5f,  -67.5f,  90,
                                    -90, 112.5f, -112.5f, 135, -135, 157.5f, -157.5f, 180};
  static constexpr float Steadiness = 0.05f, OffScreen = 100, OffRoom = 10, Fine = 11.25f;
  static constexpr float Opaque = 0.9f;
  static constexpr float FrameBorder = 12;  // the wood that the frame's picture draws around its paper, in its units
  static constexpr float Jump = 40;
  static constexpr int FramesBetweenLooks = 10;

  struct Pose {
    const engine::Node* parent = nullptr;
    Vec2 at{0};
    float angle = 0;
  };

  // A line of words as it shows on the screen, and the area of one of its letters there.
  struct Line {
    engine::Rect shown;
    float letter;
  };

  // Where the lines of words lie that are in sight, other than the target's own, which belong to it: those that no
  // opaque picture drawn after them hides, as a window over them would, while a dimmer lets them show through. The
  // hand itself is no cover, or it would hide from its own weighing whatever it lies on.
  std::vector<Line> ShownWords(const engine::BoxCollider* target) const {
    const auto widgets = engine::SurveyWidgets();
    // The pictures that could cover words, each with its place in the drawing order, found once for every line.
    std::vector<std::pair<std::size_t, engine::Rect>> covers;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      const auto& over = widgets[i];
      if (over.alpha >= Opaque && !dynamic_cast<const engine::Label*>(over.component) &&
          !over.component->node().IsInside(node()))
        covers.emplace_back(i, engine::ShownBounds(over));
    }
    std::vector<Line> words;
    for (auto seen = widgets.begin(); seen != widgets.end(); ++seen) {
      const auto* label = dynamic_cast<const engine::Label*>(seen->component);
      if (!label || label->text().empty()) continue;
      if (target && label->node().IsInside(target->node())) continue;
      for (const engine::Rect& line : label->PrintedLines()) {
        const engine::Rect printed = engine::Enclose(seen->toScreen, line);
        const Line word{{glm::max(printed.min, seen->clip.min), glm::min(printed.max, seen->clip.max)},
                        printed.size().y * printed.size().y};
        if (!engine::HasArea(word.shown)) continue;
        const auto order = static_cast<std::size_t>(seen - widgets.begin());
        const bool covered = std::ranges::any_of(covers, [&](const auto& cover) {
          return cover.first > order && cover.second.Contains(word.shown.center());
        });
        if (!covered) words.push_back(word);
      }
    }
    return words;
  }

  // The hand as the spots where its picture is painted, in the picture's own units, each an equal share of the
  // picture: its clear margins hide nothing.
  const std::vector<Vec2>& Paint() {
    const engine::Rect bounds = picture->Bounds();
    if (paintName_ == picture->spriteName() && paintBounds_.min == bounds.min && paintBounds_.max == bounds.max)
      return paint_;
    paintName_ = picture->spriteName();
    const engine::Picture* drawing = engine::Picture::Find(paintName_);
    paintBounds_ = bounds;
    paint_.clear();
    across_ = std::max(1, static_cast<int>(bounds.size().x / Spot));
    down_ = std::max(1, static_cast<int>(bounds.size().y / Spot));
    const std::optional<engine::Image> image =
        drawing ? std::optional(drawing->Rasterise(across_, down_)) : std::nullopt;
    const Vec2 spot = bounds.size() / Vec2(across_, down_);
    for (int row = 0; row < down_; ++row) {
      for (int column = 0; column < across_; ++column) {
        if (image && (image->Row(row)[column] >> 24) < Painted) continue;
        paint_.push_back({bounds.min.x + (column + 0.5f) * spot.x, bounds.max.y - (row + 0.5f) * spot.y});
      }
    }
    return paint_;
  }

  void Turn(float degrees) {
    const float sine = std::sin(engine::Radians(degrees)), cosine = std::cos(engine::Radians(degrees));
    const Vec2 turned{point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
    hand->localAngles.z = degrees;
    hand->localPosition = engine::Vec3(point - turned, hand->localPosition.z);
  }

  // Spots a few units across follow the finger's edge closely enough, and stay few enough to weigh every turn against
  // every control; a spot counts as painted where the picture is more opaque than clear.
  static constexpr float Spot = 4;
  static constexpr uint32_t Painted = 0x80;
  std::string paintName_;
  engine::Rect paintBounds_{};
  std::vector<Vec2> paint_;
  int across_ = 1, down_ = 1;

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

void HintFinger(engine::Node& hint, engine::Node& hand, Vec2 point) {
  hint.Add<engine::Panel>();
  auto& keeper = hint.Add<HintHand>();
  keeper.hand = &hand;
  keeper.point = point;
}

}  // namespace kit
