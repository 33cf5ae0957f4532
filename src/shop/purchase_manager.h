// The road of every real-money purchase: the server lists the products, the store takes the payment, the server judges
// the receipt, and only then is the transaction confirmed. One left unconfirmed comes back at the next start. Nothing
// is credited here; the listener hears every outcome.
#pragma once

#include <string>
#include <vector>

#include "device/store.h"
#include "engine/io/record.h"
#include "foundation/net/json_base.h"
#include "shop/purchase_listener.h"

namespace HV::Purchase {

struct ProductDto {
  int id = 0;
  std::string productId;
  int productType = 0;
  RECORD_FIELDS(id, productId, productType)
};

struct ProductJson : Json::JsonBase {
  std::vector<ProductDto> productList;
  RECORD_FIELDS_AFTER(Json::JsonBase, productList)
};

enum class PurchaseStatus { Failed = -1, Purchased, Canceled, Refunded, Consumed, Tester };

struct PurchaseJson : Json::JsonBase {
  int id = 0;
  PurchaseStatus status = PurchaseStatus::Failed;
  std::string transactionId;
  std::string productId;
  RECORD_FIELDS_AFTER(Json::JsonBase, id, status, transactionId, productId)
};

class PurchaseManager {
 public:
  enum class InitializeStatus { Idle, Loading, Complete };

  static inline InitializeStatus IsInitialized = InitializeStatus::Idle;
  static inline bool IsLoading = false;  // a purchase is under way

  static void Initialize(IPurchaseListener* purchaseListener, const std::string& generateId);
  // Takes a position in the product list, counted from 1.
  static void Purchase(int productId);
  static void RestoreNonConsumableIOS();
};

}  // namespace HV::Purchase
