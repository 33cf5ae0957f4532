/*
 * Joins the text of a list of source functions in each frame and writes it to one label. Log lines
 * come by another path: a listener queues them under a mutex, and Log copies them out under the
 * same one. Both the listening and the drawing depend on isScreen, and drawing also needs the
 * label found at the start.
 */
#include "foundation/ui/draw_view.h"

#include <malloc.h>
#include <unistd.h>

#include <mutex>

#include "engine/core/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "foundation/util/strings.h"

using Halvenor::Basic::String::Append;

namespace {

// The local server logs from its own threads.
std::mutex logMutex;

}  // namespace

void DrawView::OnCreate() {
  if (isScreen) engine::SetLogListener(HandleLog);
}

void DrawView::OnDestroy() {
  if (isScreen) engine::SetLogListener(nullptr);
}

void DrawView::OnStart() {
  node().KeepAcrossScenes();
  if (engine::Node* text = isScreen ? engine::world::Find("Debug/Text") : nullptr) guiText = text->Get<engine::Label>();
}

void DrawView::OnFrame() {
  if (!isScreen || !guiText) return;
  std::string text;
  for (const DrawScreen& source : debugDelegate) text += source();
  guiText->text(text);
}

std::string DrawView::Memory() {
  return Append("Memory : ", mallinfo2().uordblks >> 20, " / ", sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20,
                " MB\n");
}

std::string DrawView::FrameRate() {
  ++frame;
  // Recomputed at most twice a second, from the calls counted since: 30 calls in 0.5 seconds give
  // 60.
  if (const double time = engine::clock::RealTime() - oldTime; time >= INTERVAL) {
    frameRate = static_cast<float>(std::exchange(frame, 0) / time);
    oldTime += time;
  }
  return Append("FPS : ", frameRate, "\n");
}

std::string DrawView::Log() {
  const std::scoped_lock lock(logMutex);
  std::string text;
  for (const std::string& line : logQueue) text += line;
  return text;
}

void DrawView::HandleLog(engine::LogLevel level, std::string_view message) {
  if (level == engine::LogLevel::Warning) return;
  const std::scoped_lock lock(logMutex);
  // Dropping the oldest line before adding one keeps the queue at 30 or fewer.
  if (logQueue.size() == MAX_LOG_QUEUE) logQueue.pop_front();
  logQueue.push_back(Append(level == engine::LogLevel::Error ? "Error" : "Log", " : ", message, "\n"));
}
