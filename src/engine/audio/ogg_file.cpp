/*
 * Opens an Ogg Vorbis file and decodes it in order, each Read going on where the last one stopped.
 * The length stays 0 when opening fails or there are more than two channels, and isUsable goes by
 * that.
 */
#include "engine/audio/ogg_file.h"

#include <bit>

namespace engine::audio {

OggFile::OggFile(const std::filesystem::path& path) : open_(ov_fopen(path.c_str(), &file_) == 0) {
  if (!open_) return;
  const vorbis_info* info = ov_info(&file_, -1);
  channels_ = info->channels;
  rate_ = static_cast<int>(info->rate);
  if (channels_ <= 2) seconds_ = ov_time_total(&file_, -1);
}

OggFile::~OggFile() {
  if (open_) ov_clear(&file_);
}

std::vector<char> OggFile::Read(double seconds, bool wrap) {
  constexpr int SampleBytes = 2;
  constexpr int BigEndian = std::endian::native == std::endian::big;
  // The cast comes before the products to keep whole sample frames: 0.2 s of stereo at 44100 Hz is
  // 8820 * 2 * 2 = 35280 bytes.
  std::vector<char> bytes(static_cast<size_t>(seconds * rate_) * channels_ * SampleBytes);
  size_t filled = 0;
  bool justWrapped = false;
  while (filled < bytes.size()) {
    const int room = static_cast<int>(bytes.size() - filled);
    const long count = ov_read(&file_, bytes.data() + filled, room, BigEndian, SampleBytes, 1, nullptr);
    if (count > 0) {
      filled += count;
    } else if (count < 0 || !wrap || justWrapped || ov_pcm_seek(&file_, 0) != 0) {
      break;
    }
    // Meeting the end again straight after a rewind means that nothing decodes; without this flag
    // the loop would not end.
    justWrapped = count == 0;
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace engine::audio
