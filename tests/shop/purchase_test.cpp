/*
 * Drives purchases, sale offers and the JSON connection beneath them through a running game, then
 * compares the player's record with the list of unconfirmed receipts on disk. A purchase opens
 * with `Buy`, goes on with a tap on Pay and ends once a server reply settles its receipt. After
 * `TakeOverServer`, answers come from `replies` and requests pile up in `sent`, both keyed by
 * path. `data()` is the record in memory, while `Stored()` reloads it first and so shows only what
 * was saved.
 */
#include "engine/io/files.h"
#include "foundation/net/json_controller.h"
#include "shop/purchase_manager.h"
#include "shop/sale_manager.h"
#include "shop/shop_test.h"

using HV::Purchase::PurchaseManager;

class PurchaseTest : public ShopTest {
 protected:
  // Opens a payment without paying: the half second lets the Pay and Cancel objects appear, or
  // lets a receipt left waiting be settled instead.
  void Buy(const std::string& product) {
    manager().Purchase(product, true);
    game.Wait(0.5f);
  }
  static bool StoreWaits() { return engine::ReadFile(engine::DataFolder() / "store/unconfirmed.json") != "[]"; }

  SaleManager& Offer(const std::string& sales) {
    game.Run("offer sales " + sales);
    return Build([&](auto& parent) -> auto& { return scenes::BuildSale(parent, parent, {0, 0}, *diamondShop); });
  }
};

TEST_F(PurchaseTest, OneCutOffByADeadServerAndARestartIsCreditedOnce) {
  const int tickets = data().continuePoint;
  Buy("continueticket");
  TakeOverServer();
  Tap("object Pay");
  EXPECT_EQ(data().continuePoint, tickets);
  EXPECT_TRUE(StoreWaits());

  engine::http::Intercept({});
  Relaunch();
  // This Buy finishes the receipt left on disk instead of opening a new payment, so no Pay object
  // may show and the tickets rise by one, not two.
  Buy("continueticket");
  game.Run("expect no object Pay");
  EXPECT_EQ(Stored().continuePoint, tickets + 1);
  EXPECT_FALSE(StoreWaits());

  // As if the confirmation had been lost: the server knows the receipt.
  engine::WriteFile(engine::DataFolder() / "store/unconfirmed.json",
                    "[" + sent["/Purchase/Purchase"][0]["receipt"] + "]");
  Buy("continueticket");
  EXPECT_EQ(data().continuePoint, tickets + 1);
  EXPECT_FALSE(StoreWaits());
}

TEST_F(PurchaseTest, OnlyAKnownVerdictConfirms) {
  Buy("lifepoint");
  TakeOverServer();
  Tap("object Pay");
  // The replies lack a status, carry an unknown one, lack the eof mark, or name an error beside a
  // good status. A receipt dropped on such an answer could not be presented again.
  for (const char* reply : {R"({"eof":true})", R"({"eof":true,"status":9})", R"({"status":0,"productId":"lifepoint"})",
                            R"({"eof":true,"error":"x","status":0,"productId":"lifepoint"})"}) {
    replies["/Purchase/Purchase"] = reply;
    Buy("lifepoint");
    EXPECT_TRUE(StoreWaits()) << reply;
  }
  replies["/Purchase/Purchase"] = R"({"eof":true,"status":2,"productId":"lifepoint"})";
  Buy("lifepoint");
  EXPECT_FALSE(StoreWaits());
  // One request from the Pay tap, four from the loop and one for status 2: each Buy sends the
  // waiting receipt again.
  EXPECT_EQ(sent["/Purchase/Purchase"].size(), 6u);
  EXPECT_EQ(data().chancePoint, 5);
}

TEST_F(PurchaseTest, NoFailureLeavesThePipelineBusy) {
  Buy("lifepoint");
  EXPECT_TRUE(PurchaseManager::IsLoading);
  Tap("object Cancel");
  EXPECT_FALSE(PurchaseManager::IsLoading);
  for (const int number : {0, 13}) {
    PurchaseManager::Purchase(number);
    EXPECT_FALSE(PurchaseManager::IsLoading);
  }
  TakeOverServer();
  manager().InitPurchase();
  EXPECT_EQ(PurchaseManager::IsInitialized, PurchaseManager::InitializeStatus::Loading);
  game.Frames(3);
  EXPECT_EQ(PurchaseManager::IsInitialized, PurchaseManager::InitializeStatus::Idle);
}

TEST_F(PurchaseTest, AnEmptyReceiptEndsTheAttemptAndNoFailureQuotesAReceipt) {
  // No line hands this store to the manager; the assertion on `game` below shows that the manager
  // reached it. It never answers by itself, so the test alone decides when and how a purchase
  // ends.
  struct BareStore : device::Store {
    device::StoreListener* game = nullptr;
    std::string Language() const override { return "English"; }
    void Initialize(device::StoreListener& listener, std::vector<device::ProductDefinition>) override {
      (game = &listener)->OnInitialized();
    }
    std::optional<device::StoreProduct> Find(const std::string& id) const override { return {{id, true, "", ""}}; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const device::StoreProduct&) override {}
  } store;
  struct Buyer : HV::Purchase::IPurchaseListener {
    std::vector<std::string> failures;
    void OnInitializeSeccess(const HV::Purchase::ProductJson&) override {}
    void OnPurchaseSeccess(const HV::Purchase::PurchaseJson&) override {}
    void OnPurchaseFailed(const std::string& error) override { failures.push_back(error); }
  } buyer;
  PurchaseManager::Initialize(&buyer, "device");
  game.Wait(0.5f);
  ASSERT_NE(store.game, nullptr);

  PurchaseManager::Purchase(1);
  store.game->ProcessPurchase({"diamond1", true, "t1", ""});
  PurchaseManager::Purchase(1);
  store.game->OnPurchaseFailed({"diamond1", true, "t2", "hush"}, "Unknown");
  EXPECT_THAT(buyer.failures, testing::ElementsAre("有効な商品ではありません", "課金処理が失敗しました",
                                                   "Product:diamond1, PurchaseFailureReason:Unknown"));
}

TEST_F(PurchaseTest, TheThirdLayerExpandsListsMasksSecretsAndTimesOut) {
  using namespace HV::Json;
  engine::HttpForm posted;
  engine::http::Intercept([&](const std::string& url, const auto& form) -> std::optional<engine::HttpReply> {
    if (url == "http://slow") return std::nullopt;
    if (url == "http://fast") posted = *form;
    return engine::HttpReply{200, R"({"eof":true})"};
  });
  int successes = 0, failures = 0;
  // Creating a controller is enough to send its request. A null value drops its key, while a list
  // repeats the key for each element and turns a null inside it into an empty text.
  const JsonController<JsonBase> fast(
      "http://fast", [&](const JsonBase&) { ++successes; }, [&] { ++failures; },
      {"receipt", "hush", "none", nullptr, "n", Value::List({1, nullptr, "c"})});
  const JsonController<JsonBase> slow("http://slow", {}, [&] { ++failures; });
  game.Frames(3);
  EXPECT_EQ(posted, (engine::HttpForm{{"receipt", "hush"}, {"n", "1"}, {"n", ""}, {"n", "c"}}));
  EXPECT_THAT(fast.Log(), testing::AllOf(testing::HasSubstr("Post n : c"), testing::Not(testing::HasSubstr("hush"))));
  EXPECT_FALSE(slow.IsComplete());
  game.Away(30);
  game.Frames(2);
  EXPECT_EQ(slow.CurrentStatus(), JsonConnectionStatus::TimeOut);
  EXPECT_EQ(std::pair(successes, failures), std::pair(1, 1));
}

TEST_F(PurchaseTest, AStoreSaleKeepsItsBundleWhileTheProductListLoads) {
  SaleManager& sale = Offer(R"([{"id":1,"product_id":"diamond2","item_info":"11_0_3","sale_time":60,"forcing":1}])");
  // A copy, because `Stored()` below reloads the record that `data()` refers to.
  const SaveData::Data before = data();
  manager().productJson = nullptr;
  Tap("object Buy");
  Tap("object Pay");
  Tap("object OK");
  EXPECT_FALSE(sale.saleButton->activeSelf());
  EXPECT_EQ(Stored().hammerPoint, before.hammerPoint + 3);
  EXPECT_EQ(data().diamondPoint, before.diamondPoint + 32);
  sale.Check();
  EXPECT_FALSE(sale.sale);
}

TEST_F(PurchaseTest, AReturningSaleIsOfferedOnceOnEachOfItsDays) {
  SaleManager& sale = Offer(R"([{"id":1,"need_ver":261}, {"id":2,"end_time":"2020-01-01 00:00:00"},
               {"id":3,"item_info":"11_0_1","conditions_1":1,"conditions_1_num":3,"loop":7,"sale_time":60}])");
  // Sets the server clock to a number of days after registration. The third sale starts on day 3
  // and returns every 7 days, and `identityNo` counts its rounds: day 17 gives (17 - 3) / 7 + 1 =
  // 3.
  const auto cycleOn = [&](int day) {
    save().serverNowTime = save().userInsertTime + day * engine::TicksPerDay;
    sale.Check();
    return sale.sale ? sale.identityNo : 0;
  };
  EXPECT_EQ(cycleOn(2), 0);
  EXPECT_EQ(cycleOn(3), 1);
  sale.Buy();
  EXPECT_EQ(cycleOn(3), 0);
  EXPECT_EQ(cycleOn(4), 0);
  EXPECT_EQ(cycleOn(17), 3);
}

TEST(Sale, ReadsBundlesLenientlyAndRoundsItsDiscountDown) {
  using Entry = SaleManager::ItemInfo;
  // An entry reads category_id_amount. Six go in and two come out: a bad entry is dropped without
  // spoiling its neighbours, and an amount of 0 is kept.
  EXPECT_THAT(SaleManager::ParseBundle("41_22_0,,11_3,11_abc_3,a_b_c,5__1"),
              testing::ElementsAre(Entry{Category::Cat, 22, 0}, Entry{Category::Hammer, 0, 3}));
  EXPECT_EQ(SaleManager::PercentOff(300, 200), 33);
  // Exactly 10 percent, where an inexact fraction rounded down could yield 9. The zero price below
  // must give 0 instead of a division by zero.
  EXPECT_EQ(SaleManager::PercentOff(10, 9), 10);
  EXPECT_EQ(SaleManager::PercentOff(0, 5), 0);
}
