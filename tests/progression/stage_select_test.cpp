/*
 * Drives the stage select as a player would, by taps, drags and wheel turns, and checks both the
 * screen and the stored data. Progress is set up first and the scene loaded after it, since the
 * screen is built from that progress. The item tests follow a choice from its reservation in the
 * header, through startCreateBlocks, to payment or return. Others cover the padlock, the map's
 * camera, the event carousel, the dog and the windows that follow a level gained. Many tests call
 * the managers directly where a tap could not bring about the state or the timing.
 */
#include "core/finger_prefs.h"
#include "core/hub/header.h"
#include "engine/ui/camera.h"
#include "engine/ui/sprite.h"
#include "progression/dog.h"
#include "progression/hub_test.h"
#include "progression/level_up_manager.h"
#include "progression/stage_item.h"
#include "progression/stage_map_manager.h"
#include "progression/touch_move.h"
#include "scenes/hub/hub.h"
#include "shop/diamond_shop.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using StageSelectTest = HubTest;

int BombPrice() { return BuyDiamondButton::GetPrice(shop::ItemType::BombOne); }

TEST_F(StageSelectTest, OnlyTheStageAfterTheLastClearIsOpen) {
  // Stages 1 and 2 are cleared, so 3 is open and 4 must ignore the tap.
  Visit(2);
  Tap("004");
  EXPECT_FALSE(select().readyWindow->openFlag());
  Tap("003");
  EXPECT_EQ(select().stageNumLabel->text(), "STAGE:3");
}

TEST_F(StageSelectTest, ItemsOpenWithProgressAndAnAnnouncedOneComesChosenAndFree) {
  Visit(5);
  Tap("006");
  Tap("Bomb");
  // With five stages cleared the bomb is still locked, and tapping it must choose nothing.
  EXPECT_THAT(BlockManager::startCreateBlocks, IsEmpty());

  ClearStages(std::vector(6, 1));
  WorldManager::SetStageNumber(7);
  // Asked for before the reload, because the newly opened stage is presented while the screen is
  // being loaded.
  StageMapManager::SetNextStageMotion();
  const int bombs = data().bombPoint;
  Reload();
  // The notice is read first; the ready window comes after it.
  game.Run("until text BombBlock");
  game.Run("choose OK");
  game.Run("until text STAGE:7");
  // The announced bomb is added to the stock and chosen from there. That is why nothing is
  // reserved in diamonds: diamondDummy stays 0.
  EXPECT_EQ(data().bombPoint, bombs + 1);
  EXPECT_THAT(BlockManager::startCreateBlocks, ElementsAre(BlockType::Bomb));
  EXPECT_EQ(select().header->diamondDummy, 0);
}

TEST_F(StageSelectTest, TheScreenIsUsableWhenThereIsNoNextStageToOpen) {
  Visit(1);
  WorldManager::worldMode = Mode::Saturday_Sunday;
  // One past the last stage: there is no icon for the opening motion to go to, and it must still
  // end and give the screen back to the player.
  WorldManager::SetStageNumber(WorldManager::GetStageTotal() + 1);
  StageMapManager::SetNextStageMotion();
  Reload();
  Tap("Icons/1");
  EXPECT_TRUE(select().readyWindow->openFlag());
}

TEST_F(StageSelectTest, WithoutCatsTheOldMapShowsTheNormalWorlds) {
  manager().catFlag = false;
  Visit(57);
  Tap("Icons/58");
  EXPECT_EQ(select().stageNumLabel->text(), "STAGE:58");
}

TEST_F(StageSelectTest, AChoiceDoesNotOutliveTheScreen) {
  // With no bomb in stock, choosing one has to reserve diamonds. The reload must drop the choice
  // and the reservation together, so the player still has all 50.
  data().bombPoint = 0;
  Visit(7);
  data().diamondPoint = 50;
  Tap("008");
  Tap("Bomb");
  ASSERT_THAT(BlockManager::startCreateBlocks, ElementsAre(BlockType::Bomb));
  Reload();
  EXPECT_THAT(BlockManager::startCreateBlocks, IsEmpty());
  EXPECT_EQ(data().diamondPoint, 50);
}

TEST_F(StageSelectTest, PlayNeitherPaysNorStartsWhenTheReservedDiamondsAreGone) {
  data().bombPoint = 0;
  Visit(7);
  // Exactly enough for one bomb at the moment of choosing. Taking one diamond away afterwards
  // makes the reservation impossible to pay, so Play has to look at the balance again.
  data().diamondPoint = BombPrice();
  Tap("008");
  Tap("Bomb");
  --data().diamondPoint;
  Tap("Play", 4);
  EXPECT_EQ(data().diamondPoint, BombPrice() - 1);
  EXPECT_EQ(engine::world::ActiveSceneName(), "StageSelect000");
  // Instead of starting the stage, the tap leads to the diamond shop.
  EXPECT_TRUE(select().diamondShopWindow->messageWindow->openFlag());
}

TEST_F(StageSelectTest, AChoiceThatGetsLockedGivesItsDiamondsBack) {
  data().movePlus = 0;
  // Set before Visit, whose reload builds the screen for the mode that is current then.
  WorldManager::worldMode = Mode::Difficult;
  Visit(1);
  data().diamondPoint = 50;
  Tap("001");
  Tap("AddTime");
  // Makes sure that diamonds really are reserved; without that the checks on their return would
  // prove nothing.
  ASSERT_GT(select().header->diamondDummy, 0);

  select().PlayEndlessEvent();  // a timed stage has no use for moves
  game.Wait(1);
  EXPECT_THAT(BlockManager::startCreateBlocks, IsEmpty());
  EXPECT_EQ(select().header->diamondNum->text(), "50");
  EXPECT_EQ(select().header->diamondDummyNow, 0);
}

TEST_F(StageSelectTest, TwoQuickTapsPassOneGate) {
  Visit(3);
  // Enough for two payments of 6. If the second tap paid as well, the balance would be 0 and not
  // 6.
  data().diamondPoint = 12;
  data().playLockStage = 4;
  Tap("004");
  Tap("Unlock");
  // The place is looked up once and no time passes between the taps, so the second arrives before
  // the window has had a chance to go away.
  const auto button = *drive::FindObject("StageUnlockDiamondButton");
  game.Tap(button);
  game.Tap(button);
  game.Wait(2);
  EXPECT_EQ(data().diamondPoint, 6);
  EXPECT_FALSE(select().playLock->activeSelf());
}

TEST_F(StageSelectTest, ATicketThatArrivesWithNoPadlockInSightLeavesTheScreenUsable) {
  Visit(3);
  // Reports a bought unlock while no gate is closed. The handler must not wait for a padlock that
  // isn't there, or stage 4 could not be opened.
  manager().BuySuccessStageUnlock();
  game.Wait(0.5f);
  Tap("004");
  EXPECT_TRUE(select().readyWindow->openFlag());
}

// Both sides of the tenth gate are sampled. From there on the samples fit a step of 50000 a gate:
// 200000 + 20 × 50000 = 1200000 at 30, and 1250000 at 31.
TEST(Gate, StrokeTargetsKeepRising) {
  for (const auto& [opened, target] : {std::pair{0, 100}, {9, 150000}, {10, 200000}, {30, 1200000}, {31, 1250000}}) {
    EXPECT_EQ(StageSelectManager::StrokeTarget(opened), target);
  }
}

// The bars cover the screen's edges, so the part that they leave open is the view that the camera keeps on the map:
// at each end, that part's edge meets the map's, whatever the zoom.
TEST_F(StageSelectTest, TheOpenViewStaysOnTheMapAndSpringsBackFromACloseZoom) {
  Visit(1);
  const TouchMove& map = The<TouchMove>();
  const engine::Camera& camera = *map.camera;
  const engine::Vec2 half = map.background->size / 2.0f;
  ASSERT_LT(map.view.size().y, 800);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 1.3f);

  // The turns add up: the first pass keeps the opening zoom, the second goes out a little, and the
  // third runs into the limit.
  for (const int notches : {0, -2, -20}) {
    game.Wheel({240, 400}, static_cast<float>(notches));
    const float size = camera.orthographicSize;
    for (const float side : {1.0f, -1.0f}) {
      // One drag covers 200 by 400 points, too little to cross the map, so four are made towards
      // the same corner. Further pulling must leave the camera at the edge.
      for (int i = 0; i < 4; ++i) game.Drag({240 + side * 100, 400 - side * 200}, {240 - side * 100, 400 + side * 200});
      const engine::Vec2 place = camera.node().localPosition;
      // Half the screen is 240 points wide, and each covers size units of the map. The camera's
      // centre therefore stops 240 × size short of the map's side.
      EXPECT_NEAR(place.x, side * (half.x - 240 * size), 0.01f) << size;
      // Vertically the open part need not be centred between the bars, so its own edge is used and
      // not half the screen's height.
      EXPECT_NEAR(place.y + size * (side > 0 ? map.view.max.y : map.view.min.y), side * half.y, 0.01f) << size;
    }
  }
  // Zoomed out as far as it goes, the map's width fills the screen's.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 875 / 480.0f);

  // Zooming in may pass 1 for a moment, but within two seconds the size must be back at exactly 1.
  game.Wheel({240, 400}, 20);
  EXPECT_LT(camera.orthographicSize, 1);
  game.Wait(2);
  EXPECT_EQ(camera.orthographicSize, 1);
}

TEST_F(StageSelectTest, APinchZoomsOnceBothFingersHaveSettledAndTheDragAfterItDoesNotJump) {
  using enum engine::TouchPhase;
  Visit(1);
  TouchMove& map = The<TouchMove>();
  game.Tap({240, 400});
  // Feeds UpdateCatch one frame with two fingers, the first fixed at x 100 and the second gap
  // points to its right, and returns the zoom that results.
  const auto pinch = [&](engine::TouchPhase second, float gap) {
    map.UpdateCatch(std::array<engine::Touch, 2>{{{0, Moved, {100, 400}}, {1, second, {100 + gap, 400}}}});
    return map.camera->orthographicSize;
  };
  EXPECT_FLOAT_EQ(pinch(Began, 100), 1.3f);
  // The first frame in which both fingers are down and moving sets the gap to measure from, so 120
  // after 100 changes nothing yet.
  EXPECT_FLOAT_EQ(pinch(Moved, 120), 1.3f);
  EXPECT_FLOAT_EQ(pinch(Moved, 160), 1.0f);
  EXPECT_FLOAT_EQ(pinch(Moved, 360), 0.65f);

  const engine::Vec3 before = map.camera->node().localPosition;
  // The first finger has lifted and the second is where it was, at 100 + 360 = 460. Measuring the
  // drag from the lifted finger's place would make the map jump by 360 points.
  map.UpdateCatch(std::array<engine::Touch, 1>{{{1, Moved, {460, 400}}}});
  EXPECT_EQ(map.camera->node().localPosition, before);
}

TEST_F(StageSelectTest, TheCarouselTurnsFromAnEventButtonWhileTheMapStaysStill) {
  Visit(1);
  const engine::Node& hard = *select().header->difficultButton;
  const engine::Node& camera = The<TouchMove>().camera->node();
  const engine::Vec3 view = camera.localPosition;
  // The button starts away from the front of the carousel, where buttons are drawn smaller. Its
  // scale reaching 1 later shows that the carousel has turned.
  ASSERT_LT(hard.localScale.x, 1);
  const auto front = *drive::FindObject("WeeklyEventButton/LevelLock");
  game.Drag(front, front - engine::Vec2(100, 0));
  game.Wait(1);
  EXPECT_FLOAT_EQ(hard.localScale.x, 1);
  EXPECT_EQ(camera.localPosition, view);
}

TEST_F(StageSelectTest, TheStarterSaleOpensInFrontOfTheNewStagesWindow) {
  // All stages before the first sale stage are cleared, so that stage is the one that opens and
  // the sale comes with it.
  const int stage = DiamondShop::FirstSaleStage();
  ClearStages(std::vector(stage - 1, 1));
  StageMapManager::SetNextStageMotion();
  Reload();
  // The stage's ribbon is put away while the sale is in front of it, and comes back as the sale closes.
  game.Run("until object ReadyWindow/Window");
  game.Run("until object StarterSale/Window");
  game.Wait(1);
  game.Run("expect no text STAGE:" + std::to_string(stage));
  Tap("StarterSale/Close");
  EXPECT_FALSE(select().header->saleWindow->openFlag());
  EXPECT_TRUE(select().readyWindow->openFlag());
  game.Run("until text STAGE:" + std::to_string(stage));
}

TEST_F(StageSelectTest, TheDogWalksToTheChosenStageAndCheersInTurn) {
  Visit(3);
  // The wait is kept short to catch the dog still on its way.
  Tap("002", 0.1f);
  Dog& dog = *Dog::instance;
  EXPECT_EQ(dog.actionType(), Dog::ActionType::Walk);
  game.Wait(2);
  EXPECT_EQ(dog.actionType(), Dog::ActionType::StageSelectNeutral);
  EXPECT_NEAR(dog.node().position().x, engine::world::Find("002")->position().x + 60, 1);

  // Ends the neutral pose, so that the cheers start from rest. Three in a row must go through
  // three different poses.
  dog.SetActionType(Dog::ActionType::None);
  for (const char* pose : {"dog_2", "dog_4", "dog_6"}) {
    dog.SetActionType(Dog::ActionType::ComboAction);
    EXPECT_EQ(dog.sprite->spriteName(), pose);
  }
  game.Wait(2.6f);
  EXPECT_EQ(dog.actionType(), Dog::ActionType::None);
}

// Takes the place of the result screen. ENGINE_ANSWER passes the CloseLevelUpAnime message on to
// the method, and the count shows both that it came and that it came once.
struct ResultStandIn : engine::Component {
  void Receive(engine::Message& message) override { ENGINE_ANSWER(message, CloseLevelUpAnime); }
  void CloseLevelUpAnime() { ++closed; }
  int closed = 0;
};

TEST_F(StageSelectTest, AClearGainsOneLevelAndTheResultGoesOnOnceAfterItsNews) {
  Visit(10, 3);
  data().newUser = 1;
  data().level = 3;
  data().chancePoint = 2;
  save().LoadLevel();
  // Worked out before LevelUp is called, while nextLevel is still the level about to be reached.
  const int diamonds = data().diamondPoint + save().nextLevel->item_num;
  engine::Node& root = engine::world::NewNode("Result");
  auto& result = root.Add<ResultStandIn>();
  LevelUpManager& levelUp = scenes::BuildLevelUpWindows(root, result);

  levelUp.LevelUp();
  // A second call for the same clear must give nothing more: the level goes from 3 to 4 and the
  // reward is paid once.
  levelUp.LevelUp();
  EXPECT_EQ(IntSlot(17), 4) << "the stored level";
  EXPECT_EQ(data().diamondPoint, diamonds);
  EXPECT_EQ(data().chancePoint, 5);

  levelUp.Open();
  game.Wait(1);
  Tap("LevelUpWindow/OK", 1);
  // The level has unlocked something, so a second window follows and the result must wait until
  // that is closed too.
  EXPECT_EQ(result.closed, 0);
  EXPECT_EQ(FingerPrefs::GetActiveFingerPrefsKey(), FingerPrefs::FingerType::Playground);
  Tap("LevelUnlockWindow/OK", 1);
  EXPECT_EQ(result.closed, 1);
}

}  // namespace
