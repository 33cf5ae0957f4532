#include "engine/audio/audio.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/audio/channel.h"
#include "engine/core/fault.h"
#include "engine/io/files.h"
#include "engine/io/log.h"

namespace engine {
namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;

std::set<AudioSource::Voice*>& Voices() {
  // Never destroyed: a static object may hold a source.
  static auto& voices = *new std::set<AudioSource::Voice*>;
  return voices;
}

}  // namespace

struct AudioSource::Voice {
  enum class State { Stopped, Waiting, Playing, Paused };

  struct Settings {
    std::string clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
  };

  explicit Voice(Settings from) : settings(std::move(from)) { Voices().insert(this); }
  ~Voice() { Voices().erase(this); }

  std::filesystem::path File() const { return AssetPath("audio/" + settings.clip + ".ogg"); }

  // False when there is nothing to play.
  bool Load() {
    if (!length && !settings.clip.empty()) {
      length = audio::OggFile(File()).seconds();
      if (*length <= 0) ReportMissing("sound", settings.clip);
    }
    return length > 0;
  }

  void Configure() {
    if (channel) channel->Configure(settings.volume, settings.pitch, settings.loop);
  }

  void Start() {
    LogInfo("sound {}", settings.clip);
    state = State::Playing;
    position = 0;
    if (context && !channel) channel.emplace(File(), *length);
    Configure();
    if (channel) channel->Start();
  }

  void Update(float seconds) {
    if (state == State::Waiting) {
      wait -= seconds;
      if (wait <= 0) Start();
    } else if (state == State::Playing) {
      position += seconds * settings.pitch;
      if (position >= *length && !settings.loop) state = State::Stopped;
      position = std::fmod(position, *length);
    }
    if (channel && state != State::Paused) channel->Feed();
  }

  Settings settings;
  State state = State::Stopped;
  std::optional<double> length;
  double position = 0;
  float wait = 0;
  std::optional<audio::Channel> channel;
};

using State = AudioSource::Voice::State;

AudioSource::AudioSource(std::string clip, bool loop)
    : voice_(std::make_unique<Voice>(Voice::Settings{.clip = std::move(clip), .loop = loop})) {}

AudioSource::AudioSource(const AudioSource& other) : voice_(std::make_unique<Voice>(other.voice_->settings)) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
  if (this != &other) voice_ = std::make_unique<Voice>(other.voice_->settings);
  return *this;
}

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  if (voice_->state == State::Paused) {
    voice_->state = State::Playing;
    if (voice_->channel) voice_->channel->Resume();
  } else if (voice_->Load()) {
    voice_->Start();
  }
}

void AudioSource::PlayDelayed(float seconds) {
  Stop();
  if (seconds <= 0) return Play();
  if (!voice_->Load()) return;
  voice_->state = State::Waiting;
  voice_->wait = seconds;
}

void AudioSource::Pause() {
  if (voice_->state != State::Playing) {
    if (voice_->state == State::Waiting) Stop();
    return;
  }
  voice_->state = State::Paused;
  if (voice_->channel) voice_->channel->Pause();
}

void AudioSource::Stop() {
  voice_->state = State::Stopped;
  if (voice_->channel) voice_->channel->Stop();
}

bool AudioSource::isPlaying() const { return voice_->state == State::Playing || voice_->state == State::Waiting; }

const std::string& AudioSource::clip() const { return voice_->settings.clip; }
float AudioSource::volume() const { return voice_->settings.volume; }
float AudioSource::pitch() const { return voice_->settings.pitch; }
bool AudioSource::loop() const { return voice_->settings.loop; }

void AudioSource::volume(float value) {
  voice_->settings.volume = std::clamp(value, 0.0f, 1.0f);
  voice_->Configure();
}

void AudioSource::pitch(float value) {
  voice_->settings.pitch = std::max(value, 0.0f);
  voice_->Configure();
}

void AudioSource::loop(bool value) {
  voice_->settings.loop = value;
  voice_->Configure();
}

namespace audio {

void Open() {
  if (context) return;
  device = alcOpenDevice(nullptr);
  if (device) context = alcCreateContext(device, nullptr);
  if (context && alcMakeContextCurrent(context)) return;
  LogWarning("no sound card; the game runs silent");
  Close();
}

void Close() {
  for (AudioSource::Voice* voice : Voices()) voice->channel.reset();
  if (context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
  context = nullptr;
  device = nullptr;
}

void Update(float seconds) {
  for (AudioSource::Voice* voice : Voices()) voice->Update(seconds);
}

void Suspend(bool suspended) {
  if (!device) return;
  const char* name = suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  if (const auto change = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name))) change(device);
}

}  // namespace audio
}  // namespace engine
