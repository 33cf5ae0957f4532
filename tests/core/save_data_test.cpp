/*
 * Checks that a player's progress outlives saving, damage to the tables, wipes and long absences.
 * Tests set values in the live data or put rows straight into the tables; SaveData::Save carries
 * memory to the tables, and Relaunch starts the game again from what was stored. Rows inserted
 * directly reach the objects behind save() through a Load method or a Relaunch, so one of these
 * comes before the expectations on them. Time moves only as game.Frames, game.Wait-like steps or
 * game.Away run it, and replies from the server arrive while frames run.
 */
#include "core/game_test.h"

namespace {

using testing::ElementsAre;
using Save = GameTest;
using enum ItemCategory;

TEST_F(Save, EveryBackedUpFieldSurvivesARelaunchInItsOwnSlot) {
  TakeOverServer();
  // A different number in each position makes a swapped pair of fields show up, which equal values
  // would hide.
  for (int position = 0; position < 67; ++position) save().SetUserItems(position, 1000 + position);
  data().StarterTimer = 0;
  data().muteFlag = true;
  data().incentiveParam = "0100";
  data().userName = "たま";
  data().playLockTimer = 5.9;
  const std::string before = save().JoinUserItems();
  SaveData::Save();

  // Slots do not follow positions: slot 2 holds position 12 and slot 70 holds position 65. The
  // timer's 5.9 is stored as the whole number 5, so after the relaunch it counts down from 5 and
  // is expected between 4 and 5.
  EXPECT_THAT((std::array{IntSlot(2), IntSlot(9), IntSlot(43), IntSlot(19), IntSlot(20), IntSlot(70)}),
              ElementsAre(1012, 0, 1, 5, 0, 1065));
  Relaunch();
  EXPECT_EQ(save().JoinUserItems(), before);
  EXPECT_EQ(data().incentiveParam, "0100");
  EXPECT_EQ(data().userName, "たま");
  EXPECT_NEAR(data().playLockTimer, 4.5, 0.5);  // It has been running since the start.
}

TEST_F(Save, SlotsThatAnOlderBuildLackedLoadAsDefaultsAndAreAdded) {
  // Slot numbers run from 0 to 70, so this drops eleven rows, which the later save has to insert
  // again rather than just update.
  sql().Execute("DELETE FROM Tbl_Data_Int WHERE Id >= 60");
  sql().Execute("UPDATE Tbl_Data_Str SET Data = 'soon' WHERE Id = 2");
  save().Load();
  // A missing slot takes its field's own default, which is 1 here and not zero.
  EXPECT_EQ(data().dressCapacity, 1);
  EXPECT_EQ(data().playTime, 0);
  SaveData::Save();
  EXPECT_EQ(items().GetDataInt().size(), 71u);
  EXPECT_EQ(items().GetDataStr().size(), 12u);
}

// A changed or half-written save must not move one stage's stars onto another, nor cost a good row.
TEST_F(Save, ChangedRowsCostOnlyWhatTheyHold) {
  struct Case {
    std::string change;
    // Stars expected after the relaunch, with stage 1 first; the length matters too, as it is the
    // number of stages known.
    std::vector<int> stars;
    // Matches the amount saved before every change, so only cases that spoil slot 12 name another.
    int diamonds = 40;
  };
  // A lost row leaves a 0 in its place. Of two rows for one stage the higher counts: 3 beats 2,
  // but 1 does not lower a 2. The third change reverses the row order yet gives the same stars by
  // id, so loading must go by Stage_Id. Stars are held to 0 to 3, and text or NULL reads as 0.
  // 4294967298 is 2^32 + 2 and would become stage 2 if cut to 32 bits; likewise 4294967336 would
  // become 40 diamonds, hence the expected 0.
  const Case cases[] = {
      {"DELETE FROM Tbl_Stage WHERE Stage_Id = 3", {3, 2, 0, 3, 2, 1}},
      {"INSERT INTO Tbl_Stage VALUES (0, 2, 3), (0, 5, 1)", {3, 3, 1, 3, 2, 1}},
      {"UPDATE Tbl_Stage SET Stage_Id = 7 - Stage_Id, Stage_Data = 4 - Stage_Data", {3, 2, 1, 3, 2, 1}},
      {"UPDATE Tbl_Stage SET Stage_Data = CASE Stage_Id WHEN 1 THEN 9 WHEN 2 THEN -4 WHEN 3 THEN NULL END "
       "WHERE Stage_Id <= 3",
       {3, 0, 0, 3, 2, 1}},
      {"UPDATE Tbl_Stage SET Stage_Data = 'three' WHERE Stage_Id = 6", {3, 2, 1, 3, 2, 0}},
      {"INSERT INTO Tbl_Stage VALUES (0, 0, 3), (0, -1, 3), (0, NULL, 3), (0, 100000, 3), (0, 4294967298, 3)",
       {3, 2, 1, 3, 2, 1}},
      {"UPDATE Tbl_Stage SET Game_Mode = 1 WHERE Stage_Id = 6", {3, 2, 1, 3, 2}},
      {"UPDATE Tbl_Data_Int SET Data = -5 WHERE Id = 12", {3, 2, 1, 3, 2, 1}, 0},
      {"UPDATE Tbl_Data_Int SET Data = 4294967336 WHERE Id = 12", {3, 2, 1, 3, 2, 1}, 0},
      {"INSERT INTO Tbl_Data_Int VALUES (NULL, 7), (12, -1)", {3, 2, 1, 3, 2, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    sql().Execute("DELETE FROM Tbl_Stage");
    ClearStages({3, 2, 1, 3, 2, 1});
    data().diamondPoint = 40;
    SaveData::Save();
    sql().Execute(test.change);
    Relaunch();
    EXPECT_EQ(data().stageStars, test.stars);
    EXPECT_EQ(data().diamondPoint, test.diamonds);
    // Clears the nameless and negative rows that a change put in, so that they do not leak into
    // the next round; a slot deleted here is added again by the next save.
    sql().Execute("DELETE FROM Tbl_Data_Int WHERE Id IS NULL OR Data < 0");
  }
}

TEST_F(Save, AFailedSaveIsUndoneAndTheNextOneWorks) {
  engine::LogCapture log;
  Break("UPDATE ON Tbl_Data_Str");
  data().diamondPoint = 77;
  SaveData::Save();
  // The failure is in the string table while the diamonds are in the integer one, so the 0 shows
  // that both are undone together.
  EXPECT_EQ(IntSlot(12), 0);

  sql().Execute("DROP TRIGGER broken");
  SaveData::Save();
  // Closing drops whatever was not committed, so the 77 read next must have been stored for good.
  sql().Close();
  EXPECT_EQ(IntSlot(12), 77);
}

TEST_F(Save, AWipeForgetsTheAccountInMemoryToo) {
  ClearStages({3, 3});
  data().diamondPoint = 9;
  save().GetDressItem(DressType::head, 1);
  manager().SaveUserStatus();  // Its reply comes after the wipe.
  engine::Prefs().DeleteAll();
  items().DeleteAll();
  // Lets the late reply arrive after the wipe, when it could bring the old account back.
  game.Frames(5);
  // Saving writes out what memory holds, so anything the wipe had left there would reappear in the
  // tables.
  SaveData::Save();

  EXPECT_EQ(Global::deviceId, "");
  EXPECT_EQ(items().GetDataStr(0).Data, "");
  EXPECT_EQ(IntSlot(12), 0);
  EXPECT_THAT(data().stageStars, ElementsAre());
  EXPECT_FALSE(save().CheckDressHaveOnce(DressType::head));
}

TEST_F(Save, GatesCountTheirOwnStages) {
  struct Gate {
    int stage, needed, earned;
  };
  data().stageStars.assign(80, 2);
  // A gate counts from the gate before it up to the stage before its own, at 2 stars a stage: 1 to
  // 34 give 68, 35 to 59 give 50, 60 to 74 give 30. The last would count 75 to 89, but only 75 to
  // 80 are cleared, giving 12. The needed stars are 91 of 102 possible, 67 of 75, then 36 of 45
  // twice.
  for (const Gate gate : {Gate{35, 91, 68}, {60, 67, 50}, {75, 36, 30}, {90, 36, 12}}) {
    EXPECT_EQ(data().playLockStage, gate.stage);
    EXPECT_EQ(save().CalcNeedPlayLockStageStarNum(), gate.needed);
    EXPECT_EQ(save().CalcPlayLockStageStarNum(), gate.earned);
    // Moves on to the next gate although the stars earned are too few for this one.
    save().AddPlayLockStage(SaveData::PlayUnlockType::Stroke);
  }
  EXPECT_EQ(IntSlot(64), 4);
}

TEST_F(Save, IncentiveFlagsCountFromTheRight) {
  data().incentiveParam = "01";
  // Flag 3 is the fourth character from the right, so "01" is first padded to "0001" and then
  // becomes "1001".
  SaveData::SetIncentiveParam(3);
  EXPECT_EQ(data().incentiveParam, "1001");
  // A negative number names no flag and counts as set, whereas one past the left end, such as 4,
  // counts as unset.
  EXPECT_TRUE(SaveData::IsIncentiveParam(-1));
  EXPECT_TRUE(SaveData::IsIncentiveParam(3));
  EXPECT_FALSE(SaveData::IsIncentiveParam(2));
  EXPECT_FALSE(SaveData::IsIncentiveParam(4));
}

TEST_F(Save, OnePartOfAKindIsWornAtATime) {
  // The string has ten places, so parts 0 and 11 fall outside and change nothing. Each place holds
  // the number of copies owned, negative while the part is worn: two copies of part 3, then a
  // third while worn, make -3.
  for (const int part : {3, 3, 5, 0, 11}) save().GetDressItem(DressType::head, part);
  save().SetDress(DressType::head, 3, SaveData::UseFlag::Use);
  save().GetDressItem(DressType::head, 3);
  EXPECT_EQ(data().headDress, "0_0_-3_0_1_0_0_0_0_0");
  save().SetDress(DressType::head, 5, SaveData::UseFlag::Use);
  EXPECT_EQ(data().headDress, "0_0_3_0_-1_0_0_0_0_0");
  EXPECT_EQ(items().GetDataItemOne(Head, 3, 0)->use_flag, 1);
  EXPECT_EQ(items().GetDataItemOne(Head, 5, 0)->use_flag, -1);
}

TEST_F(Save, ARepeatingSaleMovesOnACycleAndAOneOffEndsWhenBought) {
  // The third number after the item is state03, the cycle. Sale 2 carries flag 1 and is therefore
  // not loaded.
  items().InsertDataItem(Sale, 1, 100, 100, 2, 0, 0, ItemUseFlag::Get);
  items().InsertDataItem(Sale, 2, 100, 100, 0, 0, 0, ItemUseFlag{1});
  items().InsertDataItem(Sale, 3, 100, 100, 0, 0, 0, ItemUseFlag::Get);
  save().LoadSaleRestTime();
  EXPECT_EQ(save().GetSaleRestTime(2), nullptr);

  save().RemoveSaleRestTime(1, true);
  // The same row is now found under cycle 3 instead of 2, with -1 for its time.
  EXPECT_EQ(items().GetDataItemOne(Sale, 1, 3).value().state01, -1);
  game.Away(3600);
  EXPECT_TRUE(save().saleRestTimeList.empty());
  EXPECT_EQ(items().GetDataItemOne(Sale, 3, 0).value().state01, -1);
}

TEST_F(Save, LongCountdownsKeepTime) {
  // That is 2,592,000 seconds, where neighbouring floats lie 0.25 apart. A frame's sixtieth of a
  // second would round away and the countdown would stand still, so these timers need double
  // precision.
  constexpr double Month = 30 * 86400;
  data().StarterTimer = Month;
  save().CheckAndAddSaleRestTime(1, 0, Month);
  game.Frames(120);
  EXPECT_NEAR(data().StarterTimer, Month - 2, 0.001);
  EXPECT_NEAR(save().GetSaleRestTime(1)->restTime, Month - 2, 0.001);
}

TEST_F(Save, AMixIsOverWhenBothCatsAre) {
  items().InsertDataItem(Cat, 1, 0, 0, 0, 0, 100, ItemUseFlag::Coupling);
  items().InsertDataItem(Cat, 2, 0, 0, 0, 0, 250, ItemUseFlag::Coupling);
  save().LoadUserCat();
  save().LoadCouplingCat();
  game.Away(120);
  // The longer of the two times decides: 250 - 120 = 130, although the first cat's 100 seconds are
  // already over.
  EXPECT_NEAR(save().CalcCouplingRestTime(), 130, 1);
  EXPECT_FALSE(save().couplingFinish);
  game.Away(50'000);
  EXPECT_TRUE(save().couplingFinish);
  EXPECT_EQ(items().GetDataItemList(Cat, ItemUseFlag::CouplingEnd).size(), 2u);
}

TEST_F(Save, ACrashDoesNotTakeTheTimeAwayBackFromAMix) {
  items().InsertDataItem(Cat, 1, 0, 0, 0, 0, SaveData::CouplingTime, ItemUseFlag::Coupling);
  save().LoadUserCat();
  save().LoadCouplingCat();
  game.Away(40'000);
  SaveData::Save();
  Relaunch();
  // The absence must be taken off exactly once, neither forgotten by the relaunch nor subtracted
  // again.
  EXPECT_NEAR(save().CalcCouplingRestTime(), SaveData::CouplingTime - 40'000, 5);
}

TEST_F(Save, AGiftWaitsForTheServerAndIsReportedAgainAtTheNextStart) {
  TakeOverServer();
  manager().GetCatGift(Cat, 7, 0);
  manager().GetCatGift(Cat, 7, 60);
  // There are 39 cats in the master data, so number 40 is not accepted and two gifts remain.
  manager().GetCatGift(Cat, 40, 0);
  game.Frames(3);
  EXPECT_EQ(items().GetDataItemList(Cat, ItemUseFlag::Waiting).size(), 2u);

  // Ends the takeover, so the gifts reported again by the relaunch are confirmed and turn from
  // Waiting to Get.
  engine::http::Intercept({});
  Relaunch();
  EXPECT_EQ(items().GetDataItemList(Cat, ItemUseFlag::Get).size(), 2u);
  EXPECT_EQ(save().GetBabyCatNum(), 1);
}

// An older build sold copies of owned things under the owned row's identity number.
TEST_F(Save, AWaitingCopyThatSharesItsNumberWithAnOwnedOneTakesItsOwnAndIsConfirmed) {
  items().InsertDataItem(Cat, 22, 0, 0, 0, 0, 0, ItemUseFlag::Cage1);
  items().InsertDataItem(Cat, 22, 0, 0, 0, 0, 0, ItemUseFlag::Waiting);
  items().InsertDataItem(Cat, 22, 0, 0, 0, 0, 0, ItemUseFlag::Waiting);
  // A new game already owns bed 1, as the two rows expected below show, so this copy collides as
  // well.
  items().InsertDataItem(Bed, 1, 0, 0, 0, 0, 0, ItemUseFlag::Waiting);
  Relaunch();
  const auto cats = items().GetDataItemList(Cat, 22);
  EXPECT_THAT(cats, testing::UnorderedElementsAre(
                        testing::AllOf(testing::Field(&Tbl_User_Item::state03, 0),
                                       testing::Field(&Tbl_User_Item::use_flag, int(ItemUseFlag::Cage1))),
                        testing::Field(&Tbl_User_Item::state03, 1), testing::Field(&Tbl_User_Item::state03, 2)));
  EXPECT_EQ(save().tbl_user_catList.size(), 3u);
  EXPECT_EQ(items().GetDataItemList(Bed, 1).size(), 2u);
  game.Frames(3);
  EXPECT_TRUE(items().GetDataItemList(Cat, ItemUseFlag::Waiting).empty());
  EXPECT_TRUE(items().GetDataItemList(Bed, ItemUseFlag::Waiting).empty());
}

// A tap placed such a copy with its twin, so that it no longer waited; it still takes a number of its own, keeps its
// state, and is reported under the new number. The row the server has been confirming keeps its number.
TEST_F(Save, APlacedCopyThatSharesItsNumberTakesItsOwnAndIsReported) {
  TakeOverServer();
  items().InsertDataItem(Cat, 22, 5, 1, 0, 0, 0, ItemUseFlag::Cage1);
  // The name is given before the second cat goes in, while this number still picks out a single
  // row.
  items().UpdateName(Cat, 22, 0, "Sora");
  items().InsertDataItem(Cat, 22, 9, 2, 0, 40, 0, ItemUseFlag::Cage1);
  items().InsertDataItem(Mat, 2, 10, 20, 0, 0, 1, ItemUseFlag::Cage1);
  items().InsertDataItem(Mat, 2, 10, 20, 0, 0, 1, ItemUseFlag::Get);
  Relaunch();
  const auto row = [](ItemCategory category, int itemNo, int identityNo) {
    const auto found = items().GetDataItemOne(category, itemNo, identityNo);
    // The fallback equals none of the tuples expected below, so a missing row fails the comparison
    // instead of being dereferenced.
    return found ? std::tuple(found->use_flag, found->state01, found->state04, found->name) : std::tuple(9, 0, 0, "-");
  };
  EXPECT_EQ(row(Cat, 22, 0), std::tuple(0, 5, 0, "Sora"));
  EXPECT_EQ(row(Cat, 22, 1), std::tuple(0, 9, 40, ""));
  EXPECT_EQ(row(Mat, 2, 0), std::tuple(0, 10, 0, ""));
  EXPECT_EQ(row(Mat, 2, 1), std::tuple(-1, 10, 0, ""));
  EXPECT_EQ(save().tbl_user_catList.size(), 2u);
  // A set, because neither the order of the reports nor a repeated one matters. The values are
  // category, item and identity number; only the renumbered rows may appear.
  std::set<std::tuple<std::string, std::string, std::string>> reported;
  for (auto& form : sent["/history/insertUserAction2"]) {
    reported.emplace(form["action_state01"], form["action_state02"], form["action_state03"]);
  }
  EXPECT_EQ(reported,
            (std::set<std::tuple<std::string, std::string, std::string>>{{"1", "22", "1"}, {"10", "2", "1"}}));
}

TEST_F(Save, AnOldMasterCopyIsRefreshedBeforeItIsRead) {
  save().oRMAccessMst->dbManager->Execute("DELETE FROM mst_cat WHERE id > 3");
  // Only three cats are left at this point, so finding 39 means that the copy was replaced before
  // the list was filled.
  Relaunch();
  EXPECT_EQ(save().mst_catList.size(), 39u);
  EXPECT_EQ(engine::Prefs().GetInt("DBVer"), 16);
}

TEST_F(Save, TheMasterDataKeepsItsPromises) {
  ORMAccessMst& master = *save().oRMAccessMst;
  std::set<int> ways;
  for (const Mst_Cat& cat : master.GetMstCatAll()) {
    EXPECT_EQ(cat.id, cat.image_id);
    EXPECT_FALSE(cat.name.empty() || cat.name_en.empty() || cat.description.empty() || cat.description_en.empty());
    // Comparing the two conditions checks both directions: cat 22 has -2, and no other cat does.
    EXPECT_EQ(cat.stage_no == -2, cat.id == 22);
    if (cat.stage_no < 0) ways.insert(cat.stage_no);
  }
  EXPECT_EQ(ways.size(), 8u);
  EXPECT_EQ(master.GetMstCatStageCondition(1).value().id, 1);

  const auto levels = master.GetMstLevelAll();
  // Looks for a neighbour that does not need more stars than the one before; finding none means
  // that the thresholds strictly rise.
  EXPECT_EQ(std::ranges::adjacent_find(levels, std::greater_equal(), &Mst_Level::star), levels.end());
  // 43 stages at 2 stars make 86 stars; the 550 at 3 below make 1650, enough for the highest
  // level.
  data().stageStars.assign(43, 2);
  save().SetLevelFromStar(false);
  EXPECT_EQ(data().level, 15);
  data().stageStars.assign(550, 3);
  save().SetLevelFromStar(false);
  EXPECT_GE(data().level, 70);
  EXPECT_TRUE(save().levelMax);
}

}  // namespace
