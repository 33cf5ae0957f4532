// What a player would see on the screen now, in the driver's points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/record.h"

namespace engine {
class Node;
}

namespace drive {

struct Sighting {
  std::string object;
  std::optional<std::string> sprite, text;
  int x = 0, y = 0;  // The centre.
  int w = 0, h = 0;
  bool tappable = false;  // A tap there reaches a collider on this object or on one that holds it.

  engine::Vec2 center() const { return engine::Vec2(x, y); }
  RECORD_FIELDS(object, sprite, text, x, y, w, h, tappable)
};

// Back to front.
std::vector<Sighting> Look();

// A collider that a touch can reach.
struct Target {
  const engine::Node* node;
  engine::Vec2 point;
  bool listens;  // Otherwise it only stops touches, or answers to a ray as a block or a cat does.
};

// Back to front; good until the next frame.
std::vector<Target> Targets();

// Where to tap, when there is such a thing in sight. Of several, one that can be tapped wins, then a text that matches
// whole, then the one in front.
std::optional<engine::Vec2> FindText(std::string_view part);  // A line break matches a space, or nothing.
std::optional<engine::Vec2> FindSprite(std::string_view name);
std::optional<engine::Vec2> FindObject(std::string_view path);  // "Close", or "Shop/Close" for one anywhere in "Shop".
// Only where a touch would reach that object's own collider.
std::optional<engine::Vec2> FindButton(std::string_view path);
// What keeps the widgets that match from being wholly in sight: KIND is text, sprite or object, as for the finders.
// Nothing when every one lies all on the screen with nothing of a nearer camera over it, as the bars and windows are to
// a map.
std::optional<std::string> WhatHides(std::string_view kind, std::string_view what);
// What a tour's finger points at.
std::optional<engine::Vec2> FindPointedPlace();

// How the words sit on the buttons in sight that the path names ("Buy", or "Shop/Buy" for those in "Shop"): empty when
// each keeps them, outline and all, well inside its face at a size that reads, else what is wrong. Throws when no such
// button is in sight.
std::string Crowding(std::string_view path);

// How the texts in sight within the object that the path names are printed: empty when each keeps the lines it was
// written in, at a size that reads, clear of the other texts and of any button but its own; else what is wrong. Rows
// scrolled out of the list count too. Throws when there is no text within it.
std::string Misprinting(std::string_view path);

}  // namespace drive
