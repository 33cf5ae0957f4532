#include "drive/sight.h"

#include <ranges>

#include "drive/driver.h"
#include "engine/scene/world.h"
#include "engine/text/strings.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"

namespace drive {
namespace {

using namespace engine;

int Rounded(float value) { return Truncate(std::round(value)); }

// A window's backdrop holds its labels and stops touches, but that makes no label a button: a holder must listen.
bool IsTappable(const Node& node, Vec2 screen) {
  const BoxCollider* hit = TopmostCollider(screen);
  if (!hit) return false;
  return &hit->node() == &node || (node.IsInside(hit->node()) && hit->node().Get<PointerListener>());
}

// The best of the places offered; of equals, the last.
class Choice {
 public:
  void Offer(Vec2 point, bool tappable, bool whole = true) {
    if (const int rank = 2 * tappable + whole; rank >= rank_) {
      rank_ = rank;
      best = point;
    }
  }

  std::optional<Vec2> best;

 private:
  int rank_ = 0;
};

// The path's last name is the node's, and the names before it are those of ancestors, in order.
bool Matches(const Node& node, const std::vector<std::string>& path) {
  if (node.name != path.back()) return false;
  auto wanted = path.rbegin() + 1;
  for (const Node* above = node.parent(); above && wanted != path.rend(); above = above->parent()) {
    if (above->name == *wanted) ++wanted;
  }
  return wanted == path.rend();
}

}  // namespace

std::vector<Sighting> Look() {
  std::vector<Sighting> sightings;
  for (const Seen<Widget>& seen : SurveyWidgets()) {
    const Rect shown = ShownBounds(seen);
    if (!HasArea(shown)) continue;
    Sighting sighting{.object = seen.component->node().name};
    if (const auto* label = dynamic_cast<const Label*>(seen.component)) {
      sighting.text = label->PlainText();
      if (sighting.text->empty()) continue;
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(seen.component)) {
      sighting.sprite = sprite->spriteName();
      if (!HasArea({{0, 0}, sprite->NaturalSize()})) continue;
    } else {
      continue;
    }
    const Vec2 center = Flipped(shown.center());
    sighting.x = Rounded(center.x);
    sighting.y = Rounded(center.y);
    sighting.w = Rounded(shown.size().x);
    sighting.h = Rounded(shown.size().y);
    sighting.tappable = IsTappable(seen.component->node(), shown.center());
    sightings.push_back(std::move(sighting));
  }
  return sightings;
}

std::optional<Vec2> FindText(std::string_view part) {
  Choice choice;
  for (const Sighting& sighting : Look()) {
    if (!sighting.text) continue;
    for (const char* lineBreak : {" ", ""}) {
      const std::string text = ReplaceAll(*sighting.text, "\n", lineBreak);
      if (text.find(part) != std::string::npos) choice.Offer(sighting.center(), sighting.tappable, text == part);
    }
  }
  return choice.best;
}

std::optional<Vec2> FindSprite(std::string_view name) {
  Choice choice;
  for (const Sighting& sighting : Look()) {
    if (sighting.sprite == name) choice.Offer(sighting.center(), sighting.tappable);
  }
  return choice.best;
}

std::optional<Vec2> FindObject(std::string_view path) {
  const std::vector<std::string> names = Split(path, "/");
  Choice choice;
  // An object shows through any widget inside it. Front to back, so that its background has the last word.
  for (const auto widgets = SurveyWidgets(); const Seen<Widget>& seen : widgets | std::views::reverse) {
    const Rect shown = ShownBounds(seen);
    for (const Node* node = &seen.component->node(); node && HasArea(shown); node = node->parent()) {
      if (Matches(*node, names)) choice.Offer(Flipped(shown.center()), IsTappable(*node, shown.center()), false);
    }
  }
  // Its own collider is the better place, unless that is clipped away or off the screen.
  for (const Ref<BoxCollider>& box : world::FindAll<BoxCollider>()) {
    if (!Matches(box->node(), names)) continue;
    const Vec2 screen = NodeToScreen(box->node()) * box->center;
    for (const Seen<BoxCollider>& under : SurveyPoint(screen).colliders) {
      if (under.component == box.get()) choice.Offer(Flipped(screen), IsTappable(box->node(), screen));
    }
  }
  return choice.best;
}

}  // namespace drive
