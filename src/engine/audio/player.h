// The thread that decodes sound and works the channels. No frame waits for it, and music outlasts a long frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/channel.h"

namespace engine::audio {

// How a channel sounds.
struct Tone {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class Player {
 public:
  // What a channel is asked to do. Start sets the tone first, so that starting a sound is one order.
  enum class Command : uint8_t { Configure, Start, Pause, Resume, Stop };

  // Needs a current OpenAL context for as long as it lives.
  Player();

  // These only post their work, which is done in the order given once it is handed over.
  int Add(const std::filesystem::path& file, double seconds);
  void Order(int channel, Command command, Tone tone = {});
  void Remove(int channel);
  // Wakes the thread for what was posted, and to feed the streams. Called once a frame, after the step, so that the
  // thread works between one step and the next rather than beside one: opening a clip and decoding a stream allocate,
  // and the heap's lock is shared with the frame. While no frames come the orders wait, and the streams are still fed
  // at an interval.
  void HandOver();

 private:
  // Held by value, so that posting one allocates nothing once the queues have their room (an Add's file name aside).
  struct Work {
    enum class Kind : uint8_t { Add, Order, Remove };
    Kind kind;
    Command command = Command::Stop;
    int channel;
    Tone tone;
    double seconds = 0;
    std::string file;  // for Add alone; a string, as a path costs more to move
  };

  void Post(Work work);
  void Do(Work& work);
  void Run(std::stop_token stop);

  int lastChannel_ = 0;
  std::map<int, Channel> channels_;  // The thread alone touches these,
  std::vector<Work> due_;            // and this.

  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::vector<Work> waiting_;
  bool handedOver_ = false;
  std::jthread thread_;
};

}  // namespace engine::audio
