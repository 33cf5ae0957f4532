/*
 * Tells what a player could see and touch at this moment, by surveying the scene's widgets and
 * colliders anew for each question. The searches by text, sprite and object put their candidates
 * to a Choice, which ranks them with the help of a Reach; the search for a button goes through
 * Targets instead. Other functions judge the layout and describe the first trouble they find.
 * Geometry is worked out in the survey's screen space, and points are turned over by Flipped just
 * before they are handed out.
 */
#include "drive/sight.h"

#include <fmt/core.h>

#include <ranges>

#include "drive/driver.h"
#include "engine/scene/node.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"

namespace drive {
namespace {

using namespace engine;

// Rounding comes before the cut to an integer, so 3.6 gives 4 rather than 3.
int Rounded(float value) { return Truncate(std::round(value)); }

// Where touches land. The scene is walked at the first question, and only then.
class Reach {
 public:
  const std::vector<Seen<BoxCollider>>& colliders() {
    // The answer is kept for the life of the object, so a Reach should serve one question and not
    // outlive a change in the scene.
    if (!colliders_) colliders_ = SurveyColliders();
    return *colliders_;
  }

  const BoxCollider* Topmost(Vec2 screen) {
    // The survey lists what lies in front last, so the first hit from the back of the list is the
    // one that a touch would meet.
    for (const Seen<BoxCollider>& seen : colliders() | std::views::reverse) {
      if (Covers(seen, screen)) return seen.component;
    }
    return nullptr;
  }

  // A window's backdrop holds its labels and stops touches, but that makes no label a button: a holder must listen.
  bool IsTappable(const Node& node, Vec2 screen) {
    const BoxCollider* hit = Topmost(screen);
    if (!hit) return false;
    // A node whose own collider is hit passes without a listener; only a collider further up must
    // have one.
    return &hit->node() == &node || (node.IsInside(hit->node()) && hit->node().Get<PointerListener>());
  }

 private:
  std::optional<std::vector<Seen<BoxCollider>>> colliders_;
};

// The best of the places offered; of equals, the last.
class Choice {
 public:
  void Offer(Vec2 point, bool tappable, bool whole = true) {
    // Being tappable outweighs being whole: a tappable partial match ranks 2, an untappable whole
    // one 1, and one that is both 3. As the rank starts at 0 and equals are accepted, even a
    // partial match out of reach is kept when nothing better comes.
    if (const int rank = 2 * tappable + whole; rank >= rank_) {
      rank_ = rank;
      best = point;
    }
  }

  void Offer(const Seen<Widget>& seen, Reach& reach, bool whole = true) {
    const Rect shown = ShownBounds(seen);
    if (!HasArea(shown)) return;
    // The middle of the part that shows, not of the whole widget, which may be clipped away. The
    // reach is asked with the point before it is flipped, as colliders are compared in the
    // survey's space.
    const Vec2 center = Flipped(shown.center());
    Offer(Vec2(Rounded(center.x), Rounded(center.y)), reach.IsTappable(seen.component->node(), shown.center()), whole);
  }

  std::optional<Vec2> best;

 private:
  int rank_ = 0;
};

// The path's last name is the node's, and the names before it are those of ancestors, in order.
bool Matches(const Node& node, const std::vector<std::string>& path) {
  // The path must hold at least one name.
  if (node.name != path.back()) return false;
  auto wanted = path.rbegin() + 1;
  for (const Node* above = node.parent(); above && wanted != path.rend(); above = above->parent()) {
    // Ancestors may be skipped: "Shop/Buy" fits a Buy inside a Panel inside a Shop. Taking the
    // nearest ancestor that fits leaves the most candidates for the names still wanted, so no
    // second attempt is needed.
    if (above->name == *wanted) ++wanted;
  }
  return wanted == path.rend();
}

bool IsDrawn(const Seen<Widget>& seen) {
  if (!HasArea(ShownBounds(seen))) return false;
  if (const auto* label = dynamic_cast<const Label*>(seen.component)) return !label->PlainText().empty();
  const auto* sprite = dynamic_cast<const Sprite*>(seen.component);
  // A widget that is neither label nor sprite counts as not drawn, and so does a sprite whose
  // natural size has no area.
  return sprite && HasArea({{0, 0}, sprite->NaturalSize()});
}

std::string Describe(const Seen<Widget>& seen) {
  if (const auto* label = dynamic_cast<const Label*>(seen.component)) {
    return fmt::format("the text \"{}\"", label->PlainText());
  }
  const auto* sprite = dynamic_cast<const Sprite*>(seen.component);
  return fmt::format("the sprite {} of {}", sprite ? sprite->spriteName() : "", seen.component->node().name);
}

}  // namespace

std::optional<std::string> WhatHides(std::string_view kind, std::string_view what) {
  const std::vector<std::string> path = Split(what, "/");
  const auto matches = [&](const Widget& widget) {
    if (kind == "object") {
      // A widget belongs to the object when it or any ancestor fits the path, so each picture and
      // text inside the object is checked.
      for (const Node* node = &widget.node(); node; node = node->parent()) {
        if (Matches(*node, path)) return true;
      }
      return false;
    }
    if (kind == "sprite") {
      const auto* sprite = dynamic_cast<const Sprite*>(&widget);
      return sprite && sprite->spriteName() == what;
    }
    // Any other kind is taken as text. Line breaks become spaces, so words are found across the
    // lines of a label.
    const auto* label = dynamic_cast<const Label*>(&widget);
    return label && ReplaceAll(label->PlainText(), "\n", " ").find(what) != std::string::npos;
  };

  const std::vector<Seen<Widget>> widgets = SurveyWidgets();
  bool seen = false;
  for (const Seen<Widget>& sought : widgets) {
    // Each drawn match has to pass, not just one: a single copy that is cut off or covered is
    // enough for a complaint. An empty optional means that at least one was found and none had
    // trouble.
    if (!IsDrawn(sought) || !matches(*sought.component)) continue;
    seen = true;
    const Rect whole = Enclose(sought.toScreen, sought.component->Bounds());
    const Rect shown = ShownBounds(sought);
    // The differences at both ends of an axis are added up, so 0.3 cut off at the left and 0.3 at
    // the right make 0.6 and are reported, while 0.5 in all is let pass.
    if (glm::any(glm::greaterThan(glm::abs(whole.min - shown.min) + glm::abs(whole.max - shown.max), Vec2(0.5f)))) {
      return fmt::format("part of {} is off the screen", Describe(sought));
    }
    for (const Seen<Widget>& other : widgets) {
      const Rect over = ShownBounds(other);
      const Rect shared{glm::max(over.min, whole.min), glm::min(over.max, whole.max)};
      // Only widgets of a higher camera count as covering. Within one camera, overlapping is not
      // reported, or a text would be at odds with whatever is drawn around it.
      if (other.order.camera > sought.order.camera && IsDrawn(other) && HasArea(shared)) {
        return fmt::format("{} lies over {}", Describe(other), Describe(sought));
      }
    }
  }
  if (!seen) return fmt::format("no {} \"{}\" is in sight", kind, what);
  return std::nullopt;
}

std::vector<Sighting> Look() {
  std::vector<Sighting> sightings;
  Reach reach;
  for (const Seen<Widget>& seen : SurveyWidgets()) {
    const Rect shown = ShownBounds(seen);
    if (!HasArea(shown)) continue;
    Sighting sighting{.object = seen.component->node().name};
    if (const auto* label = dynamic_cast<const Label*>(seen.component)) {
      sighting.text = label->PlainText();
      // Labels without text and sprites without a size are left out, though they take up room on
      // the screen.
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
    // Asked at the exact center; the rounded and flipped x and y are only for the reader.
    sighting.tappable = reach.IsTappable(seen.component->node(), shown.center());
    sightings.push_back(std::move(sighting));
  }
  return sightings;
}

std::vector<Target> Targets() {
  std::vector<Target> targets;
  Reach reach;
  for (const Seen<BoxCollider>& seen : reach.colliders()) {
    const BoxCollider& box = *seen.component;
    // The middle may be covered or clipped away where a corner is not.
    for (const Vec2& share : {Vec2(0), Vec2(-0.4f), Vec2(0.4f)}) {
      const Vec2 screen = seen.toScreen * (box.center + share * box.size);
      // A place counts only where this very box is in front. A collider covered at all three
      // places is left out of the list, which FindButton then takes as not found.
      if (reach.Topmost(screen) != &box) continue;
      targets.push_back({&box.node(), Flipped(screen), box.node().Get<PointerListener>() != nullptr});
      break;
    }
  }
  return targets;
}

std::optional<Vec2> FindText(std::string_view part) {
  Choice choice;
  Reach reach;
  for (const Seen<Widget>& seen : SurveyWidgets()) {
    const auto* label = dynamic_cast<const Label*>(seen.component);
    if (!label) continue;
    // A break may stand for a space or for nothing, so "Play\nnow" is searched as "Play now" and
    // as "Playnow". A label offered twice does no harm, as both offers name the same place.
    for (const std::string plain = label->PlainText(); const char* lineBreak : {" ", ""}) {
      const std::string text = ReplaceAll(plain, "\n", lineBreak);
      // A label that says exactly what was asked ranks above one that merely contains it, if both
      // are equally tappable.
      if (text.find(part) != std::string::npos) choice.Offer(seen, reach, text == part);
    }
  }
  return choice.best;
}

std::optional<Vec2> FindSprite(std::string_view name) {
  Choice choice;
  Reach reach;
  for (const Seen<Widget>& seen : SurveyWidgets()) {
    const auto* sprite = dynamic_cast<const Sprite*>(seen.component);
    // The name must agree in full. Between sprites of equal rank the later one in the survey wins,
    // which is the one in front.
    if (sprite && sprite->spriteName() == name && HasArea({{0, 0}, sprite->NaturalSize()})) choice.Offer(seen, reach);
  }
  return choice.best;
}

std::optional<Vec2> FindObject(std::string_view path) {
  const std::vector<std::string> names = Split(path, "/");
  Choice choice;
  Reach reach;
  // An object shows through any widget inside it. Front to back, so that its background has the last word.
  for (const auto widgets = SurveyWidgets(); const Seen<Widget>& seen : widgets | std::views::reverse) {
    for (const Node* node = &seen.component->node(); node; node = node->parent()) {
      if (!Matches(*node, names)) continue;
      const Rect shown = ShownBounds(seen);
      // Offered as a partial match, so the object's own collider wins when both are tappable. A
      // tappable widget still beats a collider that is covered, by 2 to 1.
      if (HasArea(shown)) choice.Offer(Flipped(shown.center()), reach.IsTappable(*node, shown.center()), false);
    }
  }
  // Its own collider is the better place, unless that is clipped away or off the screen. In the order of the tree.
  std::vector<Seen<BoxCollider>> own = reach.colliders();
  std::erase_if(own, [&](const Seen<BoxCollider>& seen) { return !Matches(seen.component->node(), names); });
  std::ranges::sort(own, {}, [](const Seen<BoxCollider>& seen) { return seen.order.sequence; });
  for (const Seen<BoxCollider>& seen : own) {
    const Vec2 screen = seen.toScreen * seen.component->center;
    // Covers fails where the collider's center is clipped away, and then the places offered by the
    // widgets stand.
    if (Covers(seen, screen)) choice.Offer(Flipped(screen), reach.IsTappable(seen.component->node(), screen));
  }
  return choice.best;
}

std::optional<Vec2> FindButton(std::string_view path) {
  const std::vector<std::string> names = Split(path, "/");
  // Searched from the front, so the first match is the topmost. Whether it listens for touches is
  // not asked here; Target carries that along.
  for (const auto targets = Targets(); const Target& target : targets | std::views::reverse) {
    if (Matches(*target.node, names)) return target.point;
  }
  return std::nullopt;
}

std::string Crowding(std::string_view path) {
  // The face's frame takes some 5 units of this; the rest is air between it and the words' outline.
  constexpr float Clearance = 8, SmallestLetters = 14;
  // The path names the button, and its labels are found by looking up from each one. An empty
  // result means that every label examined has room enough.
  const std::vector<std::string> names = Split(path, "/");
  bool seen = false;
  for (const Seen<Widget>& shown : SurveyWidgets()) {
    const auto* label = dynamic_cast<const Label*>(shown.component);
    const auto* button = label ? label->node().GetInParents<engine::Button>() : nullptr;
    if (!button || !Matches(button->node(), names)) continue;
    const Sprite* face = button->face ? button->face->Get<Sprite>() : nullptr;
    const std::vector<Rect> lines = label->PrintedLines();
    if (!face || lines.empty()) continue;
    seen = true;
    // A letter is as tall as the size that the label has shrunk to, and its outline shrinks with it.
    const float size = lines.front().size().y;
    // An outline of 4 at font size 40 becomes 2 when the letters have shrunk to 20. A font size of
    // zero would otherwise be the divisor.
    const float outline = label->fontSize > 0 ? label->outline * size / label->fontSize : 0;
    const Rect printed = label->PrintedBounds();
    const Rect inked = Enclose(shown.toScreen, {printed.min - outline, printed.max + outline});
    const Rect room = Enclose(NodeToScreen(face->node()), face->Bounds());
    // The smallest of the four gaps decides, and it is negative where the ink sticks out over the
    // face. Gaps of 10, 15, 6 and 9 give 6, which is reported.
    const float clear = std::min(
        {inked.min.x - room.min.x, room.max.x - inked.max.x, inked.min.y - room.min.y, room.max.y - inked.max.y});
    const std::string words = ReplaceAll(label->PlainText(), "\n", " ");
    if (clear < Clearance) return fmt::format("\"{}\" comes within {:.1f} of the edge of {}", words, clear, path);
    // This height is in the label's own units, before toScreen is applied, unlike the gap above.
    if (size < SmallestLetters) return fmt::format("\"{}\" on {} has shrunk to {:.1f}", words, path, size);
  }
  // Finding nothing to measure is an error rather than a pass, so a mistyped path cannot look like
  // a good layout.
  if (!seen) throw Failure(fmt::format("no {} with words on it is in sight", path));
  return {};
}

namespace {

// Where the two do not meet, a maximum falls below its minimum; callers test the result with
// HasArea.
Rect Shared(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

// The part of each line's letters that shows on the screen; the outline is ink too.
std::vector<Rect> InkedLines(const Seen<Widget>& shown, const Label& label) {
  std::vector<Rect> lines = label.PrintedLines();
  const float outline =
      label.fontSize > 0 && !lines.empty() ? label.outline * lines.front().size().y / label.fontSize : 0;
  // A line that is clipped away keeps its entry, so that the number of entries is still the number
  // of lines printed.
  for (Rect& line : lines) line = Shared(shown.clip, Enclose(shown.toScreen, {line.min - outline, line.max + outline}));
  return lines;
}

bool Overlaps(const Rect& a, const Rect& b) { return HasArea(Shared(a, b)); }

}  // namespace

std::string Misprinting(std::string_view path) {
  constexpr float SmallestLetters = 14;
  const std::vector<std::string> names = Split(path, "/");
  const auto within = [&](const Node& node) {
    // Here the path names whatever holds the texts, a window for instance, and everything below it
    // is examined together.
    for (const Node* above = &node; above; above = above->parent()) {
      if (Matches(*above, names)) return true;
    }
    return false;
  };
  struct Printed {
    const Label* label;
    const engine::Button* button;
    std::vector<Rect> lines;
  };
  std::vector<Printed> texts;
  std::vector<std::pair<const engine::Button*, Rect>> faces;
  for (const Seen<Widget>& shown : SurveyWidgets()) {
    if (!within(shown.component->node())) continue;
    const engine::Button* button = shown.component->node().GetInParents<engine::Button>();
    if (const auto* label = dynamic_cast<const Label*>(shown.component)) {
      // The button a label sits on is kept with it, so that its own face can be told from those of
      // others below.
      if (!label->PlainText().empty()) texts.push_back({label, button, InkedLines(shown, *label)});
    } else if (button && button->face && &*button->face == &shown.component->node()) {
      faces.emplace_back(button, ShownBounds(shown));
    }
  }
  if (texts.empty()) throw Failure(fmt::format("no {} with words in it is in sight", path));

  for (const Printed& text : texts) {
    // Nothing printed means nothing to measure, and it would leave no first line for the size
    // check.
    if (text.lines.empty()) continue;
    const std::string plain = text.label->PlainText();
    const std::string words = ReplaceAll(plain, "\n", " ");
    size_t written = 0;
    for (const std::string& line : Split(plain, "\n")) written += !line.empty();
    // Empty lines are not counted as written, so "One\n\ntwo" has two. More lines in print than
    // that means that the label had to wrap its words.
    if (text.lines.size() > written) {
      return fmt::format("\"{}\" is written in {} lines and printed in {}", words, written, text.lines.size());
    }
    if (const float size = text.label->PrintedLines().front().size().y; size < SmallestLetters) {
      return fmt::format("\"{}\" has shrunk to {:.1f}", words, size);
    }
    for (const Rect& line : text.lines) {
      for (const auto& [button, face] : faces) {
        // A text may lie on its own button. One that belongs to no button has a null here and is
        // reported on any face it touches.
        if (button != text.button && Overlaps(line, face)) {
          return fmt::format("\"{}\" runs onto the button {}", words, button->node().name);
        }
      }
      for (const Printed& other : texts) {
        // Lines of the same label are not compared with each other, only with those of other
        // labels.
        if (&other == &text) continue;
        for (const Rect& otherLine : other.lines) {
          if (Overlaps(line, otherLine)) {
            return fmt::format("\"{}\" and \"{}\" overlap", words, ReplaceAll(other.label->PlainText(), "\n", " "));
          }
        }
      }
    }
  }
  return {};
}

std::optional<Vec2> FindPointedPlace() {
  constexpr Vec2 BeyondTheTip{0, 56};
  for (const Seen<Widget>& seen : SurveyWidgets()) {
    const auto* hand = dynamic_cast<const Sprite*>(seen.component);
    // The hand bobs; its holder keeps still.
    if (hand && hand->spriteName() == "tutorial_finger" && !hand->flipY) {
      // The offset goes through the holder's transform, so it turns and scales with the holder.
      // The first unflipped hand in the survey decides.
      return Flipped(NodeToScreen(*hand->node().parent()) * BeyondTheTip);
    }
  }
  return std::nullopt;
}

}  // namespace drive
