// A battle's tug-of-war in the header, its count-down, and the window that tells who won.
#include "core/message_window.h"
#include "room/cat_manager.h"
#include "scenes/room/figures.h"
#include "scenes/stage/stage.h"
#include "stage/stage_mode_manager.h"

namespace scenes {
namespace {

using kit::Vec2;

// The scale sits on a group around the figure, so BuildCatIcon needs to know nothing of it and
// `at` stays in the parent's units. The header uses 0.62 and the outcome window 1.2.
CatManager& Fighter(kit::View parent, Vec2 at, float scale) {
  const kit::View stand = parent.Group("Fighter", at);
  stand.node().localScale = engine::Vec3(scale);
  return BuildCatIcon(stand);
}

engine::Label& Name(kit::View parent, Vec2 at, kit::TextStyle style, float width) {
  engine::Label& name = parent.Label(at, {}, style, {width, 0});
  // Without markup, a name that contains tags is shown as it was typed; without wrapping, it stays
  // on one line.
  name.wrap = name.markup = false;
  return name;
}

void BuildTugOfWar(kit::View root, StageModeManager& play) {
  const kit::View card = root.Panel("Battle", StageLayer::Header).Plate("panel_card", {-59, 344}, {356, 106}).Hidden();
  play.battleObject = card;
  play.enemyCatIcon = Fighter(card, {-138, 20}, 0.62f);
  play.playerCatIcon = Fighter(card, {138, 20}, 0.62f);
  play.enemyNameLabel = Name(card, {-104, 33}, kit::Note.Size(14).Left(), 100);
  play.playerNameLabel = Name(card, {104, 33}, kit::Note.Size(14).Right(), 100);
  play.enemyScoreLabel = Name(card, {-104, 8}, kit::Body.Tint(kit::Pink).Left(), 84);
  play.playerScoreLabel = Name(card, {104, 8}, kit::Body.Tint(kit::Sky).Right(), 84);
  // The play hides the two scores as it starts, but this header has room for them.
  AfterEachFrame(card, [enemy = play.enemyScoreLabel, player = play.playerScoreLabel] {
    // Repeated after each frame, since switching the labels on once would not outlast a later
    // hide. The lambda captures its own copies of both references, so it must be made after they
    // are assigned above.
    enemy->node().SetActive(true);
    player->node().SetActive(true);
  });

  const kit::View gauge = card.Plate("battle_gauge", {0, -28}, {300, 28});
  play.enemyGauge = gauge.Sprite("battle_gauge_enemy");
  play.playerGauge = gauge.Sprite("battle_gauge_player");
  play.enemyGauge->fill = play.playerGauge->fill = engine::Fill::Horizontal;
  // Both gauges lie in the same place, and the inverted fill makes the player's grow from the
  // opposite end. Amounts that add up to 1, such as 0.7 and 0.3, therefore meet without
  // overlapping.
  play.playerGauge->fillInverted = true;
  kit::Pulse(card.Icon("battle_versus", {0, 4}, 42).node());
}

void BuildOutcome(kit::View root, StageModeManager& play) {
  const kit::Popup popup(root, "Outcome", {420, 360}, {}, {0, -20});
  play.winSprite = popup.Sprite("efect_4", {0, 176});
  play.winEnemyCatIcon = Fighter(popup, {-104, 44}, 1.2f);
  play.winPlayerCatIcon = Fighter(popup, {104, 44}, 1.2f);
  popup.Sprite("battle_versus", {0, 30});
  // At -100 and 100 with a width of 170, the names keep 30 units between them.
  play.winEnemyNameLabel = Name(popup, {-100, -42}, kit::Body.Tint(kit::Pink), 170);
  play.winPlayerNameLabel = Name(popup, {100, -42}, kit::Body.Tint(kit::Sky), 170);
  popup.Button(kit::Go, {0, -114}, "OK").Sends(popup.window(), "Close");
  play.winParticleObject = AddConfetti(popup);
  play.winWindow = popup.window();
}

}  // namespace

void BuildBattle(kit::View root, StageModeManager& play) {
  // The flag is read once, at building, so it must be set before this call. Outside a battle
  // nothing below is built and the manager's battle fields stay as they were, so code that uses
  // them has to allow for that.
  if (!StageModeManager::BattleFlag) return;
  BuildTugOfWar(root, play);
  BuildOutcome(root, play);

  // The dial has a panel of its own on the banner layer, so it can be shown while the header card
  // is hidden.
  const kit::View dial = root.Panel("CountDown", StageLayer::Banners).Plate("countdown_dial", {0, 0}, {150, 150});
  dial.Sprite("countdown_dial_fill");
  play.countLabel = dial.Label({0, 2}, {}, kit::Bright.Size(76).Tint(kit::Amber));
  play.countObject = dial.Hidden();
}

}  // namespace scenes
