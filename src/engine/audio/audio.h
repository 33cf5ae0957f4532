// Sound. A source plays one clip, "assets/audio/NAME.ogg"; playing it again starts it over.
//
// Whether a source is playing is counted on the frames' clock and not asked of the sound card, so the game behaves the
// same with a card, without one and under the driver.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioSource {
 public:
  // The clip is looked for at the first Play; one that is absent is reported as missing and stays silent.
  explicit AudioSource(std::string clip = {}, bool loop = false);
  // A copy has the same clip and settings, and is stopped.
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource& other);
  ~AudioSource();

  // From the beginning, or from where Pause left it.
  void Play();
  // From the beginning after a wait, during which it already counts as playing.
  void PlayDelayed(float seconds);
  void Pause();
  void Stop();
  bool isPlaying() const;

  const std::string& clip() const;
  float volume() const;
  void volume(float value);  // 0 to 1
  float pitch() const;
  void pitch(float value);  // 2 is twice as fast and an octave higher.
  bool loop() const;
  void loop(bool value);

  struct Voice;

 private:
  std::unique_ptr<Voice> voice_;
};

namespace audio {

// Opens the sound card. Until then, and when there is none, everything runs silent.
void Open();
void Close();
// Learns the length of every clip on another thread, so that no frame waits to open one. Once a process is enough.
void SurveyClips();
// Moves every source on by unscaled time, and hands the frame's orders to the sound thread, which feeds the card. The
// app calls this once a frame, after the step.
void Update(float seconds);
// Holds all sound while the app is paused.
void Suspend(bool suspended);

}  // namespace audio
}  // namespace engine
