// The game's log. It reaches the engine's log in a development build and is silent in a release build.
#pragma once

#include <exception>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Node;
}

class Debug {
 public:
#ifdef NDEBUG
  static constexpr bool isDebugBuild = false;
#else
  static constexpr bool isDebugBuild = true;
#endif

  // The context is the object that the line is about.
  static void Log(std::string_view message, const engine::Node* context = nullptr);
  static void LogWarning(std::string_view message, const engine::Node* context = nullptr);
  static void LogError(std::string_view message, const engine::Node* context = nullptr);

  // The engine has no overlay to draw on and no debugger to stop, so these three leave a line in the log.
  static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color = {}, float duration = 0,
                       bool depthTest = true);
  static void DrawRay(engine::Vec3 start, engine::Vec3 direction, engine::Color color = {}, float duration = 0,
                      bool depthTest = true);
  static void Break();

  // Silent in every build.
  static void LogException(const std::exception&) {}
  static void Assert(bool) {}
};
