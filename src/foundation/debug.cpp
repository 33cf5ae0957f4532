/*
 * Sends the game's messages to the engine's log through Write, the one place that decides whether
 * a build logs at all. The drawing and break calls end up there too, as Info lines.
 */
#include "foundation/debug.h"

#include <fmt/format.h>

#include "engine/io/log.h"
#include "engine/scene/node.h"

namespace {

void Write(engine::LogLevel level, std::string_view message, const engine::Node* context) {
  // Tested before the context is formatted in, as in "saved (Player)". DrawLine, however, has
  // already built its text by then.
  if (!Debug::isDebugBuild) return;
  engine::Log(level, context ? fmt::format("{} ({})", message, context->name) : std::string(message));
}

}  // namespace

void Debug::Log(std::string_view message, const engine::Node* context) {
  Write(engine::LogLevel::Info, message, context);
}

void Debug::LogWarning(std::string_view message, const engine::Node* context) {
  Write(engine::LogLevel::Warning, message, context);
}

void Debug::LogError(std::string_view message, const engine::Node* context) {
  Write(engine::LogLevel::Error, message, context);
}

void Debug::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color, float, bool) {
  Log(fmt::format("line ({}, {}) to ({}, {})", start.x, start.y, end.x, end.y));
}

void Debug::DrawRay(engine::Vec3 start, engine::Vec3 direction, engine::Color color, float duration, bool depthTest) {
  // A ray is given by its direction, so the end point is start plus direction, length included.
  DrawLine(start, start + direction, color, duration, depthTest);
}

void Debug::Break() { Log("break"); }
