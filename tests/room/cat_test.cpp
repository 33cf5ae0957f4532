/*
 * Plays with the cats and furniture of the room by touch and checks motions, places and stored
 * rows. A test prepares the data, calls Enter to build the room from it, and then uses Put to set
 * a cat down or Tempt to see whether a thing attracts it. Touches are timed: a short one strokes
 * or calls a cat, and a longer one picks up a cat or a piece of furniture. What the player did
 * must end up in the cat's or the item's row, and entering the room again must show it.
 */
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "room/cat_select_window.h"
#include "room/hamster_animation.h"
#include "room/stationary_move.h"
#include "room/visit_manager.h"
#include "room_test.h"

namespace {

using engine::Vec2;
using Cats = RoomTest;

constexpr Vec2 ClearFloor{120, -170};

TEST(Love, NeedsBothStrokesAndMeals) {
  EXPECT_FALSE(CatManager::CheckLoveMax(9999, 500));
  EXPECT_FALSE(CatManager::CheckLoveMax(10000, 499));
  EXPECT_TRUE(CatManager::CheckLoveMax(10000, 500));
  // Strokes and meals fill half the meter each, and neither half can overflow into the other.
  // 20000 strokes count as the full 0.5 and 100 of 500 meals add 0.1, which makes 0.6.
  EXPECT_FLOAT_EQ(CatManager::CheckLoveFillAmount(20000, 100), 0.6f);
  EXPECT_FLOAT_EQ(CatManager::CheckLoveFillAmount(5000, 250), 0.5f);
}

TEST_F(Cats, ACalledCatWalksOrRunsExactlyToTheSpotAndPurrsUncounted) {
  Enter();
  // The two distances lie on either side of the limit between walking and running. The cat starts
  // at x -150, so its targets are 150 and 151.
  for (const auto& [distance, gait] : {std::pair{300.0f, Motion::TouchWalk}, {301.0f, Motion::TouchRun}}) {
    Put(cat(), {-150, -60});
    cat().SetTouchVelocity(distance - 150, -60, 0);
    EXPECT_EQ(cat().motionType, gait);
    EXPECT_TRUE(cat().catSprite->flipX);
    game.Until([] { return cat().motionType == Motion::Stroke; }, "the arrival", 1.6f);
    EXPECT_NEAR(cat().node().localPosition.x, distance - 150, 0.01f);
  }
  // The purr at the end of a called walk isn't a stroke by the player.
  EXPECT_EQ(CatManager::StrokeNum, 0);

  Put(cat(), {-150, -60});
  game.Tap(At(ClearFloor));
  // One tap on the floor does nothing; the second in quick succession calls the cat.
  EXPECT_EQ(cat().motionType, Motion::None);
  game.Tap(At(ClearFloor));
  EXPECT_EQ(cat().motionType, Motion::TouchWalk);
}

TEST_F(Cats, AStrokeCountsOncePerPurrAndNotWithoutHearts) {
  Enter();
  Put(cat(), ClearFloor);
  game.Tap(At(ClearFloor));
  // Falls into the purr that the first tap began, so the count in state01 stays at 1.
  game.Tap(At(ClearFloor));
  EXPECT_EQ(cat().motionType, Motion::Stroke);
  EXPECT_EQ(Row(ItemCategory::Cat, 1).state01, 1);
  EXPECT_EQ(data().chancePoint, 5);

  for (const auto& [disturbed, answer] : {std::pair{Motion::Eat, Motion::Angry}, {Motion::Sleep, Motion::WakeUp}}) {
    cat().ChangeMotion(disturbed);
    game.Tap(At(ClearFloor));
    EXPECT_EQ(cat().motionType, answer);
  }

  // Without hearts the stroke is refused with a notice, and the row must still show the single
  // stroke from before.
  data().chancePoint = 0;
  data().addChanceTimer = 600;
  Put(cat(), ClearFloor);
  game.Tap(At(ClearFloor));
  game.Wait(0.5f);
  game.Run("expect text Please wait until life recovery");
  EXPECT_EQ(Row(ItemCategory::Cat, 1).state01, 1);
}

TEST_F(Cats, TheLastStrokeOfLoveMarksTheIconAndTirednessCostsAHeart) {
  // One stroke short of full love, with the meals already complete, so that the next tap is the
  // one that fills it.
  items().UpdateDataState(ItemCategory::Cat, 1, 0, ORMAccess::StateType::Stroke, 9999);
  items().UpdateDataState(ItemCategory::Cat, 1, 0, ORMAccess::StateType::Eat, 500);
  // Loads the cats again after their rows were changed, and before Enter builds the room and its
  // icons from them.
  SaveData::instance->LoadUserCat();
  data().strokeNum = 700;
  Enter();
  Put(cat(), ClearFloor);
  game.Tap(At(ClearFloor));
  EXPECT_EQ(CatManager::LoveMaxNum, 1);
  EXPECT_TRUE(cage().catSelectWindow->GetCatIcon(1, 0)->loveSprite->activeSelf());
  // The stroke brings tiredness: 500 are taken off the count of 700 and one of the five hearts is
  // lost.
  EXPECT_EQ(data().strokeNum, 200);
  EXPECT_EQ(data().chancePoint, 4);
  game.Wait(0.5f);
  game.Run("expect text Cat was tired.");
}

TEST_F(Cats, AHeldCatFollowsTheFingerInsideTheWalls) {
  Enter();
  Put(cat(), ClearFloor);
  game.Press(At(ClearFloor));
  // Long enough for the press to become a hold, which picks the cat up instead of stroking it.
  game.Wait(0.6f);
  game.Move(At({-239, 330}));
  game.Frames();
  EXPECT_EQ(cat().motionType, Motion::Catch);
  // The finger is beyond the walls on both axes, so the cat stops at the limits, 185 to the left
  // and 245 up.
  EXPECT_EQ(Vec2(cat().node().localPosition), Vec2(-185, 245));
  game.Release(At({-239, 330}));
  game.Frames(2);
  EXPECT_FALSE(cat().catchFlag);
}

TEST_F(Cats, TheyEatWhatIsInTheBowlAndNoMore) {
  Enter();
  const Vec2 bowl = cage().bowl->place(), beside = bowl + Vec2(85, 0);
  // The bowl starts empty and must not attract the cat.
  EXPECT_FALSE(Tempt(cat(), beside, Motion::Eat));

  // Enough taps to add up to a hold, if they did.
  for (int tap = 0; tap < 8; ++tap) {
    // Puts the cat back out of the way before each tap. Eight taps of 0.2 seconds make 1.6 in all,
    // well over the length of a hold, yet the bowl must not move.
    Put(cat(), ClearFloor);
    game.Hold(At(bowl + Vec2(-20, 0)), 0.2f);
  }
  EXPECT_EQ(cage().bowl->place(), bowl);
  // The taps have filled the bowl with three meals, however many of them there were. A fourth try
  // finds it empty, and state02 has counted the three.
  for (int meal = 0; meal < 3; ++meal) ASSERT_TRUE(Tempt(cat(), beside, Motion::Eat));
  EXPECT_FALSE(Tempt(cat(), beside, Motion::Eat));
  EXPECT_EQ(Row(ItemCategory::Cat, 1).state02, 3);
}

TEST_F(Cats, APlaythingTakesOneCatAtATime) {
  AddCat(3, ItemUseFlag::Cage1);
  Enter(true);
  CatManager& other = *cage().catList[1];
  // The hamster is taken out of the room so that it can't interfere with the playthings.
  cage().hamsterAnimation->node().SetActive(false);
  const std::pair<FurnitureManager*, Motion> playthings[] = {
      {cage().board, Motion::NailBoard}, {cage().dangleToy, Motion::NailWall}, {cage().ball, Motion::Ball},
      {cage().slide, Motion::Slide},     {cage().stand, Motion::Stand},        {cage().sofa, Motion::Sofa}};
  for (const auto& [item, motion] : playthings) {
    SCOPED_TRACE(item->node().name);
    const Vec2 near = item->place() + Vec2(10, 0);
    // Kept at a distance until the first cat has taken the plaything; then the same spot must
    // refuse it.
    Put(other, {180, -250});
    ASSERT_TRUE(Tempt(cat(), near, motion));
    EXPECT_FALSE(Tempt(other, near, motion));
    // Hidden while the first cat finishes, so that it can't take the plaything or get in the way.
    other.node().SetActive(false);
    game.Until([] { return cat().motionType == Motion::None; }, "the end of the play", 5.1f);
    // Play may turn the cat or carry it sideways. At the end it must be upright again and between
    // the walls at ±185.
    EXPECT_EQ(cat().node().localAngles.z, 0);
    EXPECT_LE(std::abs(cat().node().localPosition.x), 185);
    other.node().SetActive(true);
  }
}

TEST_F(Cats, ASleeperTravelsWithItsBedWhosePlaceLasts) {
  Enter();
  // A point on the bed away from its middle. The bed's middle still ends up under the finger, and
  // the sleeping cat has to arrive there with it.
  const Vec2 grip = cage().bed->place() + Vec2(62, -48);
  ASSERT_TRUE(Tempt(cat(), cage().bed->place(), Motion::Sleep));
  game.Press(At(grip));
  game.Wait(0.7f);
  // Lower than a banner would allow.
  game.Move(At({100, -320}));
  game.Release(At({100, -320}));
  game.Frames(2);
  EXPECT_NEAR(glm::distance(Vec2(cat().node().localPosition), Vec2(100, -320)), 0, 0.01f);
  // Builds the room anew, so the place must come from the stored row.
  Enter();
  EXPECT_EQ(cage().bed->place(), Vec2(100, -320));
}

TEST_F(Cats, AThrownBallIsChasedAndIsStoredWhereItWasLetGo) {
  Enter(true);
  cage().hamsterAnimation->node().SetActive(false);
  Put(cat(), ClearFloor);
  game.Press(At(cage().ball->place()));
  game.Wait(0.7f);
  EXPECT_EQ(cat().motionType, Motion::SeeBall);
  // Several moves before the release give the ball a speed to the right; a single jump would not
  // show a throw.
  for (const float x : {0, 60, 120}) game.Move(At({x, 70}));
  game.Release(At({150, 70}));
  game.Frames(15);
  EXPECT_EQ(cat().motionType, Motion::ChaseBall);
  EXPECT_LT(cage().ball->stationaryMove->velocity.x, 0) << "it has come off the right wall";
  game.Until([] { return cat().motionType == Motion::Ball; }, "the catch", 2.5f);
  // The row holds the x of the release, 150, although the ball has since bounced and been caught
  // elsewhere.
  EXPECT_EQ(Row(ItemCategory::Ball, 1).state01, 150);
  // Out of the way, so that the press reaches the ball and not the cat that has caught it.
  cat().node().SetActive(false);
  game.Press(At(cage().ball->place()));
  game.Wait(0.7f);
  EXPECT_TRUE(cage().ball->held()) << "it must not come to rest behind the footer";
}

TEST_F(Cats, OneSetDownAtTheFrontCanStillBeStroked) {
  Enter();
  Put(cat(), {0, -400});  // behind the footer's middle sign
  // Brings the cat back from behind the sign. Its position is read after this, so the tap goes to
  // where it now is.
  cat().CheckCollisionWall();
  game.Tap(At(cat().node().localPosition));
  EXPECT_EQ(cat().motionType, Motion::Stroke);
}

TEST_F(Cats, AHeldFloorPansItsPanelsAndKeepsTheFingerFromTheCats) {
  Enter();
  engine::Node& panned = cage().node().AddChild("Panned");
  cage().emptyCollision->panelList = {panned};
  Put(cat(), ClearFloor);
  game.Press(At({0, ClearFloor.y}));
  cage().emptyCollision->SetStationary();
  game.Move(At({10, ClearFloor.y}));
  // The panels move four times as far as the finger: 10 gives 40. At 120 that would be 480, but
  // they stop at 240.
  EXPECT_NEAR(panned.localPosition.x, 40, 0.01f);
  game.Move(At(ClearFloor));
  EXPECT_EQ(panned.localPosition.x, 240);
  // The finger now lies right on the cat, but it belongs to the floor until it is let go.
  EXPECT_EQ(cat().motionType, Motion::None);
  game.Release(At(ClearFloor));
  game.Frames(2);
  EXPECT_FALSE(cage().CheckEmptyCollisionCatch());
}

TEST_F(Cats, AGuestCanPickUpOnlyAToy) {
  Enter();
  cat().node().SetActive(false);
  VisitManager::VisitMode = true;
  for (const auto kind : {ItemCategory::Bed, ItemCategory::Toy}) {
    // The same piece changes its kind, so nothing but the kind can decide whether it is picked up.
    cage().bed->itemType = kind;
    game.Press(At(cage().bed->place()));
    game.Wait(0.7f);
    EXPECT_EQ(cage().bed->held(), kind == ItemCategory::Toy);
    game.Release(At(cage().bed->place()));
  }
}

TEST_F(Cats, TheHamstersDebugSlidersTryEachDesignOn) {
  Enter(true);
  HamsterAnimation& hamster = *cage().hamsterAnimation;
  const auto face = [&] { return hamster.dressUpListList[2].dressupList.front()->sprite->spriteName(); };
  for (int i = 0; i < 4; ++i) hamster.volumeList.emplace_back(cage().node().AddChild("Volume").Add<engine::Slider>());
  // Without debug the buttons must do nothing, so the hamster's face stays bare.
  hamster.Down("2");
  EXPECT_EQ(face(), "");

  hamster.debug = true;
  hamster.Init();
  hamster.volumeList[2]->value(0.7f);
  EXPECT_EQ(face(), "face_7_1");
  // Design 7 sits at 0.7 on the slider. Five steps up from there pass the end and come round to
  // design 1, and the slider has to follow to 0.1.
  for (int i = 0; i < 5; ++i) hamster.Up("2");
  EXPECT_EQ(face(), "face_1_1");
  EXPECT_FLOAT_EQ(hamster.volumeList[2]->value(), 0.1f);
}

}  // namespace
