// The phone's store. It keeps a paid transaction, and delivers it again at every initialisation, until the game
// confirms it. Answers come in a later frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/network.h"

namespace device {

struct ProductDefinition {
  std::string id;
  int type = 0;
};

struct StoreProduct {
  std::string id;
  bool availableToPurchase = false;
  // Of a paid transaction; otherwise empty.
  std::string transactionId;
  std::string receipt;
};

class StoreListener {
 public:
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  virtual void OnInitializeFailed(const std::string& reason, const std::string& message) = 0;
  virtual void ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
  // The purchase waits for somebody's approval.
  virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;

 protected:
  ~StoreListener() = default;
};

class Store {
 public:
  // The platform's store: the one made last, for as long as it lives.
  static inline Store* current = nullptr;

  Store() { current = this; }
  Store(const Store&) = delete;
  virtual ~Store() {
    if (current == this) current = nullptr;
  }

  virtual bool IsReachable() const { return IsNetworkReachable(); }
  // The device's language, as "Japanese" or "English".
  virtual std::string Language() const = 0;

  // Unconfirmed transactions are delivered before OnInitialized, so that a purchase made from there can resume one.
  virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
  virtual std::optional<StoreProduct> Find(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;

  // Only the iPhone's and the Mac's store can restore.
  virtual bool CanRestore() const { return false; }
  virtual void RestoreTransactions(std::function<void(bool)> done) { done(false); }
};

}  // namespace device
