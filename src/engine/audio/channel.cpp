/*
 * Plays one clip through one OpenAL source, in one of two ways fixed at construction by the clip's
 * length. A short clip is decoded at once into the first buffer, which stays attached to the
 * source. A longer one is decoded piece by piece, its buffers moving from the spare list to the
 * source's queue and back once played, so Feed has to be called again and again after Start.
 */
#include "engine/audio/channel.h"

#include <AL/al.h>

namespace engine::audio {
namespace {

constexpr double LongestEffect = 6;
// Twelve such buffers hold up to 2.4 s at normal pitch, and one Feed adds at most three of them,
// 0.6 s.
constexpr double BufferSeconds = 0.2;

}  // namespace

Channel::Channel(std::filesystem::path file, double seconds)
    : file_(std::move(file)), streamed_(seconds > LongestEffect) {
  alGenSources(1, &source_);
  alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  if (streamed_) return;
  OggFile whole(file_);
  // Asks for a little more than the length, so that rounding cannot cut the tail; Read returns
  // only what it decoded.
  if (Fill(buffers_[0], whole, seconds + BufferSeconds, false)) {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffers_[0]));
  }
}

Channel::~Channel() {
  alDeleteSources(1, &source_);
  alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void Channel::Configure(float volume, float pitch, bool loop) {
  loop_ = loop;
  alSourcef(source_, AL_GAIN, volume);
  alSourcef(source_, AL_PITCH, pitch);
  // A stream wraps inside OggFile::Read instead, since a looping source does not report its queued
  // buffers as processed and Feed would get none back.
  alSourcei(source_, AL_LOOPING, loop && !streamed_);
}

void Channel::Start() {
  Stop();
  if (!streamed_) return alSourcePlay(source_);
  stream_.emplace(file_);
  spare_.assign(buffers_.begin(), buffers_.end());
  Feed();
}

void Channel::Pause() { alSourcePause(source_); }

void Channel::Resume() {
  // Playing a source that is not paused would start it from the beginning.
  if (Ask(AL_SOURCE_STATE) == AL_PAUSED) alSourcePlay(source_);
}

void Channel::Stop() {
  alSourceStop(source_);
  // Setting buffer 0 empties the whole queue, played or not, which lets Start count all the
  // buffers as spare. It is allowed only once the source has stopped.
  if (streamed_) alSourcei(source_, AL_BUFFER, 0);
  stream_.reset();
}

void Channel::Feed() {
  if (!stream_) return;
  // Asked first: a source that runs dry after this point still holds played buffers, and must not repeat them.
  const int state = Ask(AL_SOURCE_STATE);
  for (int played = Ask(AL_BUFFERS_PROCESSED); played > 0; --played) {
    alSourceUnqueueBuffers(source_, 1, &spare_.emplace_back());
  }
  // A few buffers at a time, so that a stream is heard soon after it starts.
  for (int i = 0; i < 3 && !spare_.empty() && Fill(spare_.back(), *stream_, BufferSeconds, loop_); ++i) {
    alSourceQueueBuffers(source_, 1, &spare_.back());
    spare_.pop_back();
  }
  // Starts a new stream, and restarts one whose queue ran dry. At the end of a clip nothing is
  // queued, so it stays stopped.
  if (state != AL_PLAYING && state != AL_PAUSED && Ask(AL_BUFFERS_QUEUED) > 0) alSourcePlay(source_);
}

bool Channel::Fill(unsigned buffer, OggFile& from, double seconds, bool wrap) {
  if (!from.isUsable()) return false;
  const std::vector<char> samples = from.Read(seconds, wrap);
  if (samples.empty()) return false;
  const ALenum format = from.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size()), from.rate());
  return true;
}

int Channel::Ask(int property) const {
  ALint value = 0;
  alGetSourcei(source_, property, &value);
  return value;
}

}  // namespace engine::audio
