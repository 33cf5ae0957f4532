/*
 * Builds the stage's scene and ties its parts together. BuildStageScene first makes the board, the
 * tutorial, the result window and the play, then joins them so that swaps and finished combos on
 * the board reach the play as named messages. The builders of the single windows follow; they hang
 * their nodes under the root and store in the play what it has to reach later. Messages travel by
 * name, so renaming a method of the play means changing the name here too.
 */
#include "board/block_manager.h"
#include "board/effects/effect.h"
#include "core/message_window.h"
#include "foundation/resources.h"
#include "progression/level_up_manager.h"
#include "progression/stage_map_manager.h"
#include "progression/unlock_manager.h"
#include "progression/world_manager.h"
#include "scenes/board/board.h"
#include "scenes/hub/hub.h"
#include "scenes/shop/shop.h"
#include "scenes/stage/stage.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "stage/result_window.h"
#include "stage/stage_mode_manager.h"
#include "stage/tutorial.h"

namespace scenes {
namespace {

// A normal stage is played off the shore of its own world.
std::string Scenery() {
  // The difficult mode comes before the question about events, so it has its night picture even in
  // an event.
  if (WorldManager::worldMode == WorldManager::Mode::Difficult) return "stage_bg_night";
  if (WorldManager::worldMode != WorldManager::Mode::Normal || StageModeManager::EventPlay()) return "stage_bg_11";
  const int stagesAWorld = StageMapManager::StageMapList[0].stageMax;
  // Whole-number division turns the stage into its world, counted from 1. With 20 stages a world,
  // stage 20 gives 19 / 20 + 1 = 1 and stage 21 gives 20 / 20 + 1 = 2. The lower limit of 0 keeps
  // a stage number of 0 in the first world. The map list must not be empty, nor stageMax zero.
  return "stage_bg_" + std::to_string(std::max(WorldManager::GetStageNumber() - 1, 0) / stagesAWorld + 1);
}

// Binds the name on the play before handing back the call that carries it, so no entry made
// through here skips the binding.
CallMethod Hook(StageModeManager& play, const std::string& message) {
  kit::Bind(play, message);
  return {play, message};
}

void WhenClosed(MessageWindow& window, StageModeManager& play, const std::string& message) {
  kit::Bind(play, message);
  window.closeFinishMethodList.emplace_back(play, message);
}

void WireBoard(BlockManager& board, StageModeManager& play) {
  play.blockManager = board;
  board.stageModeManager = play;
  board.swapSuccessCallMethodList.push_back(Hook(play, "RestTouchDecrement"));
  board.restTouchTimeBombCallMethodList.push_back(Hook(play, "RestTouchDamage"));
  // The goals are refreshed first, or the checks would see them as they were a frame ago.
  for (const char* message : {"UpdateMission", "CheckClear", "CheckGameOver"}) {
    board.comboFinishCallMethodList.push_back(Hook(play, message));
  }
  // The play hears of a stalemate once the window announcing it has closed, and not when the board
  // finds it.
  WhenClosed(*board.stalemateTextWindow, play, "Stalemate");
}

BuyDiamondWindow& BuildShops(kit::View root, StageModeManager& play) {
  DiamondShop& diamondShop = BuildDiamondShop(root);
  BuyDiamondWindow& buyWindow = BuildBuyWindow(root, diamondShop);
  play.diamondShopWindow = diamondShop;
  play.lifeBuyButton = AddBuyButton(root.Group("BuyLives"), buyWindow, shop::ItemType::LifeUp);
  // The board reads raw touches, so it must rest under either, whichever opened the other.
  for (MessageWindow* window : {diamondShop.messageWindow, buyWindow.window}) {
    // Opening either window sends Stop and closing it sends StopFinishWindowClose, so each needs
    // both entries or the play would stay stopped.
    window->openFinishMethodList.emplace_back(play, kit::Bind(play, "Stop").name);
    WhenClosed(*window, play, "StopFinishWindowClose");
    play.shopWindows.push_back(window);
  }
  return buyWindow;
}

void BuildDebugButtons(kit::View root, StageModeManager& play) {
  // Hidden from the start; the play holds the panel and decides whether it is shown.
  const kit::View buttons = root.Panel("Debug", StageLayer::Header).Hidden();
  buttons.Button(kit::Go, {-190, 268}, "Clear", {92, 44}).Sends(play, "ClearForcing");
  buttons.Button(kit::Cancel, {190, 268}, "Lose", {92, 44}).Sends(play, "GameOverForcing");
  play.debug = buttons;
}

}  // namespace

void BuildStageScene(engine::Node& node) {
  const kit::View root(node);
  root.Group("Resources").Add<ResourcesManager>();
  root.Sprite(Scenery()).depth = -100;

  // Components wake in this order, and the play sets the other three up as it wakes.
  BlockManager& board = BuildBoard(root);
  auto& tutorial = root.Group("Tutorial").Add<Tutorial>();
  auto& result = root.Panel("Result", StageLayer::Result).Add<ResultWindow>();
  auto& play = root.Group("Play").Add<StageModeManager>();

  // Comes before the window builders, because the briefing reaches the board through the play.
  WireBoard(board, play);
  play.effect = BuildComboBanner(root);
  play.tutorial = tutorial;
  tutorial.stageModeManager = play;
  tutorial.blockManager = board;

  BuildStageHeader(root, play);
  // The shops are built before the footer's own code runs, as they are its argument, and the
  // footer gets the purchase window they return.
  BuildStageFooter(root, play, BuildShops(root, play));
  BuildBattle(root, play);
  BuildDebugButtons(root, play);
  BuildLesson(root, tutorial);
  BuildBriefing(root, play);
  BuildClearShow(root, play);
  // The name of the scenery lives only until this call ends, so a builder may use it while
  // building but must not keep the view of it.
  BuildTalk(root, play, Scenery());
  BuildResult(result, play, Scenery());
  BuildPauseMenu(root, play);
  BuildContinueWindow(root, play);
  BuildRareCatWindow(root, play);
  BuildResultNotices(root, play);
  play.unlockManager = BuildUnlockWindow(root);
  play.levelUpManager = BuildLevelUpWindows(root, play);
}

}  // namespace scenes
