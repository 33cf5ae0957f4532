/*
 * Forwards the board's sound requests to the main manager and drops them while none exists.
 */
#include "board/common.h"
#include "core/data/player.h"
#include "core/data/save_data.h"

namespace board {

void Play(Sound sound) {
  if (MainManager::instance) MainManager::instance->PlaySound(sound);
}

void PlayUnlessPlaying(Sound sound) {
  if (MainManager::instance) MainManager::instance->PlaySound(sound, true);
}

void PlayClash(int comboCount) {
  if (!MainManager::instance || Player().muteFlag) return;
  // The middle value grows with the combo, 0.8 at 1, and stops at 1.3 from 6.
  MainManager::instance->PlayDelaydSound(Sound::BlockClash, std::min(0.7f + 0.1f * comboCount, 1.3f), 0.1f);
}

}  // namespace board
