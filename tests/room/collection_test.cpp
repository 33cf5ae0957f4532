/*
 * Checks the windows around the room: the cat collection, buying and mixing, visits to other
 * houses, and the wardrobe. Rows are added before Enter, which builds the room and its icons from
 * them. Several tests act while a reply is still on its way, by a second tap, a cat moved or a
 * change of scene, and then wait to see that the late answer does no harm. The four fixture names
 * are one and the same RoomTest and serve to group the tests.
 */
#include <set>

#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "room/cat_select_window.h"
#include "room/dress_up_window.h"
#include "room/visit_manager.h"
#include "room_test.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"

namespace {

using Collection = RoomTest;
using Tour = RoomTest;
using Visits = RoomTest;
using Wardrobe = RoomTest;

TEST_F(Collection, TheRoomHoldsNoMoreThanItsCapacity) {
  // More cats are marked for the room than it holds, so Enter must stop at three.
  for (const int number : {3, 4, 5}) AddCat(number, ItemUseFlag::Cage1);
  Enter();
  EXPECT_EQ(CageManager::catNum, 3);
  TapObject("CatCounter");
  TapObject("CatIcon2_0");
  // The refused cat keeps its state, and the window offers the next capacity instead.
  EXPECT_EQ(Row(ItemCategory::Cat, 2).useFlag(), ItemUseFlag::Get);
  EXPECT_EQ(cage().catSelectWindow->button->itemType, shop::ItemType::CatCapacity4);
  game.Run("expect text Cat Plus +1");
}

TEST_F(Collection, AKindGivenAwayHasNoIconAndAKittenFollowsItsParent) {
  // The third argument tells a kitten, 1, from a grown cat, 0. The collection has an icon for both
  // of the same kind.
  AddCat(2, ItemUseFlag::Waiting, 1, 60);
  AddCat(3, ItemUseFlag::Sell, 0, 50);
  Enter();
  const CatSelectWindow& collection = *cage().catSelectWindow;
  EXPECT_EQ(collection.GetCatIcon(3, 0), nullptr);
  // The kitten's icon must stand at its place in the list's order, with the still locked kind
  // after it.
  EXPECT_EQ(collection.catIconList[2], collection.GetCatIcon(2, 1));
  EXPECT_TRUE(collection.catIconList[2]->babySprite->activeSelf());
  EXPECT_TRUE(collection.catIconList[3]->locked());
}

TEST_F(Collection, ALateConfirmationLeavesAPlacedCatInTheRoom) {
  AddCat(3, ItemUseFlag::Waiting);
  AddCat(4, ItemUseFlag::Waiting);
  Enter();
  SaveData::instance->CheckSendGetCatData();
  // Cat 3 is put in the room while the confirmation is still under way. The reply may turn Waiting
  // into Get, as it does for cat 4, but must not overwrite Cage1.
  ASSERT_TRUE(cage().ChangeCatAtlas(3, 0, 1));
  game.Wait(0.5f);
  EXPECT_EQ(Row(ItemCategory::Cat, 3).useFlag(), ItemUseFlag::Cage1);
  EXPECT_EQ(Row(ItemCategory::Cat, 4).useFlag(), ItemUseFlag::Get);
}

TEST_F(Collection, AWaitingCatIsSentAgainOneAtATime) {
  AddCat(3, ItemUseFlag::Waiting);
  Enter();
  const MessageWindow& notice = *cage().catOverWindow;
  // The first call sends the request. The second finds it unanswered and must show the other
  // notice instead of sending again.
  for (const char* text : {"Communicating.", "Others cat communicating"}) {
    cage().CatOpenCommunication(3, 0, 1);
    EXPECT_EQ(notice.textMesh->text(), text);
  }
  game.Wait(1.5f);
  EXPECT_EQ(Row(ItemCategory::Cat, 3).useFlag(), ItemUseFlag::Get);
  EXPECT_FALSE(cage().CheckWindowOpen());
}

TEST_F(Collection, TheListStandsStillUnderAProfile) {
  Enter();
  TapObject("CatCounter");
  game.Press({120, 300});
  // Holding the icon opens its profile. The finger then moves 200 points while still down, and the
  // list beneath must not scroll with it.
  game.Wait(0.7f);
  game.Move({120, 100});
  game.Release({120, 100});
  game.Wait(0.5f);
  EXPECT_EQ(cage().catDraggablePanel->offset(), 0);
  TapObject("Profile/Close");
  game.Drag({120, 500}, {120, 300});
  EXPECT_GT(cage().catDraggablePanel->offset(), 100);
}

TEST_F(Tour, TheStrokingStepFollowsTheCatAndGivesWayToTheBowl) {
  game.Run("preference CatTutorialFlagKey 0");
  Enter();
  cage().SetFinger(9);
  Put(cat(), {100, -100});
  game.Frames();
  // The finger points 70 above the cat: -100 + 70 = -30.
  EXPECT_EQ(engine::Vec2(cage().finger->localPosition), engine::Vec2(100, -30));
  game.Run("expect text If you stroke cats.");
  cage().HamsterStrokeTutorial();
  game.Frames();
  game.Run("expect text Do not forget to give food");
}

TEST_F(Collection, ACatBoughtWithCatFoodIsUnlockedAtOnce) {
  Enter();
  cage().catSelectWindow->GetCatIcon(22, 0)->SelectCat();
  game.Wait(0.8f);
  TapObject("BuyWithCatFood");
  engine::world::FindFirst<BuyDiamondWindow>(engine::Search::All)->OnClick();
  game.Wait(2);
  EXPECT_EQ(data().diamondPoint, 42);
  EXPECT_FALSE(cage().catSelectWindow->GetCatIcon(22, 0)->locked());
}

TEST_F(Collection, MixingFindsOnlyKindsNeverOwned) {
  std::set<int> unowned;
  for (const Mst_Cat& kind :
       SaveData::instance->oRMAccessMst->GetMstCatStageConditionAll(ORMAccessMst::SpecialStageNo::Mix)) {
    unowned.insert(kind.id);
  }
  // Takes one kind out of the expected set and records it as given away. It was owned once, so
  // mixing must not offer it as new.
  AddCat(unowned.extract(unowned.begin()).value(), ItemUseFlag::Sell);
  // CheckNewCat may also answer -1, for a mix that finds no new kind.
  unowned.insert(-1);
  std::set<int> drawn;
  // So many draws make it all but certain that each possible result turns up. Comparing whole sets
  // then catches a kind that is missing as well as one that doesn't belong.
  for (int mix = 0; mix < 3000; ++mix) drawn.insert(CatSelectWindow::CheckNewCat());
  EXPECT_EQ(drawn, unowned);
}

TEST_F(Visits, ASecondTapChangesNeitherTheHouseNorItsNameAndAFullMeterGivesOneHeart) {
  Enter();
  TapObject("Visit");
  const auto houses = engine::world::FindAll<VisitUserButton>();
  houses.at(0)->OnClick();
  // Comes before the first house has been answered, so the name and the cats must both be those of
  // the first.
  houses.at(1)->OnClick();
  game.Wait(1.5f);
  EXPECT_EQ(VisitManager::FriendName, "Mikan");
  EXPECT_EQ(CageManager::catNum, 3);
  EXPECT_FLOAT_EQ(cage().catList[2]->Scale, 0.6f);

  for (int stroke = 0; stroke < 25; ++stroke) {
    VisitManager::AddFriendStrokeValue(VisitManager::StrokeType::Stroke);
    game.Frames();
    // The tenth stroke, number 9 here, fills the meter and raises the hearts from 5 to 6. The
    // fifteen after it must give no more.
    EXPECT_EQ(data().chancePoint, stroke < 9 ? 5 : 6);
  }
  EXPECT_EQ(data().friendStrokeGetNum, 1);
}

TEST_F(Visits, AHouseThatArrivesOnTheWayOutLeavesTheMapAlone) {
  Enter();
  TapObject("Visit");
  engine::world::FindFirst<VisitUserButton>()->OnClick();
  // Leaves while the house is still being fetched. When the reply comes there is no room to put it
  // in, and visit mode must not be left on over the map.
  SceneManager2::instance->Load("StageSelect000");
  game.Run("until scene StageSelect000");
  game.Wait(1);
  EXPECT_FALSE(VisitManager::VisitMode);
  game.Run("expect object Header/Hearts");
}

TEST_F(Wardrobe, AFullCapacityAllowsASwapButNoSecondType) {
  SaveData& save = *SaveData::instance;
  for (const int design : {1, 2}) save.GetDressItem(DressType::head, design);
  save.GetDressItem(DressType::tail, 1);
  Enter(true);
  TapObject("DressCounter");
  // Design 3 isn't owned, so nothing is worn. A tap on 1 puts it on, the next takes it off, and
  // with 1 on again, 2 takes its place within the same capacity.
  for (const auto& [cell, worn] : {std::pair{"3", 0}, {"1", 1}, {"1", 0}, {"1", 1}, {"2", 2}}) {
    TapObject(std::string("DressUpItem") + cell, 0.1f);
    EXPECT_EQ(save.GetUseDress(DressType::head), worn);
  }

  TapObject("Wardrobe/Close");
  // Received while the window is closed, so on the next opening it alone carries the new mark.
  save.GetDressItem(DressType::head, 7);
  TapObject("DressCounter");
  for (const auto& cell : cage().dressWindow->dressUpItemList)
    EXPECT_EQ(cell->newSprite->activeSelf(), cell->itemNo == 7);

  // The head piece already uses the one place there is. A piece of another type would need a
  // second, so it is refused and more room is offered.
  TapObject("Tail");
  TapObject("DressUpItem1");
  EXPECT_EQ(save.GetUseDress(DressType::tail), 0);
  game.Run("expect text Change +1");
}

}  // namespace
