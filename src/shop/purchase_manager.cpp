/*
 * Carries one store purchase at a time from the product list to a confirmed payment. Initialize
 * fetches the list from the server and starts the store with it, and Purchase asks the store for
 * one product. The store answers through ProcessPurchase, TakeUp sends the receipt to the server,
 * and OnVerdict lets the listener credit the goods before the store is told. A single Pipeline
 * holds the attempt, and the status flags in PurchaseManager guard it: Purchase and Restore are
 * refused until initialization is complete.
 */
#include "shop/purchase_manager.h"

#include <fmt/core.h>

#include "core/global.h"
#include "foundation/debug.h"
#include "foundation/net/json_controller.h"
#include "foundation/net/url.h"

namespace HV::Purchase {
namespace {

using device::Store;
using device::StoreProduct;
using Status = PurchaseManager::InitializeStatus;

constexpr char OfflineText[] = "通信ができません";
constexpr char BusyText[] = "他の課金処理が実行中です";
constexpr char InvalidText[] = "有効な商品ではありません";
constexpr char UnavailableText[] = "PurchasingUnavailable";

// No store at all counts as offline.
bool Reachable() { return Store::current && Store::current->IsReachable(); }

std::string NameOf(PurchaseStatus status) {
  constexpr const char* names[] = {"Failed", "Purchased", "Canceled", "Refunded", "Consumed", "Tester"};
  const int number = static_cast<int>(status);
  // The names start at status -1, hence the shift by one: -1 is Failed, 0 is Purchased, 4 is
  // Tester. Any other status is shown as its number.
  return number >= -1 && number < std::ssize(names) - 1 ? names[number + 1] : std::to_string(number);
}

// The state of the one attempt at a time, and the store's listener.
class Pipeline final : public device::StoreListener {
 public:
  // Not owned, and null when nobody listens. The listener's destructor clears it, so it must be
  // tested before each use.
  IPurchaseListener* listener = nullptr;

  void Initialize(IPurchaseListener* newListener, const std::string& deviceId) {
    const char* refusal = !Reachable()                                        ? OfflineText
                          : PurchaseManager::IsInitialized == Status::Loading ? "初期化処理が実行中です"
                          : PurchaseManager::IsLoading                        ? BusyText
                                                                              : nullptr;
    if (refusal) {
      // A refusal goes to the newcomer alone; the current listener and any attempt under way stay
      // as they were.
      if (newListener) newListener->OnInitializeFailed(refusal);
      return;
    }
    generateId = deviceId;
    listener = newListener;
    CurrenrtProduct.reset();
    CurrenrtProductDto.reset();
    // Passing null thus detaches the old listener without starting anything.
    if (!listener) return;

    products = {};
    // Set before the request goes out, so that a second Initialize is refused while this one
    // waits.
    PurchaseManager::IsInitialized = Status::Loading;
    Json::JsonController<ProductJson>(
        URL::Purchase("GetProductList"), [this](const ProductJson& reply) { StartStore(reply); },
        [this] { FailInitialize("商品リストの取得に失敗しまいした"); });
  }

  // The number is a position in the product list, counted from 1, not a store id. The first three
  // refusals use Fail, because Abandon would wipe an attempt that is still running.
  void Purchase(int number) {
    if (!Reachable()) return Fail(OfflineText);
    if (PurchaseManager::IsInitialized != Status::Complete) return Fail("初期化処理が終わっていません");
    if (PurchaseManager::IsLoading) return Fail(BusyText);

    const bool listed = number >= 1 && number <= std::ssize(products.productList);
    const auto product = listed ? Store::current->Find(products.productList[number - 1].productId) : std::nullopt;
    if (!product) return Abandon("商品が存在しません");

    PurchaseManager::IsLoading = true;
    CurrenrtProduct.reset();
    // Must be set before the store is asked: ProcessPurchase reads it to tell a started attempt
    // from an old payment, and TakeUp sends its id to the server.
    CurrenrtProductDto = products.productList[number - 1];
    // A product already paid for goes to the server with its old receipt instead of being charged
    // again. This comes before the availability test, so a paid product is taken up even if it can
    // no longer be bought.
    if (const auto paid = std::ranges::find(_purchasedProductList, product->id, &StoreProduct::id);
        paid != _purchasedProductList.end()) {
      return TakeUp(*paid);
    }
    if (!product->availableToPurchase) return Abandon("商品が課金できる状態ではありません");
    Store::current->InitiatePurchase(product->id);
  }

  void Restore() {
    if (!Store::current || !Store::current->CanRestore()) return FailRestore("iOS環境ではありません");
    if (PurchaseManager::IsInitialized != Status::Complete) return FailRestore("初期化が終わっていません");
    if (!Reachable()) return FailRestore(OfflineText);
    Store::current->RestoreTransactions([this](bool result) {
      Debug::Log(fmt::format("OnRestoreTransactionsSuccess(bool {})", result));
      if (listener) listener->OnRestoreTransactionsSuccess(result);
    });
  }

  void OnInitialized() override {
    if (!Reachable()) return OnInitializeFailed(UnavailableText);
    // Complete is set before the listener is called, so it may start a purchase from inside the
    // callback. If it throws, the status goes back to Idle and the exception stops here.
    PurchaseManager::IsInitialized = Status::Complete;
    try {
      if (listener) listener->OnInitializeSeccess(products);
    } catch (const std::exception& error) {
      PurchaseManager::IsInitialized = Status::Idle;
      Debug::LogError(error.what());
    }
  }

  void OnInitializeFailed(const std::string& reason) override {
    // The listener hears of this twice, first in general words and then with the store's reason.
    FailInitialize("初期化処理に失敗しました");
    FailInitialize(reason);
  }

  void OnInitializeFailed(const std::string&, const std::string&) override {
    PurchaseManager::IsInitialized = Status::Idle;
    Debug::Log("課金初期化失敗");
  }

  void ProcessPurchase(const StoreProduct& product) override {
    if (CurrenrtProductDto) return TakeUp(product);
    // A payment that arrives with no attempt under way is kept for a later Purchase of the same
    // product. The store may report it again, so the transaction id keeps out duplicates.
    if (std::ranges::count(_purchasedProductList, product.transactionId, &StoreProduct::transactionId) == 0) {
      _purchasedProductList.push_back(product);
    }
  }

  void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) override {
    // Clears the attempt first, so IsLoading is already false when the listener hears of the
    // failure.
    EndAttempt();
    if (listener) listener->OnPurchaseFailed("課金処理が失敗しました");
    Fail(fmt::format("Product:{}, PurchaseFailureReason:{}", product.id.empty() ? "null" : product.id, reason));
  }

  void OnPurchaseDeferred(const StoreProduct& product) override {
    Debug::Log(fmt::format("OnRegisterPurchaseDeferred(Product product : {})", product.id));
    if (listener) listener->OnRegisterPurchaseDeferred(product);
  }

 private:
  void StartStore(const ProductJson& reply) {
    if (!Store::current) return OnInitializeFailed(UnavailableText);
    // Kept whole and in the server's order, because Purchase looks products up by position.
    products = reply;
    std::vector<device::ProductDefinition> definitions;
    for (const ProductDto& dto : products.productList) definitions.push_back({dto.productId, dto.productType});
    Store::current->Initialize(*this, std::move(definitions));
  }

  void TakeUp(const StoreProduct& product) {
    // While another receipt is being checked, Fail leaves that check's state alone; with no check
    // running, Abandon ends the attempt so the next Purchase is not refused as busy.
    if (product.receipt.empty()) return checking ? Fail(InvalidText) : Abandon(InvalidText);
    if (checking) return Fail("通信中です");
    // Takes a copy, since product may be an element of _purchasedProductList, from which Confirm
    // erases.
    CurrenrtProduct = product;
    checking = true;
    Json::JsonController<PurchaseJson>(
        URL::Purchase("Purchase"), [this](const PurchaseJson& reply) { OnVerdict(reply); },
        [this] {
          Debug::LogError("PurchaseManager.OnPurchaseServerFailed()");
          EndAttempt();
          if (listener) listener->OnPurchaseFailed("サーバーでの処理が失敗しました");
        },
        {"generateId", generateId, "productId", CurrenrtProductDto->id, "language", Store::current->Language(),
         "receipt", product.receipt, "appVer", Utility::VersionName(), "model", Utility::DeviceModel()});
  }

  void OnVerdict(const PurchaseJson& reply) {
    // With nobody to credit the goods, the payment is left unconfirmed.
    if (!listener) return Abandon("OnPurchaseServerSeccess(_purchaseListener : null)");
    Debug::Log("OnPurchaseServerSeccess.StoreController.ConfirmPendingPurchase : " + NameOf(reply.status));
    try {
      if (reply.status == PurchaseStatus::Purchased || reply.status == PurchaseStatus::Tester) {
        // Crediting comes before Confirm: if the listener throws, the payment is not confirmed to
        // the store, the attempt is dropped and the exception goes on to the caller.
        listener->OnPurchaseSeccess(reply);
      } else {
        Fail("OnPurchaseServerSeccess.PurchaseStatus : " + NameOf(reply.status));
      }
      // The range is wider than the two statuses that credit goods: others between Purchased and
      // Tester are reported as failures and still confirmed. A status outside it leaves the
      // payment pending.
      if (reply.status >= PurchaseStatus::Purchased && reply.status <= PurchaseStatus::Tester) Confirm();
    } catch (const std::exception& error) {
      const std::string message = fmt::format("OnPurchaseServerSeccess error : {}", error.what());
      Debug::Log(message);
      Abandon(message);
      throw;
    }
    EndAttempt();
  }

  // Needs CurrenrtProduct, so it has to run before EndAttempt clears it. Erasing by transaction id
  // leaves other payments for the same product in the list.
  void Confirm() {
    if (!Store::current || !CurrenrtProduct) return;
    Store::current->ConfirmPendingPurchase(*CurrenrtProduct);
    std::erase_if(_purchasedProductList,
                  [&](const auto& paid) { return paid.transactionId == CurrenrtProduct->transactionId; });
  }

  void EndAttempt() {
    PurchaseManager::IsLoading = checking = false;
    CurrenrtProduct.reset();
    CurrenrtProductDto.reset();
  }

  // Logs and reports but changes no state, which is what separates it from Abandon.
  void Fail(const std::string& message) {
    Debug::LogError(fmt::format("PurchaseManager.OnPurchaseFailed(error:{})", message.empty() ? "null" : message));
    if (listener) listener->OnPurchaseFailed(message);
  }

  void Abandon(const std::string& message) {
    EndAttempt();
    Fail(message);
  }

  void FailInitialize(const std::string& message) {
    // Back to Idle, so that Initialize can be tried again.
    PurchaseManager::IsInitialized = Status::Idle;
    if (listener) listener->OnInitializeFailed(message);
  }

  void FailRestore(const std::string& message) {
    Debug::LogError(fmt::format("OnRestoreTransactionsFailed(string error : {})", message));
    PurchaseManager::IsLoading = false;
    if (listener) listener->OnRestoreTransactionsFailed(message);
  }

  std::string generateId;
  ProductJson products;
  std::optional<ProductDto> CurrenrtProductDto;  // of the attempt under way
  std::optional<StoreProduct> CurrenrtProduct;   // whose receipt the server is judging
  bool checking = false;
  std::vector<StoreProduct> _purchasedProductList;  // paid before this start, and not confirmed
};

// Never destroyed, because a listener may sign off during the program's exit.
Pipeline& ThePipeline() {
  static Pipeline& pipeline = *new Pipeline;
  return pipeline;
}

}  // namespace

IPurchaseListener::~IPurchaseListener() {
  // The comparison matters when listeners overlap: an old one destroyed after a new one has signed
  // on must not remove its successor.
  if (ThePipeline().listener == this) ThePipeline().listener = nullptr;
}

void PurchaseManager::Initialize(IPurchaseListener* purchaseListener, const std::string& generateId) {
  ThePipeline().Initialize(purchaseListener, generateId);
}

void PurchaseManager::Purchase(int productId) { ThePipeline().Purchase(productId); }

void PurchaseManager::RestoreNonConsumableIOS() { ThePipeline().Restore(); }

}  // namespace HV::Purchase
