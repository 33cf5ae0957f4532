// An Ogg Vorbis file being decoded to 16-bit samples.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <vector>

namespace engine::audio {

class OggFile {
 public:
  explicit OggFile(const std::filesystem::path& path);
  ~OggFile();
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;

  // False for a file that is absent, damaged, or neither mono nor stereo; nothing else may be asked then.
  bool isUsable() const { return seconds_ > 0; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  double seconds() const { return seconds_; }

  // The next stretch of sound. At the end it comes short, or with `wrap` goes on from the start without a gap.
  std::vector<char> Read(double seconds, bool wrap);

 private:
  OggVorbis_File file_{};
  bool open_;
  int channels_ = 0;
  int rate_ = 0;
  double seconds_ = 0;
};

}  // namespace engine::audio
