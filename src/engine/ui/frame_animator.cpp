/*
 * Turns passing time into whole frames of the current clip and hands the matching picture's name
 * to the sprite. Play resets the position that OnFrame then moves on.
 */
#include "engine/ui/frame_animator.h"

#include "engine/core/clock.h"
#include "engine/ui/sprite.h"

namespace engine {

void FrameAnimator::Play(std::string_view clip) {
  const auto found = std::ranges::find(clips, clip, &Clip::name);
  if (found == clips.end()) return;
  clip_ = found - clips.begin();
  frame_ = 0;
  secondsInFrame_ = 0;
  finished_ = false;
  Show();
}

const std::string& FrameAnimator::current() const {
  static const std::string none;
  return clip_ < clips.size() ? clips[clip_].name : none;
}

void FrameAnimator::OnFrame() {
  if (finished_ || clip_ >= clips.size()) return;
  const Clip& clip = clips[clip_];
  if (clip.frames.empty() || clip.frameSeconds <= 0) return;
  // A negative speed counts as 0, since the step below can't run backwards.
  secondsInFrame_ += clock::Delta() * std::max(speed, 0.0f);
  // A slow frame may skip pictures: 0.25 s at 0.1 s each moves on by two and keeps 0.05 s for
  // later.
  const std::size_t next = frame_ + Truncate<std::uint32_t>(secondsInFrame_ / clip.frameSeconds);
  secondsInFrame_ -= (next - frame_) * clip.frameSeconds;
  finished_ = !clip.loop && next >= clip.frames.size();
  // With four frames, a `next` of 5 wraps to 1 in a loop and otherwise stays at 3.
  frame_ = finished_ ? clip.frames.size() - 1 : next % clip.frames.size();
  Show();
  // Comes last, so a listener may call Play without its new position being overwritten here.
  if (finished_) onFinished();
}

void FrameAnimator::Show() {
  if (sprite && clip_ < clips.size() && frame_ < clips[clip_].frames.size())
    sprite->spriteName(clips[clip_].frames[frame_]);
}

}  // namespace engine
