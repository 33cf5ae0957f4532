// The products that cost real money, and the button that buys one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

// A value's name is the store's product id.
enum class BillingProductId {
  diamond1,
  diamond2,
  diamond3,
  diamond4,
  diamond5,
  diamond6,
  lifepoint,
  stageunlock,
  continueticket,
  eventcontinueticket,
  starterpack,
  cat22,
};

std::string ToString(BillingProductId product);
std::optional<BillingProductId> ParseBillingProductId(std::string_view name);

namespace Halv::Android {

class BillingController : public engine::Component, public engine::PointerListener {
 public:
  BillingProductId billingProductId = BillingProductId::diamond1;
  bool onClick = false;  // whether a click on its node buys

  virtual void OnClickExecute() = 0;
  void OnClick() override;
};

// It only starts the purchase: the purchase listener credits the goods.
class BillingControllerCustom : public BillingController {
 public:
  void OnClickExecute() override;
  void OnClickExecuteOnCode() { OnClickExecute(); }
  void Receive(engine::Message& message) override;
};

}  // namespace Halv::Android
