// The template that every cell of the board is copied from.
#include "board/block_manager.h"
#include "foundation/ui/breath_move_color.h"
#include "scenes/board/parts.h"
#include "scenes/kit/style.h"

using namespace engine;

namespace scenes::board {
namespace {

constexpr float RimWidth = 3;

Sprite& AddHidden(Node& parent, std::string name, std::string_view spriteName, int depth, Vec2 size = CellSize,
                  Vec2 at = {0, 0}) {
  Sprite& sprite = AddSprite(parent, std::move(name), spriteName, depth, size, at);
  sprite.node().SetActive(false);
  return sprite;
}

void BuildFloor(Block& block) {
  Node& floor = block.node().AddChild("Floor");
  block.background = floor;
  AddSprite(floor, "Background", "bg_block", Depth::Floor);
  // Up, down, left, right: rims holds them in this order. With a pitch of 52 a rim is 55 long and
  // centred 26 from the middle, on the border; the extra RimWidth lets two rims meet at a corner
  // without a notch.
  for (const Vec2& side : {Vec2(0, 1), Vec2(0, -1), Vec2(-1, 0), Vec2(1, 0)}) {
    const Vec2 size = side.x == 0 ? Vec2(Pitch + RimWidth, RimWidth) : Vec2(RimWidth, Pitch + RimWidth);
    Sprite& rim = AddHidden(floor, "Rim", "white", Depth::Rim, size, side * Pitch / 2.0f);
    rim.color = kit::Cream;
    block.rims.emplace_back(rim.node());
  }
  // A child of the cell and not of the floor, so hiding the background does not hide the plate.
  block.plateSprite = AddHidden(block.node(), "Plate", "", Depth::Plate);
}

Sprite& BuildArrow(Node& cell, std::string name, Vec2 heading) {
  Sprite& arrow = AddHidden(cell, std::move(name), "direction_1", Depth::Arrow, {20, 20}, heading * Pitch / 2.0f);
  // Right gives 0 degrees and up gives 90. Left would also give 0, so this holds for the two
  // headings that BuildCell passes.
  arrow.node().localAngles.z = heading.y * 90;
  auto& pulse = arrow.node().Add<BreathMoveColor>();
  pulse.spriteTarget = arrow;
  pulse.aimColor = White.WithAlpha(0.35f);
  pulse.speed = 0.7f;
  return arrow;
}

void BuildLifeBar(Block& block) {
  constexpr Vec2 Fill{39, 5};
  Node& bar = AddHidden(block.sprite->node(), "Life", "life_bar", Depth::Life, {44, 10}, {0, -21}).node();
  // With its pivot at the left end and placed at -19.5, the fill spans -19.5 to 19.5 inside the 44
  // wide bar. Scaling its node sideways then shortens it from the right.
  Sprite& fill = AddSprite(bar, "LifeValue", "life_bar_fill", Depth::Life, Fill, {-Fill.x / 2, 0});
  fill.pivot = Pivot::Left;
  block.life = bar;
  block.lifeValue = fill.node();
}

// Rises from a block that is about to go off, or that an item can be used on.
Particles& BuildGlitter(Node& parent) {
  auto& glitter = parent.AddChild("Bonus").Add<Particles>();
  glitter.depth = Depth::Glitter;
  glitter.loop = true;
  // Seven a second that live 0.5 to 0.8 s leave about four to six in the air.
  glitter.rate = 7;
  glitter.radius = 22;
  glitter.lifetime = {0.5f, 0.8f};
  glitter.speed = {10, 30};
  glitter.direction = {60, 120};
  glitter.startSize = {11, 18};
  glitter.endScale = 0.3f;
  return glitter;
}

}  // namespace

Block& BuildCell(Node& parent, BlockManager& manager) {
  // In a corner, since black holes appear within plus and minus this position.
  Node& cell = parent.AddChild("BlockBase", {-4 * Pitch, 5 * Pitch});
  cell.SetActive(false);
  auto& block = cell.Add<Block>();
  block.blockManager = manager;
  BuildFloor(block);

  block.lineSprite = AddHidden(cell, "Bed", "conveyor_bed", Depth::Bed);
  block.lineXSprite = BuildArrow(cell, "ArrowX", {1, 0});
  block.lineYSprite = BuildArrow(cell, "ArrowY", {0, 1});
  block.lock2Sprite = AddHidden(cell, "DirectionLock", "direction_lock", Depth::Lock);
  block.rebornLockSprite = AddHidden(cell, "RebornLock", "", Depth::Lock);

  // Stands between cell and piece: moving it takes the sprite, overlay, life bar and glitter
  // along, while floor, arrows and locks stay.
  block.moveObject = cell.AddChild("MoveObject");
  block.sprite = AddSprite(*block.moveObject, "Sprite", "", Depth::Piece, PieceSize);
  Node& piece = block.sprite->node();
  block.hideSprite = AddHidden(piece, "Overlay", "", Depth::Overlay, {0, 0});
  block.hideSprite->node().localPosition.z = -2;
  // Needs block.sprite, since the bar hangs on its node.
  BuildLifeBar(block);

  block.bonusParticle = BuildGlitter(piece);
  // The bursts hang on the cell and not on the piece, so they can play while the piece is hidden.
  block.particle = AddBurst(cell, "Particle", 6, 150, 16);
  block.plateExplosion = AddBurst(cell, "Explosion", 8, 230, 22);
  block.bigParticle = AddBurst(cell, "BigExplosion", 24, 420, 28);
  return block;
}

}  // namespace scenes::board
