/*
 * Plays clips through OpenAL while keeping a clock of its own for every source. Each AudioSource
 * owns a Voice, which enters itself in a shared set; Update advances the clocks in that set and
 * then lets the player hand over the orders. State follows the clock and not the device, so
 * sources start, end and report the same when no sound can be opened. The set of voices has no
 * lock, so sources and Update belong on one thread; only the table of clip lengths is shared with
 * the survey thread.
 */
#include "engine/audio/audio.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/audio/ogg_file.h"
#include "engine/audio/player.h"
#include "engine/core/fault.h"
#include "engine/io/files.h"
#include "engine/io/log.h"

namespace engine {
namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
std::optional<audio::Player> player;

void Ignore(const char*, int, const char*, int, const char*, ...) {}

std::set<AudioSource::Voice*>& Voices() {
  // Never destroyed: a static object may hold a source.
  static auto& voices = *new std::set<AudioSource::Voice*>;
  return voices;
}

// A clip's length takes the parsing of all its headers, a millisecond or more in the middle of a frame, and clip files
// do not change while the game runs: so each is measured once, and the survey measures them all ahead.
struct Lengths {
  double Of(const std::filesystem::path& file) {
    {
      const std::scoped_lock lock(mutex);
      if (const auto known = seconds.find(file.native()); known != seconds.end()) return known->second;
    }
    // Measured without the lock, so a slow file does not hold up the other thread. If both measure
    // the same file, the first entry stays.
    const double measured = audio::OggFile(file).seconds();
    const std::scoped_lock lock(mutex);
    return seconds.try_emplace(file.native(), measured).first->second;
  }

  std::mutex mutex;
  // By the path's text, which is quicker to compare than its parts; the survey and the sources spell it alike.
  std::map<std::string, double, std::less<>> seconds;
  std::jthread survey;  // last, so that it stops before the table goes
};

Lengths& ClipLengths() {
  static Lengths lengths;
  return lengths;
}

}  // namespace

// What a source is doing. It has a channel only while there is a player: Start asks for one when
// first needed, and Close takes it back before the player goes.
struct AudioSource::Voice {
  enum class State { Stopped, Waiting, Playing, Paused };

  struct Settings {
    std::string clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
  };

  explicit Voice(Settings from) : settings(std::move(from)) { Voices().insert(this); }
  ~Voice() {
    if (channel) player->Remove(*channel);
    Voices().erase(this);
  }

  // False when there is nothing to play.
  bool Load() {
    if (!length && !settings.clip.empty()) {
      file = AssetPath("audio/" + settings.clip + ".ogg");
      length = ClipLengths().Of(file);
      // The length is kept even when it is not positive, so a missing clip is reported once per
      // voice and later calls just return false. With no clip name, length stays empty, which
      // compares as not greater than 0.
      if (*length <= 0) ReportMissing("sound", settings.clip);
      // Made once, since an effect may start a dozen times a frame.
      logLine = "sound " + settings.clip;
    }
    return length > 0;
  }

  void Order(audio::Player::Command command) const {
    if (channel) player->Order(*channel, command, tone());
  }

  audio::Tone tone() const { return {settings.volume, settings.pitch, settings.loop}; }

  // Needs a Load that returned true, since it reads the length. Calling it on a playing voice
  // begins the clip again on the same channel.
  void Start() {
    Log(LogLevel::Info, logLine);
    state = State::Playing;
    position = 0;
    if (player && !channel) channel = player->Add(file, *length);
    Order(audio::Player::Command::Start);
  }

  void Update(float seconds) {
    if (state == State::Waiting) {
      // Time beyond the delay is not carried over: the clip starts at 0 in the first update that
      // uses the wait up.
      wait -= seconds;
      if (wait <= 0) Start();
    } else if (state == State::Playing) {
      // With a length of 2, position 1.9 and pitch 1.5, a step of 0.1 reaches 2.05: a loop goes on
      // from 0.05, a single play is stopped. Load has made sure that the length is above 0, so
      // fmod has a divisor.
      position += seconds * settings.pitch;
      if (position >= *length && !settings.loop) state = State::Stopped;
      position = std::fmod(position, *length);
    }
  }

  Settings settings;
  State state = State::Stopped;
  std::optional<double> length;
  double position = 0;
  float wait = 0;
  std::optional<int> channel;
  std::filesystem::path file;  // from the first Load on
  std::string logLine;
};

using State = AudioSource::Voice::State;

AudioSource::AudioSource(std::string clip, bool loop)
    : voice_(std::make_unique<Voice>(Voice::Settings{.clip = std::move(clip), .loop = loop})) {}

// A copy takes the settings alone: it starts out stopped and without a channel, whatever the other
// is doing.
AudioSource::AudioSource(const AudioSource& other) : voice_(std::make_unique<Voice>(other.voice_->settings)) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
  // The old voice goes, and its channel with it. Assigning a source to itself would silence it,
  // hence the test.
  if (this != &other) voice_ = std::make_unique<Voice>(other.voice_->settings);
  return *this;
}

AudioSource::~AudioSource() = default;

// Resumes a paused source where it stood; in any other state the clip starts from the beginning.
void AudioSource::Play() {
  if (voice_->state == State::Paused) {
    voice_->state = State::Playing;
    voice_->Order(audio::Player::Command::Resume);
  } else if (voice_->Load()) {
    voice_->Start();
  }
}

void AudioSource::PlayDelayed(float seconds) {
  // Also clears a pause, so that the Play below starts afresh instead of resuming.
  Stop();
  if (seconds <= 0) return Play();
  if (!voice_->Load()) return;
  voice_->state = State::Waiting;
  voice_->wait = seconds;
}

void AudioSource::Pause() {
  if (voice_->state != State::Playing) {
    // A source still waiting has nothing to resume, so pausing it cancels the delayed start.
    if (voice_->state == State::Waiting) Stop();
    return;
  }
  voice_->state = State::Paused;
  voice_->Order(audio::Player::Command::Pause);
}

void AudioSource::Stop() {
  voice_->state = State::Stopped;
  voice_->Order(audio::Player::Command::Stop);
}

bool AudioSource::isPlaying() const { return voice_->state == State::Playing || voice_->state == State::Waiting; }

const std::string& AudioSource::clip() const { return voice_->settings.clip; }
float AudioSource::volume() const { return voice_->settings.volume; }
float AudioSource::pitch() const { return voice_->settings.pitch; }
bool AudioSource::loop() const { return voice_->settings.loop; }

void AudioSource::volume(float value) {
  // Settings hold even without a channel, as every order carries the current tone; the next Start
  // passes them on.
  voice_->settings.volume = std::clamp(value, 0.0f, 1.0f);
  voice_->Order(audio::Player::Command::Configure);
}

void AudioSource::pitch(float value) {
  // At pitch 0 the clock stands still, so the source counts as playing until it is stopped or the
  // pitch is raised.
  voice_->settings.pitch = std::max(value, 0.0f);
  voice_->Order(audio::Player::Command::Configure);
}

void AudioSource::loop(bool value) {
  voice_->settings.loop = value;
  voice_->Order(audio::Player::Command::Configure);
}

namespace audio {

void Open() {
  if (context) return;
  // Left to itself ALSA explains a missing card in eight lines.
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  // Looked up at run time, so nothing has to link to ALSA; where the symbol is absent this is
  // skipped.
  if (const auto hush = reinterpret_cast<int (*)(Handler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
    hush(Ignore);

  device = alcOpenDevice(nullptr);
  if (device) context = alcCreateContext(device, nullptr);
  // Close releases whichever half was opened. The context is then null again, so a later Open can
  // try anew.
  if (!context || !alcMakeContextCurrent(context)) return Close();
  player.emplace();
}

void Close() {
  // Channels belong to the player, and voices outlive it: one left set would make the next order
  // reach for a player that is gone. The player goes while its context is still current, then the
  // context, then the device.
  for (AudioSource::Voice* voice : Voices()) voice->channel.reset();
  player.reset();
  if (context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
  context = nullptr;
  device = nullptr;
}

void SurveyClips() {
  Lengths& lengths = ClipLengths();
  // The survey is started once; later calls find its thread and return.
  if (lengths.survey.joinable()) return;
  lengths.survey = std::jthread([&lengths, folder = AssetPath("audio")](std::stop_token stop) {
    std::error_code error;
    // An unreadable folder just ends the survey. Clips it has not reached, or that lie in deeper
    // folders, are measured at their first Load.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (stop.stop_requested()) return;
      if (entry->path().extension() == ".ogg") lengths.Of(entry->path());
    }
  });
}

void Update(float seconds) {
  for (AudioSource::Voice* voice : Voices()) voice->Update(seconds);
  // Comes after the voices, so that delayed starts falling due in this update are ordered before
  // the handover.
  if (player) player->HandOver();
}

void Suspend(bool suspended) {
  if (!device) return;
  const char* name = suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  // Pausing a device is an OpenAL extension, so where it is missing nothing happens. The voices'
  // clocks are not touched; they move only with Update.
  if (const auto change = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name))) change(device);
}

}  // namespace audio
}  // namespace engine
