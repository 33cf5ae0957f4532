// Whole-number points, conversions between vectors and rectangles, and a distance covered over a time.
#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/core/math.h"

namespace Halv {

struct Point {
  static Point One() { return {1, 1}; }
  static Point Zero() { return {0, 0}; }

  Point Clone() const { return *this; }
  void Set(Point point) { *this = point; }
  void Set(int newX, int newY) { Set(Point{newX, newY}); }
  void Set(float newX, float newY) { Set(engine::Truncate(newX), engine::Truncate(newY)); }
  void Set(engine::Vec2 vector) { Set(vector.x, vector.y); }

  std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
  bool operator==(const Point&) const = default;
  bool Equals(Point other) const { return *this == other; }
  int Hash() const { return static_cast<int>((0u + x + y) ^ (0u + x - y)); }

  int x = 0, y = 0;
};

class SpeedPerTime {
 public:
  SpeedPerTime() = default;
  SpeedPerTime(float time, float distance)
      : time(time), distance(distance), topTime(std::abs(time)), topDistance(std::abs(distance)) {}

  float Time() const { return time; }
  float Distance() const { return distance; }
  // How far it goes in that time, or in this frame.
  float Speed(float t = engine::clock::Delta()) const { return distance * t / time; }

  bool RangeDistance(float d, bool includ = true) { return Within(topDistance, d, includ); }
  bool RangeTime(float t) { return Within(topTime, t, true); }

 private:
  // A range runs from -top to top. An empty one takes its size from the first value that is not 0.
  static bool Within(float& top, float value, bool inclusive) {
    if (top == 0) top = std::abs(value);
    return inclusive ? std::abs(value) <= top : std::abs(value) < top;
  }

  float time = 0, distance = 0;
  float topTime = 0, topDistance = 0;
};

}  // namespace Halv

namespace Halvenor::Basic {

using Point = Halv::Point;

namespace Vector {

inline engine::Vec3 Clone(engine::Vec3 vector) { return vector; }
inline engine::Vec2 ToVector2(engine::Rect rect) { return rect.min; }
inline engine::Vec3 ToVector3(Point point) { return {point.x, point.y, 0}; }
inline engine::Vec3 ToVector3(engine::Rect rect) { return {rect.min, rect.size().x}; }
inline Point ToPoint(engine::Vec2 vector) { return {engine::Truncate(vector.x), engine::Truncate(vector.y)}; }
inline engine::Rect ToRect(engine::Vec3 vector) { return {vector, {vector.x + vector.z, vector.y}}; }
inline engine::Rect ToRect(engine::Vec2 vector) { return {vector, vector}; }

}  // namespace Vector
}  // namespace Halvenor::Basic
