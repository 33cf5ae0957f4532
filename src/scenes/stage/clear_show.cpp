// What is shown over the board when a play ends: the flower box, the cats, the bonus and the banners.
#include "core/main_manager.h"
#include "engine/ui/particles.h"
#include "room/cat_manager.h"
#include "scenes/room/figures.h"
#include "scenes/stage/stage.h"
#include "stage/stage_mode_manager.h"

namespace scenes {
namespace {

// Filled in this order, so that a few cats still stand evenly around the logo.
constexpr kit::Vec2 ParadePlaces[] = {{0, -105},   {0, 130},   {-110, -105}, {110, -105}, {-110, 130},  {110, 130},
                                      {-55, -200}, {55, -200}, {-55, 225},   {55, 225},   {-165, -200}, {165, -200}};

void BuildFlowerBox(kit::View root, StageModeManager& play) {
  // Among the cells, so that a flying flower passes in front of it.
  play.flowerBox = root.Sprite("flower_box_1", {-184, -256});
  play.flowerBox->depth = 25;
  play.flowerBoxParticle = AddBurst(kit::View(play.flowerBox->node()).Hidden(), {0, 20}, "particle_petal", 14, 200);
  play.flowerBoxParticle->depth = 31;
}

void BuildCats(kit::View layer, StageModeManager& play) {
  play.catObject = layer.Panel("EatingCat", 0);
  play.catIcon = BuildCat(*play.catObject, {170, -250});
  play.catIcon->moveIconFlag = true;

  const kit::View parade = layer.Panel("Parade", 1);
  parade.Blocker("Shade", 0.3f);
  kit::Spin(parade.Sprite("rays", {0, 10}, {620, 620}).node());
  for (kit::Vec2 at : ParadePlaces) play.clearCatIconList.push_back(BuildCatIcon(parade, at));
  play.catClearLogo = parade.Sprite(MainManager::Japanese() ? "banner_clear_jp" : "banner_clear", {0, 10});
  AddConfetti(parade);
  play.clearCatObject = parade;
  // The play hides both at its start, but only while there are cats.
  play.catObject->SetActive(false);
  parade.Hidden();
}

engine::Sprite& Hidden(engine::Sprite& sprite) {
  sprite.node().SetActive(false);
  return sprite;
}

}  // namespace

void BuildClearShow(kit::View root, StageModeManager& play) {
  BuildFlowerBox(root, play);
  const kit::View layer = root.Panel("ClearShow", StageLayer::Banners);
  BuildCats(layer, play);

  const kit::View front = layer.Panel("Banners", 5);
  play.scoreParticle = AddBurst(front, {0, 0}, "star_on", 24, 420);
  play.plusScoreLabel = front.Label({0, 0}, {}, kit::Bright.Size(60).Tint(Gilt));
  play.plusScoreLabel->node().SetActive(false);

  play.continueFillter = front.Blocker("Fillter", 0.45f).Hidden().node().Get<engine::Sprite>();
  play.turnEndSprite = Hidden(front.Sprite("efect_13"));
  play.gameOverSprite = Hidden(front.Sprite("efect_15"));
}

}  // namespace scenes
