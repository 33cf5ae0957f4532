#include "engine/audio/sound_card.h"

#include <AL/alc.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/io/log.h"

namespace engine::audio {

SoundCard::SoundCard() {
  setenv("ALSOFT_LOGLEVEL", "0", false);  // It would report each sound system that it tries in vain.
  opening_ = std::async(std::launch::async, Open);
}

SoundCard::~SoundCard() {
  opening_.wait();
  Close();
}

void SoundCard::Await() {
  opening_.wait();
  if (!alcGetCurrentContext()) LogWarning("no sound card; the game runs silent");
}

}  // namespace engine::audio
