// The sound card, for as long as this lives. Finding one is slow, so that goes on while the rest of the game starts.
#pragma once

#include <future>

namespace engine::audio {

class SoundCard {
 public:
  // Make it before any other thread, since it sets a variable of the environment.
  SoundCard();
  ~SoundCard();

  // Comes before any source is made. Without a card it warns, and the game runs silent.
  void Await();

 private:
  std::future<void> opening_;
};

}  // namespace engine::audio
