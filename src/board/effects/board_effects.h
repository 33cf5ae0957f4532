// Short-lived pictures that decorate what happens on the board; none of them changes it. Each kind has a hidden
// template in the scene, which keeps a pool of its copies: one is shown, fades, hides itself and is taken again.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"

class Block;
class BlockManager;
struct BlockAttribute;
namespace engine {
class WidgetTween;
}

class BoardEffect : public engine::Component {
 public:
  void OnFrame() override;
  void OnDisable() override;
  // Called on the template. Adds a free copy to its pool.
  BoardEffect& Grow();

  engine::Refs<BoardEffect> effectList;
  engine::Ref<engine::Sprite> sprite;
  // Each of these is optional.
  engine::Ref<engine::Sprite> overlay;        // a special's mark, a ribbon or a cage, on the picture
  engine::Ref<engine::Particles> particle;    // made of the block's material
  engine::Ref<engine::WidgetTween> flourish;  // restarted whenever the effect is shown

 protected:
  // The fade starts above 1, so the picture stays solid for a while, and runs on below 0, until the sparks are gone.
  BoardEffect(float startAlpha, float alphaMoveSpeed) : startAlpha(startAlpha), alphaMoveSpeed(alphaMoveSpeed) {}

  // Called on the template. Shows a free copy over the node, with its picture upright, centred and unscaled.
  template <class Kind>
  Kind& Show(const engine::Node& over, float nearer = 10) {
    return static_cast<Kind&>(ShowFree(over, nearer));
  }
  void LookLike(const Block& block);
  void ShowOverlayOf(const BlockAttribute& rules);
  engine::Node& picture() const { return sprite->node(); }
  // Each frame while the picture can be seen.
  virtual void Animate() {}

  bool fades = true;

 private:
  BoardEffect& ShowFree(const engine::Node& over, float nearer);

  // On a template: every copy before this place in the pool is shown or gone, so a search for a free one starts here.
  // A blast shows dozens from one pool in a frame. A copy that stops, as it does when it hides, sends the search back
  // to the start; one hidden while it was not running cannot, so the search looks before this place before growing.
  std::size_t searchFrom = 0;
  engine::Ref<BoardEffect> owner;  // on a copy: the template whose pool holds it
  float startAlpha, alphaMoveSpeed;
  float alpha = 0;
};

// A released block pops; a plant twirls away to make room for its next stage.
class ReleaseEffect : public BoardEffect {
 public:
  ReleaseEffect() : BoardEffect(2, 6) {}
  static void Create(Block& block);

  static inline engine::Ref<ReleaseEffect> original;

 private:
  void TweenEnd();

  engine::Ref<Block> target;
  bool flower = false;
};

// The block that a cell is about to hold swoops into it.
class TypeChangeEffect : public BoardEffect {
 public:
  TypeChangeEffect() : BoardEffect(5, 15) {}
  static void Create(const Block& block);
  static bool CheckActive();

  static inline engine::Ref<TypeChangeEffect> original;
};

// A beaten enemy is flung off the board.
class EnemyExplosion : public BoardEffect {
 public:
  EnemyExplosion() : BoardEffect(5, 1) {}
  static void Create(const Block& block);

  static inline engine::Ref<EnemyExplosion> original;
  engine::Curve positionYCurve;  // in screen heights

 private:
  void Animate() override;

  float timer = 0;
};

// A beam that shoots out along the template's x axis.
class LineReleaseEffect : public BoardEffect {
 public:
  LineReleaseEffect() : BoardEffect(2, 3) {}
  void Create(const Block& block);

 private:
  void Animate() override;

  float scaleMoveX = 0;
};

// A rainbow reaches out to a block that it clears or changes.
class RayEffect : public BoardEffect {
 public:
  RayEffect() : BoardEffect(2.5f, 7) {}
  static void Create(const Block& from, const Block& to);

  static inline engine::Ref<RayEffect> original;
};

class NineReleaseEffect : public BoardEffect {
 public:
  NineReleaseEffect() : BoardEffect(5, 10) {}
  void Create(const Block& block);
};

// A block that survives a hit wobbles.
class DamageEffect : public BoardEffect {
 public:
  DamageEffect() : BoardEffect(2, 6) {}
  void Create(const Block& block);
};

// A picture hops, spins and tumbles off the board.
class TumbleEffect : public BoardEffect {
 protected:
  TumbleEffect() : BoardEffect(3, 3) {}
  void Tumble(const engine::Node& over, std::string_view spriteName);

 private:
  void Animate() override;
};

class RainbowBlockEffect : public TumbleEffect {
 public:
  void Create(const Block& block);
};

class TimeBombBlockEffect : public TumbleEffect {
 public:
  // Over the first block, with the picture of the second.
  void Create(const Block& block1, const Block& block2);
  // The sparks alone, over the moves counter.
  void CreateRestTouch(const Block& block1);
};

// Fills the pools over the stage's first frames, so that the first cascade does not stall.
class BlockEffectManager : public engine::Component {
 public:
  static constexpr int CreateCount = 99;

  void OnStart() override;
  void OnFrame() override;

  engine::Ref<BlockManager> blockManager;
  int createNumCount = 0;
};
