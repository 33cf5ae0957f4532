/*
 * Sells products without a payment service: InitiatePurchase raises onAsk, Pay writes a
 * transaction to the ledger file, and the listener gets it through ProcessPurchase. The
 * transaction stays in the ledger until ConfirmPendingPurchase takes it out, so one that was never
 * confirmed is delivered again after the next Initialize. News for the listener goes through Tell,
 * which posts it instead of calling back from inside the request.
 */
#include "device/desktop/desktop_store.h"

#include <fmt/core.h>

#include <random>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"

namespace device::desktop {
namespace {

struct Transaction {
  std::string transactionId, productId;
  RECORD_FIELDS(transactionId, productId)

  StoreProduct Delivery() const { return {productId, true, transactionId, engine::ToJson(*this)}; }
};

std::filesystem::path Ledger() { return engine::DataFolder() / "store" / "unconfirmed.json"; }

// No file means no purchases. A ledger that is too large or does not parse is set aside and counts
// as empty.
std::vector<Transaction> Unconfirmed() {
  const auto [text, tooLarge] = engine::ReadSmallFile(Ledger(), engine::SmallFileBound);
  if (!text && !tooLarge) return {};
  if (auto transactions = engine::FromJson<std::vector<Transaction>>(text.value_or(""))) return *transactions;
  engine::SetAside(Ledger());
  return {};
}

bool Keep(const std::vector<Transaction>& transactions) {
  return engine::WriteFile(Ledger(), engine::ToJson(transactions));
}

// Not from the game's seed: two profiles may meet on one server.
std::string NewTransactionId() {
  // Three draws of eight hex digits each; the padding keeps the length fixed, so a draw of 0x2a
  // becomes 0000002a.
  std::random_device source;
  return fmt::format("desktop-{:08x}{:08x}{:08x}", source(), source(), source());
}

}  // namespace

std::string DesktopStore::Language() const {
  return engine::settings::Text("device.country") == "JP" ? "Japanese" : "English";
}

void DesktopStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
  listener_ = &listener;
  products_ = std::move(products);
  // Unconfirmed purchases are delivered before OnInitialized, and the ledger is read when the post
  // runs, not now.
  Tell([](StoreListener& game) {
    for (const Transaction& paid : Unconfirmed()) game.ProcessPurchase(paid.Delivery());
    game.OnInitialized();
  });
}

std::optional<StoreProduct> DesktopStore::Find(const std::string& id) const {
  if (std::ranges::count(products_, id, &ProductDefinition::id) == 0) return std::nullopt;
  return StoreProduct{id, true, "", ""};
}

void DesktopStore::InitiatePurchase(const std::string& id) {
  const auto unconfirmed = Unconfirmed();
  // Nobody pays twice for what they have not received.
  if (const auto paid = std::ranges::find(unconfirmed, id, &Transaction::productId); paid != unconfirmed.end()) {
    return Tell([delivery = paid->Delivery()](StoreListener& game) { game.ProcessPurchase(delivery); });
  }
  asked_ = id;
  onAsk(id);
}

void DesktopStore::Pay() {
  if (asked_.empty()) return;
  // The exchange empties asked_, so a second Pay or a late Cancel returns at once.
  const Transaction paid{NewTransactionId(), std::exchange(asked_, "")};
  auto unconfirmed = Unconfirmed();
  unconfirmed.push_back(paid);
  // Keep runs here, while the capture is built, so the ledger is written before the game hears of
  // the purchase. If the write fails, the purchase is reported as failed.
  Tell([kept = Keep(unconfirmed), delivery = paid.Delivery()](StoreListener& game) {
    kept ? game.ProcessPurchase(delivery) : game.OnPurchaseFailed(delivery, "Unknown");
  });
}

void DesktopStore::Cancel() {
  if (asked_.empty()) return;
  Tell([product = StoreProduct{std::exchange(asked_, ""), true, "", ""}](StoreListener& game) {
    game.OnPurchaseFailed(product, "UserCancelled");
  });
}

void DesktopStore::ConfirmPendingPurchase(const StoreProduct& product) {
  auto unconfirmed = Unconfirmed();
  std::erase_if(unconfirmed, [&](const Transaction& paid) { return paid.transactionId == product.transactionId; });
  Keep(unconfirmed);
}

void DesktopStore::Tell(std::function<void(StoreListener&)> news) {
  // The reference is tested when the post runs: news is dropped if the store is gone by then.
  engine::world::Post([self = engine::Ref(this), news = std::move(news)] {
    if (self && self->listener_) news(*self->listener_);
  });
}

void DesktopStore::Receive(engine::Message& message) { ENGINE_ANSWER(message, Pay, Cancel); }

}  // namespace device::desktop
