/*
 * Checks that a source reports the same play state with or without an audio device opened. The
 * tests move time by calling Update, so a clip's length is found by stepping frames until the
 * source stops. Later expectations are worked out from that length.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

int FramesPlayed(const AudioSource& source) {
  int frames = 0;
  // The cap ends the loop for a source that never stops.
  for (; source.isPlaying() && frames < 100'000; ++frames) audio::Update(1.0f / 60);
  return frames;
}

// With OpenAL's card that plays to nowhere, and with none at all.
struct Audio : testing::TestWithParam<bool> {
  Audio() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (GetParam()) audio::Open();
  }
  ~Audio() override { audio::Close(); }
};

TEST_P(Audio, PlayStateFollowsLengthPitchDelayAndPause) {
  AudioSource effect("se_StageClear");
  effect.Play();
  const int length = FramesPlayed(effect);
  ASSERT_GT(length, 30);

  effect.PlayDelayed(1);
  EXPECT_NEAR(FramesPlayed(effect), length + 60, 1);

  // At double pitch 120 frames become 60; ten run before the pause, which leaves 50, and the
  // paused 100 seconds don't count.
  effect.pitch(2);
  effect.Play();
  audio::Update(10.0f / 60);
  effect.Pause();
  audio::Update(100);
  effect.Play();
  EXPECT_NEAR(FramesPlayed(effect), length / 2 - 10, 1);
}

TEST_P(Audio, MusicLoopsAndAnAbsentClipIsSilent) {
  AudioSource music("bgm_BgmMap", true);
  music.Play();
  audio::Update(1000);
  EXPECT_TRUE(music.isPlaying());

  AudioSource absent(GetParam() ? "nothing" : "nowhere");
  testing::internal::CaptureStderr();
  absent.Play();
  EXPECT_FALSE(absent.isPlaying());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "missing sound " + absent.clip() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Card, Audio, testing::Bool());

}  // namespace
}  // namespace engine
