// The present box, the name dialog, transfer and removal.
#include "core/message_window.h"
#include "engine/io/files.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "online/account_removal_controller.h"
#include "online/device_change_code.h"
#include "online/gift_window.h"
#include "online/name_input_window.h"
#include "online_test.h"

namespace {

constexpr char Removal[] = "/user/RemoveAccount";

TEST_F(OnlineTest, HastyTapsNeitherDoubleRowsNorPresents) {
  replies["/user/requestPresentList"] =
      R"({"present_list":[{"id":1,"presentType":21,"elementId":1,"elementVolume":5}]})";
  replies["/user/requestPresentHistory"] = R"({"present_list":[{"id":2,"presentType":1},{"id":3,"presentType":1}]})";
  replies["/user/requestPresentItem"] = "{}";
  Load();
  auto& box = The<GiftWinodw>();
  EXPECT_TRUE(box.newLabel->activeSelf());
  box.ClickOpenButton();
  // Both lists are asked for twice with no wait, ending on the presents. The history has two rows
  // and the present list one, so a single row shows that late or repeated replies add nothing.
  for (int i = 0; i < 2; ++i) {
    box.GetHistory();
    box.GetList();
  }
  game.Wait(1);
  const auto rows = engine::world::FindAll<GiftIndex>();
  ASSERT_EQ(rows.size(), 1);

  const int before = data().diamondPoint;
  // Two taps and a switch to the history all come before the reply, yet the present of 5 is added
  // once.
  rows[0]->OnClick();
  rows[0]->OnClick();
  box.GetHistory();
  game.Wait(1);
  EXPECT_EQ(data().diamondPoint, before + 5);
}

TEST_F(OnlineTest, ANameIsNeverEmptyLongOrSplitByASeparator) {
  Load();
  auto& dialog = The<NameInputWindow>();
  dialog.Open();
  game.Wait(0.6f);
  // An empty name is not accepted, so OK leaves the window open.
  dialog.inputName->value("");
  Tap("HouseName/OK");
  EXPECT_TRUE(dialog.window->openFlag());

  Tap("HouseName/TextField");
  // The & and the _ are dropped as they are typed, which leaves two characters. Of the nine digits
  // that follow, eight fit, for ten characters in all.
  game.Type("ね&こ_");
  game.Type("123456789");
  Tap("HouseName/OK");
  EXPECT_EQ(data().userName, "ねこ12345678");
  EXPECT_EQ(sent["/user/updateUserStatus"].back()["user_name"], data().userName);
}

TEST_F(OnlineTest, AFailedTransferSaysWhyAndCanBeTriedAgain) {
  Load();
  auto& transfer = The<DeviceChangeCode>();
  // Empties the label first, so that the text returned comes from this attempt and not from an
  // earlier one. The message is sent by name to the node of the transfer.
  const auto errorOf = [&](const char* message) {
    transfer.errorLabel->text("");
    transfer.node().Send(message);
    game.Wait(0.6f);
    return transfer.errorLabel->text();
  };
  // The failure must show while a restore is pending and twice more without one, so one failed
  // attempt does not block the next.
  for (const bool restorePending : {true, false, false}) {
    MainManager::LoadUserStatusFirst(restorePending);
    EXPECT_EQ(errorOf("DeviceLoadChangeCode"), "Code acquisition failure.");
  }

  transfer.uiInputInvitationCode->value("1");
  transfer.uiInputChangeCode->value("2");
  EXPECT_EQ(errorOf("DeviceExecuteDeviceChange"), "");
  replies["/device/executeDeviceChange"] = R"({"errorCode":2})";
  EXPECT_EQ(errorOf("DeviceExecuteDeviceChange"), "The code expired.");
  // The error code counts for more than isComplete: the reply claims both, and the label still
  // reports the error.
  replies["/device/executeDeviceChange"] = R"({"isComplete":true,"errorCode":1})";
  EXPECT_EQ(errorOf("DeviceExecuteDeviceChange"), "Invalid code.");
}

TEST_F(OnlineTest, ARefusedRemovalKeepsEverythingAndAnUnansweredOneWipesAtTheNextStart) {
  Load();
  auto& removal = The<AccountRemovalController>();
  removal.OpenConfirm();
  // The confirmation ignores a tap that comes too soon. After 0.6 seconds no request is sent;
  // after 1.2 seconds in all, one is.
  for (const size_t requests : {0, 1}) {
    game.Wait(0.6f);
    removal.RemoveAccount();
    game.Frames(3);
    EXPECT_EQ(sent[Removal].size(), requests);
  }
  EXPECT_TRUE(removal.failWindow->openFlag());
  // Without an argument ApplyFlag reads the mark for a pending wipe, and with true it sets it. A
  // refusal must not leave the mark behind.
  EXPECT_FALSE(AccountRemovalController::ApplyFlag());
  EXPECT_EQ(data().stageStars.size(), 2);

  // Sets the mark by hand, as a removal without an answer would leave it. The next start wipes the
  // stars and takes the mark away, so the wipe happens once.
  AccountRemovalController::ApplyFlag(true);
  Relaunch();
  EXPECT_TRUE(data().stageStars.empty());
  EXPECT_FALSE(AccountRemovalController::ApplyFlag());
}

TEST_F(OnlineTest, ARemovedAccountLeavesNoPreferenceNoReminderAndNoWayBackIn) {
  replies[Removal] = "{}";
  // A preference that has nothing to do with the account shows that the removal clears them all.
  engine::Prefs().SetInt("Kept", 1);
  Load();
  auto& removal = The<AccountRemovalController>();
  removal.OpenConfirm();
  // Long enough for the confirmation to accept the tap, which it does not do after 0.6 seconds.
  game.Wait(1.1f);
  Tap("Confirm/Yes");
  EXPECT_EQ(engine::Prefs().GetInt("Kept"), 0);
  // A copy of all requests so far, compared at the end to show that nothing more was sent.
  const auto before = sent;

  // Neither a pause nor the quit writes or sends anything more of it.
  game.Away(60);
  game.Run("key back");
  // The back key closes the game after a removal, so the next wait fails with that message.
  EXPECT_THAT([&] { game.Wait(1); }, testing::ThrowsMessage<drive::Failure>(testing::HasSubstr("has closed")));
  // A missing file of reminders is as good as an empty one. The preferences below must exist and
  // hold an empty object, as an empty text does not match.
  EXPECT_THAT(engine::ReadFile(engine::DataFolder() / "device/notifications.txt").value_or(""), testing::IsEmpty());
  EXPECT_THAT(engine::ReadFile(engine::DataFolder() / "preferences.json").value_or(""),
              testing::MatchesRegex(R"(\{\s*\}\s*)"));
  EXPECT_EQ(sent, before);
}

}  // namespace
