/*
 * Checks that a player's progress survives on the server and comes back after a reload, a damaged
 * save or a transfer, and that a poor reply does no harm to what the device has. Going away
 * uploads the progress, and LoadUserStatusFirst tells whether a restore is pending: it is set
 * before the copy is asked for and cleared once the server has given an answer that settles the
 * matter. The first tests run against the local server. Those that call TakeOverServer write the
 * replies themselves and read the uploaded forms from `sent`, and one intercepts all of HTTP to
 * fake dead and silent servers.
 */
#include <fmt/format.h>

#include "core/game_test.h"
#include "core/main_manager/furniture_kinds.h"
#include "engine/ui/text_field.h"
#include "foundation/net/json_manager.h"
#include "online/device_change_code.h"
#include "progression/stage_data.h"
#include "room/dress_up.h"
#include "server/request.h"

namespace {

using testing::ElementsAre;
using Backup = GameTest;
using enum ItemCategory;

// Restore fetches the copy. Status uploads progress, and its reply may name the account and ask
// for a reload through delete_flg.
constexpr char Restore[] = "/user/loadUserStatusJoin", Status[] = "/user/updateUserStatus";

TEST_F(Backup, AFreshStartRegistersOnce) {
  const std::string key = Global::deviceId;
  EXPECT_NE(key, "");
  EXPECT_EQ(data().newUser, 1);
  Relaunch();
  EXPECT_EQ(Global::deviceId, key);
}

TEST_F(Backup, ProgressComesBackWholeAfterAForcedReload) {
  ClearStages({3, 1, 2});
  data().diamondPoint = 42;
  items().InsertDataItem(Cat, 5, 10, 4, 1, 70, 0, ItemUseFlag::Cage1);
  // The name comes back as ミケ: both '&' and '_' are dropped on the way. The underscore also
  // separates the numbers in the uploaded lists.
  items().UpdateName(Cat, 5, 1, "ミ&ケ_");
  items().InsertDataItem(Sofa, 2, -30, 45, 0, 0, 1, ItemUseFlag::Cage1);
  items().InsertDataItem(Sale, 9, 500, 600, 2, 0, 0, ItemUseFlag{1});
  save().GetDressItem(DressType::tail, 4);
  game.Away(1);
  game.Frames(5);

  const std::string key = Global::deviceId;
  // The device now has more stars and another cat than the copy. A forced reload replaces instead
  // of merging, so neither may be left afterwards.
  ClearStages({3, 3, 3, 3});
  data().diamondPoint = 0;
  items().DeleteUserItem();
  items().InsertDataItem(Cat, 8, 0, 0, 0, 0, 0, ItemUseFlag::Get);
  manager().LoadDataForcing();
  game.Frames(10);
  EXPECT_FALSE(MainManager::LoadUserStatusFirst());
  // Starting again shows that the restored values were saved and not only held in memory.
  Relaunch();

  EXPECT_EQ(Global::deviceId, key);
  EXPECT_THAT(data().stageStars, ElementsAre(3, 1, 2));
  EXPECT_EQ(data().diamondPoint, 42);
  ASSERT_EQ(save().tbl_user_catList.size(), 1u);
  const Tbl_User_Item cat = save().tbl_user_catList[0];
  EXPECT_EQ(std::tie(cat.name, cat.item_id, cat.state01, cat.state03, cat.state04), std::tuple("ミケ", 5, 10, 1, 70));
  const Tbl_User_Item sofa = items().GetDataItemOne(Sofa, ItemUseFlag::Cage1).value();
  EXPECT_EQ(std::tie(sofa.item_id, sofa.state01, sofa.state02, sofa.state05), std::tuple(2, -30, 45, 1));
  EXPECT_EQ(items().GetDataItemOne(Sale, 9, 2).value().state02, 600);
  EXPECT_EQ(save().GetDress(DressType::tail, 4), 1);
}

// Every stage of every table cleared, and a one-time reward taken for each message there can be: the local server keeps
// all of it.
TEST_F(Backup, TheLongestProgressTheGameCanHaveComesBackWhole) {
  int eventStages = 0;
  // The event tables differ in length; the longest decides how many event stars a record can hold.
  for (int table = 0; table < 5; ++table)
    eventStages = std::max(eventStages, StageData::StageCount(NamedStageTable(fmt::format("event{}", table))));
  const std::vector<int> normal(StageData::stageTotal(), 3), difficult(DifficultStageData::stageTotal(), 2),
      event(eventStages, 1);
  ClearStages(normal);
  save().stageStarsData.difficult = difficult;
  save().stageStarsData.eventStage1 = event;
  const std::string rewards(9'999, '1');
  data().incentiveParam = rewards;
  game.Away(1);
  game.Frames(5);

  ClearStages({});
  save().stageStarsData = {};
  data().incentiveParam = "0";
  manager().LoadDataForcing();
  game.Frames(10);
  EXPECT_FALSE(MainManager::LoadUserStatusFirst());
  EXPECT_EQ(data().stageStars, normal);
  EXPECT_EQ(save().stageStarsData.difficult, difficult);
  EXPECT_EQ(save().stageStarsData.eventStage1, event);
  // Compared as a bool, so that a failure doesn't print two texts of 9,999 characters.
  EXPECT_TRUE(data().incentiveParam == rewards);
}

// Every piece of furniture and every dress design owned, the room full of cats, and each number at its widest: the
// local server keeps all of it.
TEST_F(Backup, TheFullestRoomTheGameCanHaveComesBackWhole) {
  // Both values take 11 characters in writing, sign included, which is the most an int can take.
  constexpr int Widest = std::numeric_limits<int>::min(), Wide = -std::numeric_limits<int>::max();
  const auto furniture = [] {
    // Restored rows may come in another order, so they are sorted before they are compared.
    std::vector<std::tuple<int, int, int, int, int, int>> rows;
    for (const FurnitureKind& kind : FurnitureKinds) {
      for (const Tbl_User_Item& row : items().GetDataItemList(kind.category))
        rows.emplace_back(row.category_id, row.item_id, row.use_flag, row.state01, row.state02, row.state05);
    }
    std::ranges::sort(rows);
    return rows;
  };
  items().DeleteUserItem();
  for (const FurnitureKind& kind : FurnitureKinds) {
    const int at = kind.placeable ? Widest : 0;
    for (int itemNo = 1; itemNo <= MainManager::ItemNumberLimit(kind.category); ++itemNo) {
      // One item of each category stands in the room and the others are merely owned, so both
      // kinds of row make the trip.
      const bool placed = itemNo == 1;
      items().InsertDataItem(kind.category, itemNo, at, at, 0, 0, placed && kind.placeable,
                             placed ? ItemUseFlag::Cage1 : ItemUseFlag::Get);
    }
  }
  for (int cat = 1; cat <= SaveData::catCapacityMax; ++cat)
    items().InsertDataItem(Cat, cat, 0, 0, 0, Widest, 0, ItemUseFlag::Cage1);
  // All types get a list as long as the head's, so one vector serves for filling and for the
  // comparison at the end.
  std::vector<int> dress(DressUp::GetTypeMaxNum(DressType::head), std::numeric_limits<int>::max());
  dress[0] = Wide;
  for (const DressType type : AllDressTypes) {
    save().SetDressList(type, dress);
    save().SaveDressList(type);
  }
  const auto before = furniture();
  // Without this flag the upload would leave the room out.
  manager().updateUserOuchiInfo = true;
  game.Away(1);
  game.Frames(5);
  const auto room = engine::Database(game.DataFolder() / "server" / "server.db")
                        .Query<std::string>("SELECT value FROM backup WHERE copy = 'room' AND field = 'cats'");
  // Reads the server's own table: the cats are stored as pairs of number and state04, here at full
  // width, so nothing was cut on the way in.
  EXPECT_THAT(room, ElementsAre(testing::StartsWith(fmt::format("1_{}_2_{}", Widest, Widest))));

  items().DeleteUserItem();
  for (const DressType type : AllDressTypes) save().SetDressList(type, {});
  manager().LoadDataForcing();
  game.Frames(10);
  EXPECT_FALSE(MainManager::LoadUserStatusFirst());
  EXPECT_EQ(furniture(), before);
  for (const DressType type : AllDressTypes) EXPECT_EQ(save().GetDressList(type), dress);
}

// Only what has reached the file outlives a crash. The key must be 0 on disk as soon as a reload
// is asked for and 1 as soon as it is done; if the 1 were still in memory, the next start would
// restore the older copy over newer play.
TEST_F(Backup, ACrashInTheFirstSessionDoesNotBringBackAnOlderCopy) {
  // Opens the file anew on each call, so it sees what was written and not what the running game
  // remembers. The default of -1 below tells an absent key from a stored 0.
  const auto onDisk = [&] { return engine::Preferences(game.DataFolder() / "preferences.json"); };
  manager().LoadDataForcing();
  EXPECT_EQ(onDisk().GetInt("LoadUserStatusTessikorKey", -1), 0);
  game.Until([] { return !MainManager::LoadUserStatusFirst(); }, "the restore");
  EXPECT_EQ(onDisk().GetInt("LoadUserStatusTessikorKey"), 1);

  SaveData::SaveDialogOkIdList(3, true);
  SaveData::Save();
  EXPECT_EQ(onDisk().GetInt("dialog_ok_id_list_Key3"), 1);
}

TEST_F(Backup, ADamagedSaveComesBackFromTheServer) {
  engine::LogCapture log;
  ClearStages({3, 1});
  data().diamondPoint = 42;
  data().userName = "Mine";
  items().InsertDataItem(Cat, 5, 10, 4, 0, 0, 0, ItemUseFlag::Cage1);
  const SaveData::Data before = data();
  game.Away(1);

  // The database has to let go of its file before the file is overwritten, and the upload has to
  // come before both, as it is the only copy left.
  sql().Close();
  ASSERT_TRUE(engine::WriteFile(sql().WorkingCopyPath(), std::string(4096, 'x')));
  Relaunch();
  // The account must be the same one and not a new registration, so its key can't depend on the
  // database alone; the preferences hold a spare.
  EXPECT_EQ(std::tie(data().deviceId, data().resisteredId, data().userName, data().stageStars, data().diamondPoint),
            std::tie(before.deviceId, before.resisteredId, before.userName, before.stageStars, before.diamondPoint));
  EXPECT_EQ(items().GetDataItemOneId(Cat, ItemUseFlag::Cage1), 5);
}

TEST_F(Backup, ATransferKeepsTheAccountsNameAndIdEvenWhenTheGameClosesHalfway) {
  game.Run("sql server INSERT INTO account(user_id, resistered_id, user_name) VALUES(77, '123', 'Theirs')");
  // The server stores only a digest of the code, while the player types the code itself, 456.
  game.Run("sql server INSERT INTO transfer_code VALUES(77, '" + server::Digest("456") + "', 9000000000000000000)");
  data().userName = "Mine";
  game.Run("load StageSelect000");
  game.Wait(1.5f);
  auto& transfer = The<DeviceChangeCode>();
  transfer.uiInputInvitationCode->value("123");
  transfer.uiInputChangeCode->value("456");
  transfer.DeviceExecuteDeviceChange();
  game.Until([] { return MainManager::LoadUserStatusFirst(); }, "the transfer");
  game.Until([] { return !MainManager::LoadUserStatusFirst(); }, "the restore");
  // This copy has no furniture at all.
  EXPECT_TRUE(items().GetDataItemOne(Bed, ItemUseFlag::Cage1));
  // Makes sure that the test really stops halfway: the progress has arrived, but the account
  // hasn't been named yet. The next start has to finish that and must not put "Mine" on the other
  // account.
  ASSERT_NE(data().user_id, 77);

  Relaunch();
  EXPECT_EQ(std::tie(data().user_id, data().resisteredId, data().userName), std::tuple(77, "123", "Theirs"));
}

TEST_F(Backup, AServerThatIsDeadOrSilentOrTalksRubbishChangesNothing) {
  using engine::HttpReply;
  engine::LogCapture log;
  ClearStages({3, 2});
  data().diamondPoint = 42;
  data().userName = "Mine";
  items().InsertDataItem(Cat, 5, 10, 4, 0, 0, 0, ItemUseFlag::Waiting);
  // Play and logout times, logins and level are zeroed because starting and leaving the game
  // changes them by itself. The item table is compared as text, row by row.
  const auto progress = [] {
    SaveData::Data record = data();
    record.playTime = record.logoutTime = record.loginTotal = record.level = 0;
    return std::tuple(record, engine::ToJson(sql().Query<Tbl_User_Item>("SELECT * FROM Tbl_User_Item")));
  };
  SaveData::Save();
  const auto before = progress();

  // A record without a status says that the server has no copy, and so ends a restore; one whose status is no bool
  // cannot be read.
  for (const auto& [reply, record] : std::vector<std::pair<std::optional<HttpReply>, bool>>{
           {HttpReply{0}, false},
           {std::nullopt, false},
           {HttpReply{200, "<html>"}, false},
           {HttpReply{200, "{oops}"}, false},
           {HttpReply{200, "{}"}, true},
           {HttpReply{200, R"({"status":null,"deviceId":7,"user_state09":[],"incentive_list":{},"adList":[3]})"}, true},
           {HttpReply{200, R"({"status":"yes","deviceId":7,"user_state09":[],"incentive_list":{},"adList":[3]})"},
            false}}) {
    // Answers every request alike, whatever its address or form. An empty reply stands for a
    // server that stays silent.
    engine::http::Intercept([reply](const auto&, const auto&) { return reply; });
    for (const bool restoring : {false, true}) {
      SCOPED_TRACE((reply ? reply->body : "silence") + (restoring ? ", restoring" : ""));
      MainManager::LoadUserStatusFirst(restoring);
      Relaunch();
      // Staying away for the whole time limit lets a request without an answer run out.
      game.Away(JsonOperation::TimeLimit);
      game.Frames(3);
      EXPECT_TRUE(progress() == before);
      // A restore ends only with a readable reply. After a dead, silent or garbled one it stays
      // pending for the next start, and without a restore none may begin.
      EXPECT_EQ(MainManager::LoadUserStatusFirst(), restoring && !record);
    }
  }
}

// The better value wins field by field. Local stars 3, 1, 0, 2 and the server's 2, 2, 3, 0, 1 give
// 3, 2, 3, 2, 1, the fifth stage coming from the server alone. The cat keeps its 10, takes the
// server's 9, and stays in the room because 0 is above -1. Number 40 is no cat and is dropped.
TEST_F(Backup, AMergeKeepsTheBetterOfEach) {
  TakeOverServer();
  ClearStages({3, 1, 0, 2});
  items().InsertDataItem(Cat, 1, 10, 4, 0, 0, 0, ItemUseFlag::Cage1);
  replies[Restore] = R"({"status":true,"eof":true,"userAchieve":"22301","sale":"1_0_0_5_5_0_0_0_0",
      "userCats":[{"no":1,"st01":7,"st02":9,"useFlag":-1},{"no":40}]})";
  manager().LoadUserStatus();
  game.Frames(3);

  EXPECT_THAT(data().stageStars, ElementsAre(3, 2, 3, 2, 1));
  // Stars are kept twice, in the record and in the table of stages, and a merge has to bring both
  // up to date.
  EXPECT_EQ(items().GetStage(0, 3).Stage_Data, 3);
  ASSERT_EQ(save().tbl_user_catList.size(), 1u);
  const Tbl_User_Item cat = save().tbl_user_catList[0];
  EXPECT_EQ(std::tie(cat.state01, cat.state02, cat.use_flag), std::tuple(10, 9, 0));
  EXPECT_TRUE(items().GetDataItemList(Sale).empty());
}

// A stage holds three stars, so a digit above 3 counts as 3; the copy is read all the same, and the backups start.
TEST_F(Backup, AStarDigitAboveThreeCountsAsThreeAndTheRestOfTheCopyMerges) {
  TakeOverServer();
  ClearStages({3, 1});
  MainManager::LoadUserStatusFirst(true);
  replies[Status] = "{}";
  replies[Restore] = R"({"status":true,"eof":true,"userAchieve":"12345","userEvent":"9","userDifficult":"40",
      "userCats":[{"no":5,"st01":10,"useFlag":0}],"so1Array":[-1,1],"so1x":-30,"so1y":45,"so1f":1})";
  Relaunch();
  game.Frames(3);

  // The server's 12345 is read as 1, 2, 3, 3, 3 and merged with the local 3, 1.
  EXPECT_THAT(data().stageStars, ElementsAre(3, 2, 3, 3, 3));
  EXPECT_THAT(save().stageStarsData.eventStage1, ElementsAre(3));
  EXPECT_THAT(save().stageStarsData.difficult, ElementsAre(3, 0));
  for (const auto& [stage, stars] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 3}, {4, 3}, {5, 3}}) {
    EXPECT_EQ(items().GetStage(0, stage).Stage_Data, stars) << stage;
  }
  EXPECT_EQ(items().GetStage(2, 1).Stage_Data, 3);
  EXPECT_EQ(items().GetDataItemOneId(Cat, ItemUseFlag::Cage1), 5);
  // The entries of so1Array stand for sofas 1, 2 and so on; the second is the one that isn't -1,
  // so sofa 2 is placed.
  EXPECT_EQ(items().GetDataItemOneId(Sofa, ItemUseFlag::Cage1), 2);
  EXPECT_FALSE(MainManager::LoadUserStatusFirst());
  ASSERT_FALSE(sent[Status].empty());
  // The first upload after the restore already carries the merged stars, not those the device had
  // before.
  EXPECT_EQ(sent[Status].back()["user_achieve"], "32333");
}

TEST_F(Backup, ABadRestoreChangesNothingAndStaysPending) {
  engine::LogCapture log;
  TakeOverServer();
  ClearStages({3, 2});
  // Makes inserts into the item table fail. The last reply below can be read to its end and fails
  // only while it is being stored, so whatever was deleted or written before that must be undone.
  Break("INSERT ON Tbl_User_Item");
  const std::string whole = R"({"status":true,"eof":true,"userAchieve":"1",)";
  for (const std::string& reply : std::vector<std::string>{
           "<html>", "{oops}", R"({"status":true,"eof":false})", whole + R"("userEvent":"1x"})",
           whole + R"("userItems":"9_nine"})", whole + R"("dress":{"h":"1_?"}})",
           whole + R"("sale":"1_0_0_x_0_0_0_0_0_0"})", whole + R"("userItems":"9_9","userCats":[{"no":1}]})"}) {
    SCOPED_TRACE(reply);
    const SaveData::Data before = data();
    replies[Restore] = reply;
    manager().LoadDataForcing();
    game.Frames(3);
    EXPECT_TRUE(data() == before);
    EXPECT_EQ(items().GetStageList(0).size(), 2u);
    // The bed is the witness for the item table: a restore that emptied the table and then gave up
    // would have lost it.
    EXPECT_TRUE(items().GetDataItemOne(Bed, 1, 0));
    EXPECT_TRUE(MainManager::LoadUserStatusFirst());
  }
  game.Away(1);
  game.Frames(3);
  // With the restore pending, leaving the game must not upload, or the device's state would
  // replace the copy that is still to be fetched.
  EXPECT_FALSE(sent.contains(Status));
}

// A reply that leaves "status" out says that the server has no copy, as an empty record would.
TEST_F(Backup, ARestoreReplyWithoutAStatusEndsTheRestoreAndTheBackupsGoOn) {
  TakeOverServer();
  ClearStages({3, 2});
  replies[Restore] = "{}";
  for (const bool forced : {false, true}) {
    SCOPED_TRACE(forced ? "forced" : "first");
    sent.clear();
    // A forced reload first sends a form that clears the server's flag and goes on once that is
    // answered; a plain first restore has no such step.
    replies[Status] = forced ? "{}" : "";
    if (forced) {
      manager().LoadDataForcing();
    } else {
      MainManager::LoadUserStatusFirst(true);
      Relaunch();
    }
    game.Frames(5);
    EXPECT_FALSE(MainManager::LoadUserStatusFirst());
    EXPECT_THAT(data().stageStars, ElementsAre(3, 2));
    // The upload itself, after the forced reload's clearing of the server's flag.
    ASSERT_EQ(sent[Status].size(), forced ? 2u : 1u);
    EXPECT_FALSE(sent[Status].back().contains("delete_flg"));
    EXPECT_EQ(sent[Status].back()["user_achieve"], "32");
  }
}

// A copy whose status is written as a number or a text is a copy, or at worst a reply that cannot be read: never the
// word that there is none, after which the first upload of an empty device would stand for the player's progress.
TEST_F(Backup, ARestoreReplyWhoseStatusIsNoBoolIsNeverTakenForNoCopy) {
  TakeOverServer();
  replies[Status] = "";
  for (const std::string status : {"1", R"("true")"}) {
    SCOPED_TRACE(status);
    sent.clear();
    replies[Restore] = R"({"status":)" + status + R"(,"eof":true,"userAchieve":"3"})";
    MainManager::LoadUserStatusFirst(true);
    Relaunch();
    game.Frames(5);
    // Two outcomes are allowed: the copy was read and its three stars are here, or the restore is
    // still pending. An upload, if there is one, has to carry the copy's stars.
    if (!MainManager::LoadUserStatusFirst()) {
      EXPECT_THAT(data().stageStars, ElementsAre(3));
    }
    for (auto& form : sent[Status]) EXPECT_EQ(form["user_achieve"], "3");
  }
}

TEST_F(Backup, AReloadThatTheServerAsksForKeepsThePlayersName) {
  TakeOverServer();
  const std::string account = R"({"deviceId":")" + Global::deviceId + R"(","user_name":"Mine")";
  data().userName = "Mine";
  replies[Status] = account + R"(,"delete_flg":1})";
  replies[Restore] = R"({"status":true,"eof":true,"userAchieve":"3"})";
  manager().SaveUserStatus();
  game.Until([] { return MainManager::LoadUserStatusFirst(); }, "the reload");
  // The flag is gone from the later replies; otherwise the upload after the restore would ask for
  // yet another reload.
  replies[Status] = account + "}";
  game.Until([] { return !MainManager::LoadUserStatusFirst(); }, "the restore");
  game.Frames(3);

  EXPECT_EQ(data().userName, "Mine");
  EXPECT_THAT(data().stageStars, ElementsAre(3));
  EXPECT_EQ(sent[Status].back()["user_name"], "Mine");
}

// The key is what the server knows the device by, so it outlives the reload. Replies that name no
// account leave key, name and badges as they are; one that does replaces key and name together.
TEST_F(Backup, AForcedReloadKeepsTheKeyUntilTheServerNamesTheAccountAgain) {
  TakeOverServer();
  const std::string key = Global::deviceId;
  replies[Restore] = R"({"status":true,"eof":true})";
  manager().LoadDataForcing();
  game.Frames(5);
  EXPECT_EQ(items().GetDataStr(0).Data, key);

  data().userName = "Mine";
  data().badgeNum = 4;
  replies[Status] = "{}";
  manager().InitData();
  game.Frames(3);
  EXPECT_EQ(std::tie(data().deviceId, data().userName, data().badgeNum), std::tuple(key, "Mine", 4));

  replies[Status] = R"({"deviceId":"other","user_name":"Theirs"})";
  manager().SaveUserStatus();
  game.Frames(3);
  EXPECT_EQ(std::tie(Global::deviceId, data().userName), std::tuple("other", "Theirs"));
}

// Every later request carries the key, and the server refuses a form with a control character in it.
TEST_F(Backup, AKeyThatNoRequestCouldCarryIsARegistrationThatFailed) {
  TakeOverServer();
  const std::string key = Global::deviceId;
  data().userName = "Mine";
  data().newUser = 0;
  const auto reply = [](const std::string& key, int reload) {
    return fmt::format(R"({{"user_id":9,"deviceId":"{}","user_name":"Theirs","isFirst":1,"delete_flg":{}}})", key,
                       reload);
  };
  // Takes the values in memory before StartAfresh and reads the others after it, so a bad key that
  // got into either place, or into the preferences, shows in the comparison.
  const auto stored = [] {
    const SaveData::Data now = data();
    save().StartAfresh();
    return std::tuple(now.deviceId, data().deviceId, Global::deviceId, data().user_id, data().userName, data().newUser,
                      engine::Prefs().GetString("SpareAccountKey"));
  };

  // With an empty key the upload is a registration. With the old key the reply also carries
  // delete_flg, and as its key is refused, the reload it asks for must not start either.
  for (const bool fresh : {true, false}) {
    // A fresh device registers; one the server asks to reload everything names its account again.
    data().deviceId = Global::deviceId = fresh ? std::string() : key;
    SaveData::Save();
    const auto before = stored();
    for (const std::string& bad : std::vector<std::string>{R"(ab\u0000cd)", R"(\u001f)", R"(ab\u007f)", R"(\u0085)", "",
                                                           std::string(256, 'a')}) {
      SCOPED_TRACE(bad + (fresh ? ", fresh" : ", reloading"));
      replies[Status] = reply(bad, fresh ? 0 : 1);
      manager().SaveUserStatus();
      game.Frames(3);
      EXPECT_EQ(stored(), before);
      EXPECT_FALSE(MainManager::LoadUserStatusFirst());
    }
  }

  // The next upload asks again, as after a reply that never came.
  data().deviceId = Global::deviceId = "";
  sent.clear();
  replies[Status] = reply("0123abcd", 0);
  manager().SaveUserStatus();
  game.Frames(3);
  ASSERT_EQ(sent[Status].size(), 1u);
  EXPECT_EQ(sent[Status][0]["device_id"], "");
  // With a usable key the whole reply counts: id, name and isFirst are taken over, and the key
  // reaches the record, Global and the spare in the preferences.
  EXPECT_EQ(stored(), std::tuple("0123abcd", "0123abcd", "0123abcd", 9, "Theirs", 1, "0123abcd"));
}

// Both uploads are asked for at once, but only the first finds the flag set, so the room and the
// icon go out a single time.
TEST_F(Backup, TheRoomIsUploadedOnlyAfterItChanged) {
  TakeOverServer();
  items().InsertDataItem(Cat, 3, 0, 0, 0, 60, 0, ItemUseFlag::Cage1);
  // Positions are sent as whole numbers cut towards zero: -12.9 becomes -12 and 7.9 becomes 7.
  items().UpdatePosition(Bed, 1, 0, {-12.9f, 7.9f}, ORMAccess::State05Type::Use);
  manager().updateUserOuchiInfo = true;
  manager().SaveUserStatus();
  manager().SaveUserStatus();
  game.Frames(2);

  ASSERT_EQ(sent["/friend/updateUserOuchiInfo"].size(), 1u);
  Form room = sent["/friend/updateUserOuchiInfo"][0];
  // One cat gives the pair 3_60, and 28 more numbers of -1 fill the list up to 15 pairs.
  EXPECT_THAT(room["cats"], testing::MatchesRegex("3_60(_-1){28}"));
  // An item that is owned but not placed has -9999 for both coordinates, and -1 as its number
  // means that there is none.
  EXPECT_THAT((std::array{room["house"], room["bowl"], room["mat"], room["wall"], room["toy"]}),
              ElementsAre("1_-12_7", "1_-9999_-9999", "-1_-9999_-9999", "1", "-1"));
  EXPECT_EQ(sent[Status].at(0)["icon_id"], "3");
  EXPECT_FALSE(sent[Status].at(1).contains("icon_id"));
}

}  // namespace
