// A development overlay: memory, frame rate and the last lines of the log, on the label at "Debug/Text".
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/log.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
}

class DrawView : public engine::Component {
 public:
  using DrawScreen = std::function<std::string()>;

  static constexpr float INTERVAL = 0.5f;
  static constexpr std::size_t MAX_LOG_QUEUE = 30;

  // Must be set before OnCreate and left alone until OnDestroy, as both read it to install and
  // remove the log listener.
  bool isScreen = false;
  engine::Ref<engine::Label> guiText;
  // The texts are joined in this order with nothing between them, so a source ends its own line.
  std::vector<DrawScreen> debugDelegate{Memory, FrameRate, Log};

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static std::string Memory();
  static std::string FrameRate();
  static std::string Log();
  static void HandleLog(engine::LogLevel level, std::string_view message);

  static inline double oldTime = 0;
  static inline float frameRate = 0;
  static inline int frame = 0;
  // Oldest line first. Hold logMutex for every access, since lines can arrive from other threads.
  static inline std::deque<std::string> logQueue;
};
