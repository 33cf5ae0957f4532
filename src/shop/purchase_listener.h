// Whoever starts the purchase pipeline hears every outcome through this, and credits the goods.
#pragma once

#include <string>

namespace device {
struct StoreProduct;
}

namespace HV::Purchase {

struct ProductJson;
struct PurchaseJson;

class IPurchaseListener {
 public:
  virtual void OnInitializeSeccess(const ProductJson& json) = 0;
  virtual void OnInitializeFailed(const std::string& /*error*/) {}
  virtual void OnPurchaseSeccess(const PurchaseJson& purchaseJson) = 0;
  virtual void OnPurchaseFailed(const std::string& /*error*/) {}
  virtual void OnRegisterPurchaseDeferred(const device::StoreProduct& /*product*/) {}
  virtual void OnRestoreTransactionsSuccess(bool /*result*/) {}
  virtual void OnRestoreTransactionsFailed(const std::string& /*error*/) {}

 protected:
  // Signs off, so that a late answer finds no listener.
  ~IPurchaseListener();
};

}  // namespace HV::Purchase
