/*
 * Checks the hub's header, settings, help, contact form and trophy list in the running game. A
 * test visits the hub, changes the profile or calls a component directly, and then reads what the
 * player would see: labels, active nodes, or the link handed to the device. Components are fetched
 * through The<T>(), which finds hidden ones too, so a window need not be open to be called.
 */
#include "progression/hub_test.h"

#include "core/hub/contact_manager.h"
#include "core/hub/header.h"
#include "core/hub/help_manager.h"
#include "core/hub/record_manager.h"
#include "core/hub/setting.h"
#include "device/browser.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_field.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST_F(HubTest, TheHeartLabelShowsTheSurplusOrTheWait) {
  Visit(1);
  // Five hearts are the full count: 7 shows the 2 above it, 5 a blank, and 3 the time to the next
  // one. 125.7 seconds read 02:05, so the fraction is cut off, not rounded up to 02:06.
  for (const auto& [hearts, text] : {std::pair{7, "+2"}, {5, " "}, {3, "02:05"}}) {
    data().chancePoint = hearts;
    data().addChanceTimer = 125.7;
    game.Frames();
    EXPECT_EQ(The<Header>().timerLabel->text(), text);
  }
}

TEST_F(HubTest, ButtonsWaitForTheFirstClearAndTheDifficultWorldForLevelEleven) {
  Visit(0);
  EXPECT_FALSE(drive::FindObject("SceneMove") || drive::FindObject("shop") || drive::FindObject("Carousel"));
  data().newUser = 1;
  data().level = 10;
  Visit(1);
  EXPECT_TRUE(drive::FindObject("SceneMove") && drive::FindObject("shop"));
  // Level 10 is one short, so the call must leave the mode alone and explain itself in the window.
  // The same call at 11 switches.
  The<Header>().SetDifficultWorld();
  EXPECT_EQ(WorldManager::worldMode, Mode::Normal);
  EXPECT_EQ(The<Header>().levelShortageWindow->text(), "Please level 11 to unlock.");
  data().level = 11;
  The<Header>().SetDifficultWorld();
  EXPECT_EQ(WorldManager::worldMode, Mode::Difficult);
}

TEST_F(HubTest, HiddenSettingsRowsLeaveNoGap) {
  manager().catFlag = false;
  Visit(1);
  std::optional<float> foot;
  int hidden = 0;
  for (const auto& row : The<Setting>().contentsList) {
    hidden += !row.col->activeSelf();
    if (!row.col->activeSelf()) continue;
    const float half = row.col->Get<engine::Sprite>()->size.y / 2;
    // `foot` is the lower edge of the last visible row, and the next one's top must meet it. After
    // a row at y 100 and 60 high, the foot is 70, so another of that height belongs near y 40. The
    // first visible row has nothing above it and is compared with itself.
    EXPECT_NEAR(row.col->localPosition.y + half, foot.value_or(row.col->localPosition.y + half), 4.1f);
    foot = row.col->localPosition.y - half;
  }
  EXPECT_EQ(hidden, 2);
}

TEST_F(HubTest, EachHelpTabKeepsItsPageWithinItsEnds) {
  Visit(0);
  auto& help = The<HelpManager>();
  help.OpenHelp();
  // More steps than there are pages, so the tab has to stop at 4/4. That page must still be there
  // when tab "0" is chosen again, after stepping back from the first page of tab "1".
  for (int i = 0; i < 9; ++i) help.NextPaper();
  help.ChangeHelp("1");
  help.PrevPaper();
  help.ChangeHelp("7");
  EXPECT_EQ(help.pageIndexLabel->text(), "1/4");
  help.ChangeHelp("0");
  EXPECT_EQ(help.pageIndexLabel->text(), "4/4");
  help.EndPaper();
  help.HelpFlag(false);
  EXPECT_TRUE(help.HelpFlag());
}

TEST_F(HubTest, TheContactFormForcesItsDomainAndEncodesTheServersAddress) {
  Visit(0);
  std::vector<std::string> links;
  device::SetUrlOpener([&](const std::string& url) { return links.push_back(url), true; });
  // The question mark and equals sign must arrive escaped, or the mail app would read a bcc field
  // out of the address.
  ContactManager::MAIL_ADRESS("help@x.example?bcc=spy");
  auto& contact = The<ContactManager>();
  contact.OpenForm();
  for (const char* refused : {"", "@elsewhere.example"}) {
    contact.gmailInput->value(refused);
    contact.OpenMailer();
  }
  EXPECT_TRUE(links.empty() && contact.errorLabel->node().activeSelf());

  contact.gmailInput->value("taro@elsewhere.example");
  contact.OpenMailer();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_THAT(links[0], StartsWith("mailto:help@x.example%3Fbcc%3Dspy?subject=Felimoor%20%E3%80%90Purchase"));
  EXPECT_THAT(links[0], HasSubstr("&body=Please%20enter%20item%20name."));
  EXPECT_THAT(links[0], HasSubstr("taro%40gmail.com%0A"));
  // A name as long as the field holds keeps the whole domain in the mail, though the field shows only its start.
  const std::string name(60, 'n');
  contact.gmailInput->value(name);
  contact.OpenMailer();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_THAT(links[1], HasSubstr(name + "%40gmail.com%0A"));

  // The form escapes the address, so it is judged decoded: one that is not one plain address opens nothing, and the
  // log says why.
  const std::pair<const char*, const char*> refused[] = {
      {"supp\u202eort@felimoor.example", "its address holds the direction control U+202E at byte 4"},
      {"sup port@felimoor.example", "its address holds the space U+0020"},
      {"support@felimoor.example\n", "its address holds the control U+000A"},
      {"a@felimoor.example,b@felimoor.example", "its address holds the character ','"},
      {"a@felimoor.example?cc=b@felimoor.example", "its address holds 2 at signs"},
  };
  // The name field still holds the long valid name, so a refusal can come from the server's
  // address alone. Positions count from zero: the four letters of "supp" fill bytes 0 to 3, which
  // puts the control at byte 4.
  for (const auto& [address, why] : refused) {
    links.clear();
    engine::LogCapture log;
    ContactManager::MAIL_ADRESS(address);
    contact.OpenMailer();
    EXPECT_TRUE(links.empty()) << why;
    EXPECT_TRUE(log.Contains(std::string("a link is refused, as ") + why)) << why;
  }
}

TEST_F(HubTest, TrophiesAreEarnedAtTheirExactNumbers) {
  Visit(4);
  data().playTime = 3599;
  data().loginTotal = 3;
  Tap("Settings");
  Tap("OpenRecords");
  Tap("Trophy");
  std::vector<std::string> earned;
  for (const auto& row : engine::world::FindAll<TrophyIndex>()) {
    // Full opacity marks a trophy as earned. A play time of 3599 seconds, one short of an hour,
    // must add none to the two expected.
    if (row->trophy->color.a == 1) earned.push_back(row->titleText->text());
  }
  EXPECT_THAT(earned, testing::ElementsAre("3 logins", "3 stage clear"));
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The day part is left out when there is no
  // full day.
  EXPECT_EQ(RecordManager::FormatPlayTime(90061), "1.01:01:01");
  EXPECT_EQ(RecordManager::FormatPlayTime(59), "00:00:59");
}

}  // namespace
