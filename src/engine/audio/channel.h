// One OpenAL source and what feeds it. An effect is decoded whole when first played; music is streamed.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/audio/ogg_file.h"

namespace engine::audio {

class Channel {
 public:
  Channel(std::filesystem::path file, double seconds);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void Configure(float volume, float pitch, bool loop);
  void Start();
  void Pause();
  void Resume();
  void Stop();
  // Keeps a stream's queue full.
  void Feed();

 private:
  bool Fill(unsigned buffer, OggFile& from, double seconds, bool wrap);
  int Ask(int property) const;

  std::filesystem::path file_;
  bool streamed_;
  bool loop_ = false;
  unsigned source_ = 0;
  std::array<unsigned, 12> buffers_{};
  std::vector<unsigned> spare_;
  std::optional<OggFile> stream_;
};

}  // namespace engine::audio
