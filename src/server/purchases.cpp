// The store's products, the check of its receipts, the diamond packs, the timed sales and the switch table.
#include <algorithm>

#include "server/accounts.h"
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

struct Product {
  int id = 0;
  std::string productId;
  int productType = 0;
  RECORD_FIELDS(id, productId, productType)
};

// Diamond packs and switches share one shape.
struct ProductRow {
  int id = 0, needVer = 0, volume = 0, priceJp = 0, deleteFlg = 0;
  std::string productId, spriteName, price, descriptionJp, description;
  RECORD_FIELDS(id, needVer, volume, priceJp, deleteFlg, productId, spriteName, price, descriptionJp, description)
};

struct Receipt {
  std::string transactionId, productId;
  RECORD_FIELDS(transactionId, productId)
};

struct Sale {
  int id = 0, scene = 0, before = 0, after = 0, loop = 0, forcing = 0, need_ver = 0, sale_time = 0;
  int conditions_1 = 0, conditions_2 = 0, conditions_3 = 0;
  int conditions_1_num = 0, conditions_2_num = 0, conditions_3_num = 0;
  std::string product_id, item_info, title_jp, title_en;
  std::string start_time = "2000-01-01 00:00:00", end_time = "9999-01-01 00:00:00";
  RECORD_FIELDS(id, scene, before, after, loop, forcing, need_ver, sale_time, conditions_1, conditions_2, conditions_3,
                conditions_1_num, conditions_2_num, conditions_3_num, product_id, item_info, title_jp, title_en,
                start_time, end_time)
};

enum class Verdict { Failed = -1, Purchased = 0, Consumed = 3 };

std::string Timestamp(engine::Ticks ticks) { return engine::DateTime::FromTicks(ticks).Format(); }

Json Finished(const Request& request) {
  return Json::Object({{"eof", true}, {"error", ""}, {"serverDateTime", Timestamp(request.now)}});
}

Reply ListProducts(Request& request) {
  return Finished(request).Set("productList", request.Offer<std::vector<Product>>("products"));
}

Reply CheckReceipt(Request& request) {
  if (request.Text("generateId").empty()) Refuse(Status::Forbidden, "no device");
  const auto products = request.Offer<std::vector<Product>>("products");
  const auto product = std::ranges::find(products, request.Int("productId"), &Product::id);
  const auto receipt = engine::FromJson<Receipt>(request.Text("receipt", 4096));
  if (product == products.end() || !receipt || receipt->transactionId.empty() ||
      receipt->productId != product->productId) {
    return Finished(request).Set("status", Verdict::Failed);
  }

  const bool fresh =
      request.db.Execute("INSERT OR IGNORE INTO purchase(transaction_id, product_id, at) VALUES(?, ?, ?)",
                         receipt->transactionId, receipt->productId, request.now) > 0;
  return Finished(request)
      .Set("id", request.db.First<int>("SELECT id FROM purchase WHERE transaction_id = ?", receipt->transactionId))
      .Set("status", fresh ? Verdict::Purchased : Verdict::Consumed)
      .Set("transactionId", receipt->transactionId)
      .Set("productId", receipt->productId);
}

// The game credits whatever is listed here as diamonds.
Reply ListDiamondPacks(Request& request) {
  return Json::Object(
      {{"mstProduct", request.Offer<std::vector<ProductRow>>("diamond_packs")}, {"nowTime", Timestamp(request.now)}});
}

Reply ListSwitches(Request& request) {
  return Json::Object({{"othersList", request.Offer<std::vector<ProductRow>>("switches")}});
}

// The game looks at no dates when it chooses, so an ended sale would hide the ones after it. And it counts a returning
// sale's cycles by its countdown, so one without any could be bought over and over.
bool IsOn(const Sale& sale, engine::Ticks now) {
  const auto start = engine::DateTime::Parse(sale.start_time), end = engine::DateTime::Parse(sale.end_time);
  return start && end && start->ToTicks() <= now && now < end->ToTicks() && (sale.loop < 1 || sale.sale_time >= 1);
}

Reply ListSales(Request& request) {
  const Account account = Caller(request);
  auto sales = request.Offer<std::vector<Sale>>("sales");
  std::erase_if(sales, [&](const Sale& sale) { return !IsOn(sale, request.now); });
  return Json::Object(
      {{"mstSaleList", sales}, {"insertTime", Timestamp(account.created_at)}, {"nowTime", Timestamp(request.now)}});
}

}  // namespace

void AddPurchasePaths(Routes& routes) {
  // A receipt names no account, so that it stays spent when its account is removed.
  routes.Tables(
      "CREATE TABLE IF NOT EXISTS purchase(id INTEGER PRIMARY KEY, transaction_id TEXT UNIQUE, product_id TEXT, "
      "at INTEGER)");
  routes.On("/Purchase/GetProductList", ListProducts);
  routes.On("/Purchase/Purchase", CheckReceipt);
  routes.On("/Purchase/GetMstProduct", ListDiamondPacks);
  routes.On("/user/loadProductInfo", ListSwitches);
  routes.On("/user/loadMstSale2", ListSales);
}

}  // namespace server
