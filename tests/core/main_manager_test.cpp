/*
 * Runs the main manager inside the real game: hearts and play time, server messages, purchases,
 * music, language and scene changes. Tests call the manager or tap the screen, let game time pass
 * where the effect needs later frames, and then read the profile, the nodes or the recorded
 * requests. Those about server messages call TakeOverServer first and set the reply before the
 * call that fetches it, because a path without a reply is answered with a 500.
 */
#include "core/game_test.h"
#include "core/language.h"
#include "core/loading.h"
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "device/browser.h"
#include "engine/ui/sprite.h"
#include "foundation/resources.h"
#include "shop/diamond_shop.h"
#include "shop/purchase_manager.h"

namespace {

using App = GameTest;
using Occasion = MainManager::IncentiveParamsType;

// The key into both `replies` and `sent`, which go by the path without the host.
constexpr char Messages[] = "/user/loadIncentiveFlgResource";

// `fields` closes the JSON object, so it must hold at least one pair and no trailing comma. "Fine"
// is the button text that the tests tap.
std::string Message(const std::string& fields) {
  return R"({"incentive_list":[{"activeFlg":1,"title":"T","message":"M","textOk":"Fine",)" + fields + "}]}";
}

TEST_F(App, HeartsGrowWhileTheGameRunsAndWhileItIsAway) {
  data().chancePoint = 1;
  data().addChanceTimer = 0.1;
  game.Wait(0.2f);
  EXPECT_EQ(data().chancePoint, 2);
  // A heart takes 1200 seconds. Of the 1300 away, about 1200 bring the third heart and the other
  // 100 come off the next wait, leaving 1100. The tolerance takes up the moments since the second
  // heart.
  game.Away(1300);
  EXPECT_EQ(data().chancePoint, 3);
  EXPECT_NEAR(data().addChanceTimer, 1100, 1);
  // 10800 seconds would be enough for nine hearts, but growth stops at five and the timer rests at
  // its full 1200.
  game.Away(3 * 3600);
  EXPECT_EQ(data().chancePoint, 5);
  EXPECT_EQ(data().addChanceTimer, 1200);
}

TEST_F(App, AQuitFollowedByAPauseCountsThePlayTimeOnce) {
  game.Wait(5);
  manager().ApplicationQuit();
  const double played = data().playTime;
  EXPECT_GE(played, 5);
  // The pause comes right after the quit with no frame between, so the total must stay exactly the
  // same.
  manager().ApplicationPause(true);
  EXPECT_EQ(data().playTime, played);
}

TEST_F(App, TheAnswerGoesToTheMessageOnTheScreenAndOnlyOnce) {
  TakeOverServer();
  // No message is open yet, so this answer must pay nothing. The exact 5 at the end would show it
  // if it did.
  manager().InformationDialogPositive();
  ClearStages({1});
  replies[Messages] = Message(R"("id":3,"dispType":1,"isOneTimeOnly":-1,"incentiveType":21,"incentiveVolume":5)");
  manager().OpenInformationDialog(Occasion::StageStartRate);
  game.Wait(1);
  // The first message stays on the screen while later requests get an empty list, which must not
  // replace what the answer refers to.
  replies[Messages] = R"({"incentive_list":[]})";
  manager().OpenInformationDialog(Occasion::StageResultRate);
  manager().OpenInformationDialog(Occasion::StageResultRate);
  game.Wait(1);
  // One request for StageStartRate and one for StageResultRate: the repeated call must not send a
  // third.
  EXPECT_EQ(sent[Messages].size(), 2u);

  game.Run("tap text Fine");
  // The tap has already answered the message, so a second answer must leave the diamonds at 5, not
  // 10.
  manager().InformationDialogPositive();
  EXPECT_EQ(data().diamondPoint, 5);
  EXPECT_EQ(data().incentiveParam, "100");
}

TEST_F(App, TheVersionCheckLeadsToTheNewsUnlessAnUpdateIsDue) {
  TakeOverServer();
  replies[Messages] = Message(R"("id":1,"dispType":3,"intervalType":260)");
  Relaunch();
  EXPECT_FALSE(manager().informationDialog->openFlag());
  // The first request after taking over the server sits at index 0. This second one, with
  // disp_type 4, shows that the start went on after a reply with interval type 260 opened no
  // dialog.
  EXPECT_EQ(sent[Messages].at(1)["disp_type"], "4");

  // Static, so that the opener can write to it without capturing anything.
  static std::string opened;
  device::SetUrlOpener([](const std::string& url) { return !(opened = url).empty(); });
  replies[Messages] = Message(R"("id":1,"dispType":3,"intervalType":261,"url":"https://example.org/new")");
  Relaunch();
  game.Run("tap text Fine");
  EXPECT_EQ(opened, "https://example.org/new");
  // The dialog stays open after its button has opened the link, unlike an ordinary message that is
  // done once answered.
  EXPECT_TRUE(manager().informationDialog->openFlag());

  // A mail link from the server reaches the mail app with its address and body alone.
  replies[Messages] = Message(
      R"("id":1,"dispType":3,"intervalType":261,"url":"mailto:help@example.org?attach=/home/me/.ssh/id&cc=a@b&body=Hi")");
  Relaunch();
  game.Run("tap text Fine");
  EXPECT_EQ(opened, "mailto:help@example.org?body=Hi");

  // One too long to hand on, or one that breaks or turns its text, as it stands or once a mail link is decoded, reaches
  // no app, and the log says why.
  const std::pair<std::string, const char*> refused[] = {
      {"https://example.org/" + std::string(9000, 'a'), "9020 bytes"},
      {"https://example.org/\u202Egnp.exe", "U+202E"},
      {"http://host/a\\u2028b", "the line separator U+2028"},
      {"mailto:a%E2%80%AEb@x.example?subject=%1B%5B31mHi%07&body=x", "its address holds the direction control U+202E"},
      {"mailto:a@x.example?subject=%1B%5B31mHi%07&body=x", "its subject holds the control U+001B"}};
  // The doubled backslash leaves an escape in the JSON, which becomes the separator only when
  // parsed. The fourth link is bad in both address and subject, and the log must name the address;
  // the fifth, bad in its subject alone, must name that. The first link is 20 bytes of prefix and
  // 9000 letters, hence 9020.
  for (const auto& [url, why] : refused) {
    // It still holds the last link that was opened, which would hide that nothing came this time.
    opened.clear();
    engine::LogCapture log;
    replies[Messages] = Message(R"("id":1,"dispType":3,"intervalType":261,"url":")" + url + "\"");
    Relaunch();
    game.Run("tap text Fine");
    EXPECT_EQ(opened, "") << why;
    EXPECT_TRUE(log.Contains(why)) << why;
  }
}

TEST_F(App, APurchaseIsCreditedSavedAndAnnouncedOnce) {
  int announced = 0;
  manager().SetBuySuccessAction([&] { ++announced; });
  DiamondShop::ItemPackNum = 3;
  data().itemPack = 1;
  // The unknown product stands before the last one, so it must not keep "continueticket" from
  // being credited.
  for (const char* product : {"starterpack", "lifepoint", "stageunlock", "unheard-of", "continueticket"}) {
    HV::Purchase::PurchaseJson receipt;
    receipt.productId = product;
    manager().OnPurchaseSeccess(receipt);
  }
  // Reading the profile back from storage makes the figures below prove that the purchases were
  // saved, not just held in memory. The success action was set once and must have run once over
  // all five calls.
  save().Load();
  EXPECT_THAT((std::array{data().bombPoint, data().diamondPoint, data().itemPack, data().chancePoint,
                          data().playLockStage, data().continuePoint, announced}),
              testing::ElementsAre(3, 15, 2, 10, 60, 1, 1));
}

TEST_F(App, ABoughtCatArrivesAndIsConfirmed) {
  HV::Purchase::PurchaseJson receipt;
  receipt.productId = "cat22";
  manager().OnPurchaseSeccess(receipt);
  // The cat is not looked up until a second has passed, as its arrival and confirmation may take
  // several frames. Its id, 22, is the number in the product name.
  game.Wait(1);
  EXPECT_EQ(items().GetDataItemOneId(ItemCategory::Cat, ItemUseFlag::Get), 22);
}

TEST_F(App, TheLoadingIndicatorBlocksTouchesUntilItsTimeIsUpEvenWithTheGameStopped) {
  // With game time stopped, the indicator can only end if it counts real time. The same tap is
  // refused at first and, a second later, picks the next scene.
  engine::clock::SetTimeScale(0);
  Loading::Open(1);
  game.Tap({240, 400});
  EXPECT_EQ(SceneManager2::instance->nextSceneName, "");
  game.Wait(1);
  game.Tap({240, 400});
  EXPECT_EQ(SceneManager2::instance->nextSceneName, "StageSelect000");
}

TEST_F(App, TheCatFoodMessageCanBeShownAgain) {
  // The second round fails if the first leaves the window or the filter in a state from which it
  // can't open again.
  for (const int amount : {5, 120}) {
    manager().OpenTapJoyMessage(amount);
    game.Wait(1);
    game.Run("expect text x" + std::to_string(amount));
    game.Run("tap text OK");
    game.Wait(1);
    EXPECT_FALSE(manager().tapJoyMessageObject->activeSelf() || manager().displayFillter->activeSelf());
  }
}

TEST_F(App, PicturesFollowTheirOwnLanguageSetting) {
  engine::Node& hidden = engine::world::NewNode("Hidden");
  // Sprites on an inactive node have to be translated too.
  hidden.SetActive(false);
  auto &text = hidden.Add<engine::Sprite>("tx_shop_jp"), &button = hidden.Add<engine::Sprite>("gacha"),
       &other = hidden.Add<engine::Sprite>("mark_new_jp");
  // The two settings differ on purpose: the text picture loses its _jp, the button gains one, and
  // the third, which belongs to neither group, keeps its name.
  engine::Prefs().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
  engine::Prefs().SetInt(MainManager::settingButtonLanguageKey, MainManager::languageJapanese);
  MainManager::AllSpriteTranslationInit();
  EXPECT_EQ(text.spriteName(), "tx_shop");
  EXPECT_EQ(button.spriteName(), "gacha_jp");
  EXPECT_EQ(other.spriteName(), "mark_new_jp");
}

// Texts ask for the language every frame and are answered from what was last read, so each kind of change must show
// at once.
TEST_F(App, TheLanguageFollowsEveryChangeAtOnce) {
  using Manager = MainManager;
  engine::Prefs().SetInt(Manager::settingLanguageKey, Manager::languageJapanese);
  engine::Prefs().SetInt(Manager::settingButtonLanguageKey, Manager::languageEnglish);
  // Localized follows the text setting and LocalizedCaption the button setting, so opposite
  // languages show that neither reads the other's.
  EXPECT_EQ(Localized("ねこ", "cat") + LocalizedCaption("ねこ", "cat"), "ねこcat");
  engine::Prefs().SetInt(Manager::settingLanguageKey, Manager::languageEnglish);
  EXPECT_EQ(Localized("ねこ", "cat"), "cat");

  // With the settings erased, as removing the account does, the country decides.
  const std::string country = Global::country;
  engine::Prefs().DeleteAll();
  // "US" comes again at the end so that the answer must also change back from Japanese. An empty
  // country counts as Japanese.
  for (const auto& [place, shown] : {std::pair("US", "cat"), {"JP", "ねこ"}, {"", "ねこ"}, {"US", "cat"}}) {
    Global::country = place;
    EXPECT_EQ(Localized("ねこ", "cat"), shown) << place;
  }
  // The country is static and outlives this test, so the old value is put back.
  Global::country = country;
}

TEST_F(App, MutedMusicChangesWithoutPlaying) {
  // Taken before the change, as `bgm` may point to another source after SetBGM. Both are checked
  // while muted, so neither the old nor the new music may sound.
  engine::AudioSource& map = *manager().bgm;
  EXPECT_TRUE(map.isPlaying());
  data().muteFlag = true;
  manager().SetBGM(MainManager::BgmType::BgmGame);
  manager().PauseBGM(false);
  EXPECT_FALSE(map.isPlaying() || manager().bgm->isPlaying());
  data().muteFlag = false;
  // Unmuting needs no second SetBGM: the music chosen while muted is the one that starts.
  manager().PauseBGM(false);
  EXPECT_TRUE(manager().bgm->isPlaying());
}

TEST_F(App, OneSceneChangeAtATimeWithTouchesAndLoadsHeld) {
  engine::world::RegisterScene("Next", [](engine::Node& root) { root.AddChild("R").Add<ResourcesManager>(); });
  SceneManager2::instance->Load("Next");
  // Asked for while the first change is under way, this one must be dropped, not queued: a second
  // later the scene is still "Next".
  SceneManager2::instance->Load("Title");
  EXPECT_TRUE(Resources::LoadStop && manager().displayFillter->activeSelf());
  // The same file loads once the change is over, so the null here comes from the hold and not from
  // a missing file.
  EXPECT_EQ(Resources::Load("master/user.sql", true), nullptr);
  game.Wait(1);
  EXPECT_EQ(engine::world::ActiveSceneName(), "Next");
  EXPECT_FALSE(manager().displayFillter->activeSelf());
  EXPECT_NE(Resources::Load("master/user.sql", true), nullptr);
}

}  // namespace
