/*
 * Checks the ways in which the game gives things away or unlocks them: login bonus, roulette,
 * install rewards, room shop, gacha and achievements. The tests set the player's record and often
 * the server's replies, act through the real windows, and then read the record back. `ShopTest`
 * lays shops over the title, while `RoomShopTest` loads the room and looks its windows up there. A
 * check through `Stored()` or `StartAfresh()` also proves that a reward was saved, not merely
 * shown.
 */
#include <fmt/core.h>

#include "device/browser.h"
#include "engine/io/log.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "shop/achieve_manager.h"
#include "shop/gacha.h"
#include "shop/login_bonus.h"
#include "shop/reward_window.h"
#include "shop/shop_test.h"
#include "shop/shop_window.h"

TEST_F(ShopTest, TheLoginBonusWrapsAndIsRepeatedOnceInTheRoom) {
  data().continueLoginTotal = 17;
  data().continueLoginTotalCat = 5;
  data().videoAdsDaily = 4;
  const int diamonds = data().diamondPoint;
  TakeOverServer();
  replies["/user/checkUtil"] = R"({"bonus_flg":1,"is_renzoku":1})";
  // Built once for the title and twice for the room, each time against the same server reply. The
  // totals below have to hold after all three, so the second room visit must add nothing.
  for (const bool room : {false, true, true}) {
    Build([&](auto& parent) -> auto& { return scenes::BuildLoginBonus(parent, room); });
  }
  // `Stored()` reloads the record, so the `data()` checks after it read saved values too.
  EXPECT_EQ(Stored().diamondPoint, diamonds + 3 + 2);
  EXPECT_EQ(data().totalLoginDayCat, 1);
  EXPECT_EQ(data().videoAdsDaily, 0);
  EXPECT_EQ(RouletteManager::RouletteBonusCount(), 2);
  EXPECT_EQ(engine::Prefs().GetString("rouletteListKey"), "W10=");
}

TEST_F(ShopTest, TheRouletteRestoresItsBoardAndStopsOnThePickedSlice) {
  auto& roulette = Build([](auto& parent) -> auto& { return scenes::BuildRoulette(parent, parent, {0, 0}); });
  RouletteManager::RouletteBonusCount(2);
  roulette.TouchStart();
  roulette.CatStart();
  EXPECT_FALSE(roulette.activeFalseObject->activeSelf());
  EXPECT_EQ(RouletteManager::RouletteBonusCount(), 2);

  // Only the slices worth 1 and 100 can win. The one worth 10 has a weight of 0 in its fourth
  // field, and the one worth 1000 has 2 in its second field where the others have 1.
  LoginBonus::SerializeRouletteList({{1, 1, "", 30, Category::Coin, 0, 1},
                                     {2, 1, "", 0, Category::Coin, 0, 10},
                                     {3, 2, "", 100, Category::Coin, 0, 1000},
                                     {4, 1, "", 30, Category::Coin, 0, 100}});
  roulette.TouchStart();
  game.Until([&] { return roulette.rouletteOkFlag; }, "the board");
  for (int spin = 0; spin < 8; ++spin) {
    // Emptied before each spin, so that the coins afterwards are the payout of that spin alone.
    data().coinNum = 0;
    roulette.CatStart();
    game.Until([&] { return !roulette.rouletteFlag(); }, "the stop");
    EXPECT_EQ(roulette.targetNo, roulette.prizeNo);
    EXPECT_THAT(data().coinNum, testing::AnyOf(1, 100));
  }
  EXPECT_EQ(RouletteManager::RouletteBonusCount(), 0);
}

TEST_F(ShopTest, ASpinCutShortByLeavingPaysOnce) {
  RouletteManager::roulette_list = {{1, 1, "", 0, Category::Coin, 0, 1}, {2, 1, "", 100, Category::Coin, 0, 10}};
  RouletteManager::RouletteBonusCount(2);
  data().coinNum = 0;
  auto& roulette = Build([](auto& parent) -> auto& { return scenes::BuildRoulette(parent, parent, {0, 0}); });
  roulette.TouchStart();
  roulette.CatStart();
  game.Frames(2);
  roulette.OnQuit();
  // Leaving in mid-spin pays the picked slice at once; with weights 0 and 100 that is the one
  // worth 10. The second spin is cut short by removing the window and brings the total to 20. If
  // the first spin were paid again at that point, it would be 30.
  EXPECT_EQ(data().coinNum, 10);
  roulette.CatStart();
  root->Destroy();
  game.Frames(2);
  EXPECT_EQ(Stored().coinNum, 20);
}

TEST_F(ShopTest, AnInstallRewardOpensOnlyWebLinksAndOutlivesItsWindow) {
  std::vector<std::string> opened;
  device::SetUrlOpener([&](const std::string& url) { return opened.push_back(url), true; });
  const int diamonds = data().diamondPoint;
  RewardBox& row = *Build([](auto& parent) -> auto& {
                      return scenes::BuildInstallRewards(parent, parent, {0, 0});
                    }).rewardBox;
  engine::LogCapture log;
  for (const char* link :
       {"mailto:a@b.example", "file:///etc/passwd", "https://store.example/", "HTTP://Store.example/"}) {
    row.market_URL = link;
    row.GoMarket();
  }
  // The scheme is matched without regard to case, and an accepted link is passed on unchanged.
  EXPECT_THAT(opened, testing::ElementsAre("https://store.example/", "HTTP://Store.example/"));
  EXPECT_TRUE(log.Contains("a link is refused, as it is no web link: mailto:a@b.example"));
  EXPECT_TRUE(log.Contains("a link is refused, as it is no web link: file:///etc/passwd"));

  TakeOverServer();
  replies["/HVReward/rest/user/submit_reward"] = "{}";
  row.GetReword();
  // The window goes before the reply to `GetReword` has been handled, so the payout must not
  // depend on the row or its window still being there.
  root->DestroyNow();
  game.Frames(3);
  EXPECT_EQ(Stored().diamondPoint, diamonds + 3);
}

TEST_F(ShopTest, InstallRewardsThatAreDueAreSavedAndOddSizesDoNoHarm) {
  const int diamonds = data().diamondPoint;
  TakeOverServer();
  // The announced size of 1 disagrees with the three entries sent below, and 7 is an odd type
  // among them. The entries must still bring exactly 3 + 5 diamonds, by opening the window alone.
  replies["/HVReward/rest/user/check_new_status"] = R"({"list_size":1})";
  replies["/HVReward/rest/user/submit_reward_all"] =
      R"({"reward_list":[{"push_type":1},{"push_type":0},{"push_type":7}]})";
  Build([](auto& parent) -> auto& { return scenes::BuildInstallRewards(parent, parent, {0, 0}); });
  EXPECT_EQ(Stored().diamondPoint, diamonds + 3 + 5);
}

TEST_F(ShopTest, AnInstallRewardIsPaidOnce) {
  const int diamonds = data().diamondPoint;
  Build([](auto& parent) -> auto& { return scenes::BuildInstallRewards(parent, parent, {0, 0}); }).InitReward();
  Tap("text Fishing Pond");
  Tap("object OK");
  Tap("text Fishing Pond");
  EXPECT_EQ(data().diamondPoint, diamonds + 3);
}

// The icons come from the reward server, which may send anything at all, a drawing too.
TEST_F(ShopTest, AnIconTooLargeToShowIsLeftAsAFailedDownloadLeavesIt) {
  TakeOverServer();
  replies["/HVReward/rest/user/get_appli_list"] =
      R"({"app_list":[{"app_id":1,"name_en":"Pond","icon_path":"https://icons.example/pond.png","push_type":1}]})";
  RewardWindow& window = Build([](auto& parent) -> auto& {
    return scenes::BuildInstallRewards(parent, parent, {0, 0});
  });
  const std::string fitting = engine::Image(1024, 4, ~0u).EncodePng();
  // The four cases are a PNG at the widest size accepted, one a single pixel wider, a drawing
  // instead of a bitmap, and the good PNG with 5 MiB of zero bytes behind it. The last has fitting
  // dimensions, so only its length in bytes can rule it out.
  for (const auto& [icon, shown] :
       std::vector<std::pair<std::string, bool>>{{fitting, true},
                                                 {engine::Image(1025, 4, ~0u).EncodePng(), false},
                                                 {engine::ReadAsset("server/icons/pond.svg").value(), false},
                                                 {fitting + std::string(5 << 20, '\0'), false}}) {
    SCOPED_TRACE(icon.size());
    replies["/pond.png"] = icon;
    // Fetches the list anew and replaces the rows, which is why one row is expected after every
    // round.
    window.InitReward();
    game.Wait(1);
    ASSERT_EQ(window.rewardBoxList.size(), 1u);
    const engine::Sprite& renderer = *window.rewardBoxList.front()->renderer;
    EXPECT_EQ(renderer.spriteName(), shown ? "" : "icon_paw");
  }
}

class RoomShopTest : public GameTest {
 protected:
  template <class T>
  T& InRoom() {
    // The room must contain a `T`, as the result of the search is dereferenced directly.
    game.Run("load Cage");
    game.Wait(1);
    return *engine::world::FindFirst<T>(engine::Search::All);
  }
};

TEST_F(RoomShopTest, GradesUnlockInOrderAndOneOfAKindIsPlaced) {
  for (const int bed : {1, 2}) BuyDiamondWindow::GetItem(Category::Bed, bed, 1);
  auto& shop = InRoom<ShopWindow>();
  shop.SelectCategory(Category::Bed);
  const auto& rows = shop.shopItemList;
  // Owning grades 1 and 2 opens row 2, which is grade 3, but not the row after it.
  EXPECT_FALSE(rows[2]->lockFlag);
  EXPECT_TRUE(rows[3]->lockFlag);
  rows[0]->Click();
  rows[1]->Click();
  // The second bed takes the place of the first instead of joining it. Another click on the placed
  // bed puts it away, whereas a floor clicked twice below stays in use.
  EXPECT_EQ(items().GetDataItemList(ItemCategory::Bed, ItemUseFlag::Cage1).size(), 1u);
  EXPECT_TRUE(rows[1]->useFlag);
  rows[1]->Click();
  EXPECT_FALSE(rows[1]->useFlag);

  shop.SelectCategory(Category::Floor);
  rows[0]->Click();
  rows[0]->Click();
  EXPECT_TRUE(rows[0]->useFlag);
  shop.SelectCategory(Category::EventShop);
  EXPECT_FALSE(rows[9]->lockFlag);
}

// A row keeps its formatted texts between frames: each must still follow the price, the lock and both languages.
TEST_F(RoomShopTest, ARowsTextsFollowItsPriceItsLockAndTheLanguage) {
  auto& shop = InRoom<ShopWindow>();
  shop.SelectCategory(Category::Bed);
  ShopItem& row = *shop.shopItemList[1];
  shop::Item& item = BuyDiamondButton::itemList[row.itemType];
  const int price = item.itemPrice;
  struct Restore {  // the catalogue outlives the test
    shop::Item& item;
    int price;
    ~Restore() { item.itemPrice = price; }
  } restore{item, price};
  // Calls `OnFrame` by hand, so the labels are refreshed right after a change without running the
  // game.
  const auto shows = [&](std::string_view priceText, std::string_view grade) {
    row.OnFrame();
    EXPECT_EQ(row.priceLabel->text(), priceText);
    EXPECT_EQ(row.gradeLabel->text(), grade);
  };
  engine::Prefs().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
  engine::Prefs().SetInt(MainManager::settingButtonLanguageKey, MainManager::languageEnglish);
  // A locked row names the grade to buy first, so row 1 shows Grade1 while locked and its own
  // Grade2 once open. The button language rules the price text and the general language the grade
  // text; switching them one at a time below shows that neither drags the other along.
  shows(fmt::format("{} Cat food", price), row.lockFlag ? "Buy Grade1" : "Grade2");
  item.itemPrice = price + 1;
  row.lockFlag = false;
  shows(fmt::format("{} Cat food", price + 1), "Grade2");
  row.lockFlag = true;
  engine::Prefs().SetInt(MainManager::settingButtonLanguageKey, MainManager::languageJapanese);
  shows(fmt::format("ネコ缶{}個と交換", price + 1), "Buy Grade1");
  engine::Prefs().SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
  shows(fmt::format("ネコ缶{}個と交換", price + 1), "グレード1購入");
}

TEST_F(RoomShopTest, TheGachaIsFreeThenTakesATicketThenItsPrice) {
  auto& gacha = InRoom<GachaTest>();
  data().dressGachaTicket = 1;
  data().diamondPoint = 20;
  // Each pair is tickets and diamonds after one draw. The first draw is free, the second takes the
  // ticket and the third costs 15 diamonds. The fourth finds only 5 left and must change nothing.
  for (const auto& left : {std::pair(1, 20), {0, 20}, {0, 5}, {0, 5}}) {
    gacha.OpenCollectionRouletteWindow();
    gacha.dressUpButton->OpenBuyWindow();
    EXPECT_EQ(std::pair(data().dressGachaTicket, data().diamondPoint), left);
  }
}

TEST_F(RoomShopTest, AnOwnedCatGivesWayToItsStandInEvenWithoutWeights) {
  auto& gacha = InRoom<GachaTest>();
  BuyDiamondWindow::GetItem(Category::Cat, 5, 1);
  // Neither entry sets a weight. The cat is already owned, so the entry with `piece_id` -1 pays
  // its 7 coins instead.
  GachaTest::roulette_list = {{.id = 1, .gacca_id = 2, .piece_id = 1, .e_cat = Category::Cat, .e_id = 5},
                              {.id = 2, .gacca_id = 2, .piece_id = -1, .e_cat = Category::Coin, .e_vol = 7}};
  TakeOverServer();
  gacha.TouchStart("2");
  game.Frames(2);
  EXPECT_EQ(data().coinNum, 7);
  EXPECT_EQ(sent["/history/insertUserItems"].back()["coin_before"], "0");
}

// The server numbers the prizes, and may use any number.
TEST_F(RoomShopTest, TheGachaReportsAPieceOfAPrizeWithTheLargestNumber) {
  auto& gacha = InRoom<GachaTest>();
  GachaTest::roulette_list = {
      {.id = std::numeric_limits<int>::max(), .gacca_id = 2, .piece_id = 1, .e_cat = Category::Coin, .e_vol = 1},
      {.id = 2, .gacca_id = 2, .piece_id = 1, .piece_weight = 1, .e_cat = Category::Coin, .e_vol = 7}};
  TakeOverServer();
  gacha.TouchStart("2");
  game.Frames(2);
  EXPECT_EQ(data().coinNum, 7);
  // The 7 coins come from the second entry, the only one with a `piece_weight`, yet the reported
  // number is the id of the first. That id is the largest `int`, so adding to it as an `int` would
  // overflow.
  EXPECT_EQ(sent["/history/insertUserItems"].back()["coin_usage"], "2147483647");
}

TEST_F(RoomShopTest, AClaimIsStoredWithItsRewardAndLongListsReuseTheirRows) {
  using Type = AchieveManager::AchieveType;
  size_t total = 0;
  for (int type = 0; type < int(Type::Max); ++type) total += AchieveManager::GetAchieveList(Type{type})->size();
  EXPECT_EQ(total, 98u);
  EXPECT_FALSE(AchieveManager::CheckAchieve(Type::Stroke, 301));

  data().itemUseTotal = 5;
  data().strokeAchieveId = 25;
  auto& manager = InRoom<AchieveManager>();
  EXPECT_EQ(manager.clearNotGetNum, 1);
  const int lives = data().chancePoint;
  manager.achieveFrameList[0]->GetItem();
  // The second claim on the same row must pay nothing. The reload that follows shows the claim and
  // its three lives saved together.
  manager.achieveFrameList[0]->GetItem();
  save().StartAfresh();
  EXPECT_EQ(data().itemUseAchieveId, 1);
  EXPECT_EQ(data().chancePoint, lives + 3);

  manager.getItemWindow->Close();
  manager.Open();
  game.Wait(1);
  for (int turn = 0; turn < 40; ++turn) game.Wheel({240, 400}, -10);
  game.Wait(1);
  // However long the list, there are only `Limit` rows. Scrolling binds them to other
  // achievements, so at the bottom the last row must show the last achievement.
  EXPECT_EQ(manager.achieveFrameList.size(), AchieveManager::Limit);
  EXPECT_EQ(manager.achieveFrameList.back()->achieve, manager.achieveAllDirect.back());
}
