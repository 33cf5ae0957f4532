/*
 * Builds the node tree of the board and stores what it made in the fields of one BlockManager.
 * BuildBoard adds the manager first, then a camera, the grid with the templates for cells and
 * gimmicks, and the gauge, banner and popup beside the grid. The helpers build a part and return
 * it, or write into the manager themselves. Templates are left switched off, to be copied later.
 */
#include "scenes/board/board.h"

#include "board/block_manager.h"
#include "board/gimmicks/black_hole.h"
#include "board/gimmicks/boss_gauge.h"
#include "board/gimmicks/clover.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "engine/ui/camera.h"
#include "engine/ui/widget_tween.h"
#include "scenes/board/parts.h"
#include "scenes/kit/kit.h"

using namespace engine;

namespace scenes::board {
namespace {

Node& AddTemplate(Node& parent, std::string name) {
  Node& node = parent.AddChild(std::move(name));
  // Switched off before the caller adds a component, so the template itself stays out of the game.
  node.SetActive(false);
  return node;
}

void ChooseMaterials(BlockManager& manager) {
  manager.particleMaterials = {"particle_1", "particle_2", "particle_3", "particle_4", "particle_5", "particle_6"};
  manager.sameColorReleaseParticeMaterial = "particle_rainbow";
  manager.slowBlockExplosionMaterial = "particle_spark";
  manager.plateExplosionMaterial = "particle_ice";
  manager.hinderExplosionMaterial = "particle_wood";
  manager.hinder2ExplosionMaterial = "particle_metal";
  manager.lockExplosionMaterial = "particle_metal";
  manager.boxExplosionMaterial = "particle_ice";
  manager.autoMoveBlockExplosionMaterial = "particle_6";
  manager.autoColorChangeBlockExplosionMaterial = "particle_rainbow";
  manager.autoLongSwapBlockExplosionMaterial = "particle_feather";
  manager.randomReleaseBlockExplosionMaterial = "particle_smoke";
  manager.flowerParticeMaterial = "particle_petal";
  manager.stoneExplosionMaterial = "particle_stone";
}

LockDoor& BuildLockDoor(Node& parent) {
  auto& door = AddTemplate(parent, "LockDoorBase").Add<LockDoor>();
  door.lockFieldSpriteBase = AddSprite(door.node(), "Field", "block_38_1", Depth::Door);
  // Hidden on its own as well, so switching on the door does not yet show a field.
  door.lockFieldSpriteBase->node().SetActive(false);
  door.needScoreLabel = kit::View(door.node()).Label({0, 0}, {}, kit::Bright.Size(28));
  door.needScoreLabel->depth = Depth::Life;
  return door;
}

BlackHole& BuildBlackHole(Node& parent) {
  auto& hole = AddTemplate(parent, "BlackHole").Add<BlackHole>();
  hole.sprite = AddSprite(hole.node(), "Sprite", "", Depth::Hole, {72, 72});
  hole.sprite->color.a = 0.9f;
  return hole;
}

Clover& BuildClover(Node& parent) {
  auto& clover = AddTemplate(parent, "Clover").Add<Clover>();
  // Clockwise from the top left, which is also the order in leafList. The top left leaf is
  // unflipped; those on the right are mirrored sideways and the lower ones upside down. Centres 24
  // apart with leaves 26 wide let neighbours overlap by 2.
  for (const Vec2& corner : {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
    Sprite& leaf = AddSprite(clover.node(), "Leaf", "", Depth::Piece, {26, 26}, corner * 12.0f);
    leaf.flipX = corner.x > 0;
    leaf.flipY = corner.y < 0;
    clover.leafList.push_back({leaf});
  }
  clover.parfectParticle = AddBurst(clover.node(), "Perfect", 14, 280, 24);
  clover.parfectParticle->spriteName = "particle_leaf";
  clover.parfectParticle->playOnEnable = true;
  return clover;
}

// A row along the foot of the board.
BossGauge& BuildBossGauge(Node& parent) {
  const kit::View row = kit::View(parent).Panel("BossGauges", kit::Layer::Hud);
  // The board is 9 x 52 wide and 11 x 52 high, so its edges lie at -234 and -286: the row starts
  // 20 inside the left edge and 14 below the foot.
  row.node().localPosition = {-214, -300, 0};
  const kit::View view = row.Group("BossGauge").Hidden();
  auto& gauge = view.Add<BossGauge>();
  view.Sprite("boss_gauge", {42, 0});
  gauge.gauge = view.Sprite("boss_gauge_fill", {42, 0});
  gauge.gauge->fill = Fill::Horizontal;
  gauge.face = view.Icon("", {0, 0}, 36);
  return gauge;
}

// An hourglass over a bar that runs down.
void BuildSlowUI(Node& parent, BlockManager& manager) {
  const kit::View view = kit::View(parent).Panel("Slow", kit::Layer::Hud).Hidden();
  manager.slowUI = view.node();
  manager.slowTimeLogo = view.Icon("block_21_1", {0, 0}, 120);
  view.Sprite("boss_gauge", {0, -80});
  manager.slowGauge = view.Sprite("boss_gauge_fill", {0, -80}).node();
  manager.slowParticle = AddBurst(view.node(), "Sparks", 16, 300, 24);
  // Read from the manager, so ChooseMaterials has to run before this.
  manager.slowParticle->spriteName = manager.slowBlockExplosionMaterial;
}

Node& BuildMoves5Left(Node& parent) {
  const kit::View banner = kit::View(parent).Panel("Moves5Left", kit::Layer::Hud + 1).Hidden();
  // The language is read once here; a change shows when the board is built again.
  banner.Sprite(MainManager::GetLanguageIsJapanese() ? "banner_moves_5_jp" : "banner_moves_5");

  // Counted from a common start, the banner grows from a fifth of its size until 0.35 s, going
  // slightly past full size on the way, rests until 1 s and has faded at 1.3 s.
  auto& grow = banner.Add<ScaleTween>();
  grow.from = Vec3(0.2f);
  grow.duration = 0.35f;
  grow.ease = Ease::OutBack;
  auto& fade = banner.Add<AlphaTween>();
  fade.to = 0;
  fade.delay = 1;
  fade.duration = 0.3f;
  return banner.node();
}

MessageWindow& BuildStalemateWindow(Node& parent) {
  const kit::Popup popup(parent, "Stalemate", {380, 230});
  popup.Icon("shuffle", {0, 58}, 60);
  popup.Message({0, 4}).fontSize = kit::Heading.size;
  popup.Button(kit::Go, {0, -60}, "OK").Sends(popup.window(), "Close");
  return popup.window();
}

}  // namespace

Sprite& AddSprite(Node& parent, std::string name, std::string_view spriteName, int depth, Vec2 size, Vec2 at) {
  auto& sprite = parent.AddChild(std::move(name), at).Add<Sprite>(spriteName, size);
  sprite.depth = depth;
  return sprite;
}

}  // namespace scenes::board

BlockManager& scenes::BuildBoard(Node& parent) {
  using namespace scenes::board;
  Node& root = parent.AddChild("BlockManager");
  auto& manager = root.Add<BlockManager>();
  manager.blockOffsetX = manager.blockOffsetY = Pitch;
  manager.blockCreateHeight = 0;  // new blocks come in right at the board's edge
  manager.blockReleaseCount = 3;
  ChooseMaterials(manager);

  Node& camera = root.AddChild("EyeCamera");
  // Set in world space, so the camera starts at the origin wherever the parent is.
  camera.position(Vec3(0));
  manager.eyeCamera = camera.Add<Camera>();

  Node& grid = root.AddChild("Blocks");
  // The templates for cells, gimmicks and the hint mark lie under this node, so its scale and
  // place apply to them together; the gauge, banner and popup hang on root and are not touched.
  manager.blockScale = grid;
  manager.blockBase = BuildCell(grid, manager);
  manager.lockDoorBase = BuildLockDoor(grid);
  manager.blackHoleSpriteBase = BuildBlackHole(grid);
  manager._cloverBase = BuildClover(grid);
  manager.hintMark = AddSprite(grid, "HintMark", "hint_mark", Depth::Hint, {60, 112});
  manager.hintMark->node().SetActive(false);
  BuildEffects(grid, manager);

  manager.bossGaugeOriginal = BuildBossGauge(root);
  BuildSlowUI(root, manager);
  manager.Moves5Left = BuildMoves5Left(root);
  manager.stalemateTextWindow = BuildStalemateWindow(root);
  return manager;
}
