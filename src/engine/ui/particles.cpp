#include "engine/ui/particles.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/draw/painter.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float FadingShare = 0.5f;  // the end of a particle's life, over which it fades

Vec2 Heading(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }

}  // namespace

void Particles::MakeRoom() {
  particles_.reserve(std::max(burst, 0));
  spriteName.picture();
}

void Particles::Play() {
  spriteName.picture();  // reports a missing one, even if nothing is ever drawn
  Rest(false);
  emitting_ = loop || (rate > 0 && duration > 0);
  time_ = cycleTime_ = owed_ = 0;
  Emit(burst);
}

void Particles::Stop() { emitting_ = false; }
void Particles::Clear() { particles_.clear(); }
bool Particles::isPlaying() const { return emitting_ || !particles_.empty(); }

void Particles::OnEnable() {
  if (!playOnEnable) return;
  Clear();
  Play();
}

void Particles::OnDisable() {
  Stop();
  Clear();
}

void Particles::Emit(int count) {
  if (count <= 0) return;
  struct Spread {
    float low, width;
  };
  const auto spread = [](Vec2 range) {
    const float low = std::min(range.x, range.y);
    return Spread{low, std::max(range.x, range.y) - low};
  };
  const bool disc = size == Vec2(0), spins = spin != Vec2(0);
  const Spread sizes = spread(startSize), lifetimes = spread(lifetime);

  // A flash: each particle born at the centre, at rest, of one size and one lifetime, so that none of its draws is
  // used. The board shows dozens at once, so the draws are stepped over rather than worked out.
  if (disc && radius == 0 && speed == Vec2(0) && !spins && sizes.width == 0 && lifetimes.width == 0) {
    constexpr int DrawsEach = 9;  // as below: the corner's two, share, bearing, pace, heading, size, spin, lifetime
    random::Decoration().Skip(std::uint64_t{DrawsEach} * count);
    Particle still{.position = {0, 0},
                   .velocity = {0, 0},
                   .size = sizes.low,
                   .angle = 0,
                   .spin = 0,
                   .lifetime = lifetimes.low,
                   .age = 0};
    if (worldSpace) {
      const Affine toSpace = node().LocalToWorld();
      still.position = toSpace.origin;
      still.size *= glm::length(toSpace.x);
    }
    for (int i = 0; i < count; ++i) particles_.push_back(still);
    return;
  }

  const Affine toSpace = worldSpace ? node().LocalToWorld() : Affine{};
  const float scale = glm::length(toSpace.x);
  // One allocation for a burst, rather than a doubling for each few particles.
  if (const size_t needed = particles_.size() + count; needed > particles_.capacity()) {
    particles_.reserve(std::max(needed, 2 * particles_.capacity()));
  }
  // A blast on the board emits over a thousand particles in one frame, so each range is put in order once, and the
  // stream is drawn from a copy, written back after the burst, whose state the compiler can keep in a register.
  RandomSource dice = random::Decoration();
  const auto within = [&dice](Spread range) { return dice.Across(range.low, range.width); };
  const Rect area = disc ? Rect{} : Bounds();  // the widget's rectangle, which only a spray born across it needs
  const Spread across = spread({area.min.x, area.max.x}), down = spread({area.min.y, area.max.y}),
               paces = spread(speed), headings = spread(direction), turns = spread(spin), share{0, 1}, circle{0, 360};
  // The draws come in a fixed order, which seeded runs repeat.
  for (int i = 0; i < count; ++i) {
    Vec2 position;
    if (disc) {
      dice.Skip(2);  // the rectangle's corner, which a disc has no use for
      const float root = std::sqrt(within(share));
      position = Heading(within(circle)) * radius * root;
    } else {
      position.x = within(across);
      position.y = within(down);
    }
    const float pace = within(paces);
    Vec2 velocity = Heading(within(headings)) * pace;
    float grown = within(sizes);
    const float angle = spins ? within(circle) : 0;
    const float turn = within(turns);
    const float life = within(lifetimes);
    // Out of the node's space only where the particles stay behind: otherwise the transform is the identity.
    if (worldSpace) {
      position = toSpace * position;
      velocity = toSpace.Direction(velocity);
      grown *= scale;
    }
    particles_.push_back({position, velocity, grown, angle, turn, life, 0});
  }
  random::Decoration() = dice;
}

void Particles::OnFrame() {
  // Most sprays on a board lie idle, and only Play wakes one.
  if (!isPlaying()) return Rest(true);
  const float seconds = clock::Delta();
  time_ += seconds;
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity.y -= gravity * seconds;
    particle.velocity *= std::max(0.0f, 1 - drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (!emitting_) return;

  owed_ += rate * seconds;
  Emit(Truncate(owed_));
  owed_ -= std::trunc(owed_);
  cycleTime_ += seconds;
  if (duration <= 0 || cycleTime_ < duration) return;
  cycleTime_ -= duration;
  emitting_ = loop;
  if (loop) Emit(burst);
}

void Particles::Paint(Painter& painter, Brush brush) const {
  if (particles_.empty()) return;
  const Picture* picture = spriteName.picture();
  if (!picture) return;
  // All are drawn from one raster, of the largest starting size.
  const Vec2 natural(picture->metrics().width, picture->metrics().height);
  const float largest = std::max(startSize.x, startSize.y);
  if (largest <= 0 || natural.x <= 0) return;
  const Vec2 extent = natural * largest / std::max(natural.x, natural.y);

  const Placement& corner = brush.placement;
  Affine toPixels{corner.right, -corner.down, corner({-Bounds().min.x, Bounds().max.y})};
  if (worldSpace) toPixels = toPixels * node().LocalToWorld().Inverse();
  const float alpha = brush.color.a;
  brush.motion = Motion::Resizing;
  brush.additive = additive;
  for (const Particle& particle : particles_) {
    const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
    const Vec2 axis = Heading(particle.angle) * particle.size / largest * Lerp(1.0f, endScale, life);
    const Vec2 right = toPixels.Direction(axis), down = toPixels.Direction({axis.y, -axis.x});
    brush.placement = {toPixels * particle.position - (right * extent.x + down * extent.y) / 2.0f, right, down};
    brush.color.a = alpha * (fadeOut ? Clamp01((1 - life) / FadingShare) : 1);
    painter.Draw(*picture, {.size = extent}, brush);
  }
}

}  // namespace engine
