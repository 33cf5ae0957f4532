#include <set>

#include "engine/io/json.h"
#include "engine/ui/sprite.h"
#include "progression/world_manager.h"
#include "shop/shop_test.h"

using testing::ElementsAre, testing::IsSupersetOf;

TEST_F(ShopTest, EveryFurnitureRowHasItsPictureAndItsOwnDescription) {
  ASSERT_EQ(BuyDiamondButton::itemList.size(), 150u);
  std::set<std::string> descriptions;
  for (int row = int(ItemType::Bed1); row < int(ItemType::Max); ++row) {
    const shop::Item& item = BuyDiamondButton::itemList[ItemType{row}];
    EXPECT_TRUE(engine::Sprite::Exists(item.itemSpriteName)) << row;
    EXPECT_LE(item.addNum, BuyDiamondWindow::GetItemNum(item.category, true)) << row;
    if (item.currency == CurrencyType::EventCoin) {
      EXPECT_THAT(*BuyDiamondWindow::GetEventItemList(int(item.category) - 40), testing::Contains(ItemType{row}));
    } else {
      EXPECT_EQ(int(BuyDiamondWindow::GetItemType(item.category)) + item.addNum - 1, row);
      descriptions.insert(item.textJP);
    }
  }
  EXPECT_EQ(descriptions.size(), 104u);
}

TEST_F(ShopTest, RewardsAndPurchasesDifferInWhatTheyCount) {
  const struct {
    Category category;
    int SaveData::Data::*field;
    int rewarded, bought, boughtResult;
  } cases[] = {
      {Category::Hammer, &SaveData::Data::hammerPoint, 2, 2, 2},
      {Category::Slow, &SaveData::Data::slowPoint, 0, 2, 2},
      {Category::EventCoin, &SaveData::Data::eventCoinNum, 2, 0, -1},
      {Category::DressGachaTicket, &SaveData::Data::dressGachaTicket, 2, 2, -1},
  };
  BuyDiamondButton button;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.category));
    data().*c.field = 0;
    EXPECT_EQ(BuyDiamondWindow::GetItem(c.category, 0, 2), c.rewarded);
    EXPECT_EQ(std::exchange(Stored().*c.field, 0), c.rewarded);
    EXPECT_EQ(button.AddItem(c.category, 2), c.boughtResult);
    EXPECT_EQ(data().*c.field, c.bought);
  }
  EXPECT_EQ(BuyDiamondWindow::GetItem(Category::LifeLimitPlus, 0, 3), 3);
  EXPECT_EQ(data().chancePoint, 8);
  EXPECT_EQ(BuyDiamondWindow::GetItem(Category::Diamond, 0, -500), 0);
}

TEST_F(ShopTest, StageRewardsRaiseStarsButNeverLowerThem) {
  ClearStages({3, 1});
  BuyDiamondWindow::GetItem(Category::StageUnlock, 2, 4);
  BuyDiamondWindow::GetItem(Category::DifficultStageUnlock, 1, 2);
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Difficult);
  EXPECT_THAT(Stored().stageStars, ElementsAre(3, 2, 2, 2));
  EXPECT_THAT(save().stageStarsData.difficult, ElementsAre(1, 1));
}

TEST_F(ShopTest, TheBuyWindowTakesThePriceOrHandsOnToTheDiamondShop) {
  auto& button = scenes::AddBuyButton(root->AddChild("Buy"), *buyWindow, ItemType::ContinueTicket);
  data().diamondPoint = 4;
  data().continuePoint = 0;
  button.OpenBuyWindow();
  Tap("text Yes");
  EXPECT_EQ(data().diamondPoint, 4);
  EXPECT_TRUE(buyWindow->window->openFlag());
  EXPECT_TRUE(diamondShop->messageWindow->openFlag());

  diamondShop->Close();
  TakeOverServer();
  data().diamondPoint = 5;
  StageData::EventTicketFlag = true;
  button.node().SetActive(false);
  Tap("text Yes");
  EXPECT_THAT(LastUsageLog(), IsSupersetOf(Form{{"item_category", "33"},
                                                {"item_id", "0"},
                                                {"coin_before", "5"},
                                                {"coin_after", "0"},
                                                {"user_state02", "0"},
                                                {"user_state03", "1"}}));
  EXPECT_EQ(Stored().diamondPoint, 0);
  EXPECT_EQ(data().continuePoint, 1);
}

TEST_F(ShopTest, SwitchesAreResetByEachReplyAndReadInOrder) {
  const auto apply = [](const std::string& rows) {
    DiamondShop::ApplySwitches(*engine::FromJson<DiamondShop::ProductInfo>(R"({"othersList":[)" + rows + "]}"));
  };
  EXPECT_TRUE(DiamondShop::EventButtonActive);
  EXPECT_FALSE(DiamondShop::BannerDisp());

  data().adUser = 7;
  apply(R"({"id":113,"priceJp":7,"volume":3}, {"id":108,"volume":9}, null, {"id":112,"volume":261},
           {"id":128,"volume":1,"priceJp":60,"descriptionJp":"soon"}, {"id":118,"volume":4}, {"id":110})");
  EXPECT_FALSE(DiamondShop::EventButtonActive);
  EXPECT_FALSE(DiamondShop::VisitButtonActive);
  EXPECT_TRUE(DiamondShop::WeeklyEventButtonActive);
  EXPECT_EQ(DiamondShop::AdDispStage(), 3);
  EXPECT_EQ(DiamondShop::FirstSaleTimer(), 60);
  EXPECT_EQ(DiamondShop::FirstSaleStage(), 18);
  EXPECT_EQ(DiamondShop::rewardVideoType, DiamondShop::RewardVideoType::None);

  apply(R"({"id":108,"volume":9}, {"id":126,"volume":1,"price":"0","descriptionJp":"1"})");
  EXPECT_EQ(DiamondShop::AdDispStage(), 9);
  EXPECT_TRUE(DiamondShop::BannerDisp());
  data().isPurchase = 1;
  EXPECT_FALSE(DiamondShop::BannerDisp());
}
