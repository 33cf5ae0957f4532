// A spray of small sprites. A pair of numbers is a range that each particle draws from.
#pragma once

#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace engine {

class Particles : public Widget {
 public:
  SpriteName spriteName;
  int burst = 0;       // emitted at Play
  float rate = 0;      // emitted a second, for the duration
  float duration = 0;  // seconds
  bool loop = false;
  bool playOnEnable = false;
  bool worldSpace = false;  // particles stay behind when the node moves
  bool additive = false;

  float radius = 0;  // of the disc in which they are born; a widget size makes it that rectangle
  Vec2 lifetime{0.6f, 0.6f};
  Vec2 speed{0, 0};
  Vec2 direction{0, 360};  // degrees anticlockwise from the right
  Vec2 startSize{16, 16};
  Vec2 spin{0, 0};  // degrees a second
  float endScale = 1;
  float gravity = 0;  // units a second squared, downward
  float drag = 0;     // share of the speed lost a second
  bool fadeOut = true;

  // Takes a name that many sprays share, such as a board's material, whose picture is then found once for them all.
  void spriteNameOf(const SpriteName& shared) {
    shared.picture();
    spriteName = shared;
  }
  void Play();
  // Stops emitting; those in flight live on.
  void Stop();
  void Clear();
  // Makes room for a burst, and finds the picture, ahead of time, so that playing allocates and looks up nothing.
  void MakeRoom();
  // Emitting, or with particles in flight.
  bool isPlaying() const;
  // Seconds for which it has played since Play.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Paint(Painter& painter, Brush brush) const override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float size, angle, spin, lifetime, age;
  };

  void Emit(int count);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float time_ = 0, cycleTime_ = 0, owed_ = 0;
};

}  // namespace engine
