// The desktop's stand-in for the phone's store. It sells whatever it is told of and charges nothing, but otherwise
// behaves as a store does: it asks first, issues receipts, and keeps them on disk until they are confirmed.
#pragma once

#include <filesystem>

#include "device/store.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace device::desktop {

class DesktopStore : public engine::Component, public Store {
 public:
  // For the payment sheet, which answers with Pay or Cancel.
  engine::Event<const std::string&> onAsk;

  void Pay();
  void Cancel();

  std::string Language() const override;
  void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
  std::optional<StoreProduct> Find(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const StoreProduct& product) override;

  void Receive(engine::Message& message) override;

 private:
  void Tell(std::function<void(StoreListener&)> news);

  StoreListener* listener_ = nullptr;
  std::vector<ProductDefinition> products_;
  std::string asked_;  // the product on the sheet
};

}  // namespace device::desktop
