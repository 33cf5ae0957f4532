// The thread that decodes sound and works the channels. No frame waits for it, and music outlasts a long frame.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/channel.h"

namespace engine::audio {

class Player {
 public:
  // Needs a current OpenAL context for as long as it lives.
  Player();

  // These only post their work, which is done in the order given.
  int Add(std::filesystem::path file, double seconds);
  void Order(int channel, std::function<void(Channel&)> order);
  void Remove(int channel);

 private:
  void Post(std::function<void()> work);
  void Run(std::stop_token stop);

  int lastChannel_ = 0;
  std::map<int, Channel> channels_;  // The thread alone touches these.

  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::vector<std::function<void()>> waiting_;
  std::jthread thread_;
};

}  // namespace engine::audio
