/*
 * Plays the music and the sound effects from two lists indexed by type. One track at a time is the
 * current one, and pausing, ducking and restoring the volume all act on it. The volumes live in
 * the preferences and the mute flags in the save; until a save exists, nothing counts as muted.
 */
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "engine/io/preferences.h"

namespace {

// How loud the music is under a stage's result.
constexpr float DuckedVolume = 0.25f;

// Null for an index out of range or an entry without a clip. A negative index turns into a huge
// size_t and fails the same test.
template <class List, class Index>
auto* Entry(List& list, Index index) {
  const auto i = static_cast<size_t>(index);
  return i < list.size() && !list[i].clip().empty() ? &list[i] : nullptr;
}

bool MusicMuted() { return SaveData::instance && Player().muteFlag; }

}  // namespace

float MainManager::BGMVolume() { return engine::Prefs().GetFloat(AllBGMVolumeSaveKey, 1); }
void MainManager::BGMVolume(float volume) { engine::Prefs().SetFloat(AllBGMVolumeSaveKey, volume); }
float MainManager::SEVolume() { return engine::Prefs().GetFloat(AllSEVolumeSaveKey, 1); }
void MainManager::SEVolume(float volume) { engine::Prefs().SetFloat(AllSEVolumeSaveKey, volume); }

void MainManager::SetBGMVolume(float volume) {
  BGMVolume(volume);
  // Sources that are not playing are set too, so a later track starts at the right volume.
  for (engine::AudioSource& source : bgmList) source.volume(volume);
}

void MainManager::SetSEVolume(float volume) {
  SEVolume(volume);
  for (engine::AudioSource& source : soundList) source.volume(volume);
}

void MainManager::SetBGM(BgmType bgmType) {
  engine::AudioSource* next = Entry(bgmList, bgmType);
  if (!next) return;
  // Asking for the current track again does not restart it, but does end ducking. While muted the
  // track still becomes current, so PauseBGM(false) can start it once the mute is off.
  if (next != bgm) {
    if (bgm) bgm->Stop();
    bgm = next;
    if (!MusicMuted()) bgm->Play();
  }
  SetNormalVolumeBGM();
}

void MainManager::SetNormalVolumeBGM() {
  if (bgm && bgm->isPlaying()) bgm->volume(BGMVolume());
}

void MainManager::SetHalfVolumeBGM() {
  // The preference is left alone: 0.8 is ducked to 0.2, and SetNormalVolumeBGM brings back 0.8.
  if (bgm && bgm->isPlaying()) bgm->volume(DuckedVolume * BGMVolume());
}

void MainManager::PauseBGM(bool pause) {
  if (!bgm) return;
  if (pause && bgm->isPlaying()) bgm->Pause();
  if (!pause && !bgm->isPlaying() && !MusicMuted()) bgm->Play();
}

bool MainManager::CheckSoundExist(int index) const { return Entry(soundList, index) != nullptr; }

engine::AudioSource* MainManager::AudibleSound(SoundType soundType) {
  return SaveData::instance && Player().muteSEFlag ? nullptr : Entry(soundList, soundType);
}

void MainManager::PlaySound(SoundType soundType, bool checkIsPlay) {
  engine::AudioSource* sound = AudibleSound(soundType);
  if (sound && !(checkIsPlay && sound->isPlaying())) sound->Play();
}

void MainManager::PlayDelaydSound(SoundType soundType, float pitch, float delay) {
  if (engine::AudioSource* sound = AudibleSound(soundType)) {
    sound->pitch(pitch);
    sound->PlayDelayed(delay);
  }
}

void MainManager::StopSound(SoundType soundType) {
  // Ignores the mute flag, so a sound begun before muting can still be stopped.
  if (engine::AudioSource* sound = Entry(soundList, soundType)) sound->Stop();
}

void MainManager::StopSoundAll() {
  for (engine::AudioSource& sound : soundList) sound.Stop();
}
