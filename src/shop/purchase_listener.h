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
  virtual void OnInitializeFailed(const std::string& error) = 0;
  virtual void OnPurchaseSeccess(const PurchaseJson& purchaseJson) = 0;
  virtual void OnPurchaseFailed(const std::string& error) = 0;
  virtual void OnRegisterPurchaseDeferred(const device::StoreProduct& product) = 0;
  virtual void OnRestoreTransactionsSuccess(bool result) = 0;
  virtual void OnRestoreTransactionsFailed(const std::string& error) = 0;

 protected:
  ~IPurchaseListener() = default;
};

}  // namespace HV::Purchase
