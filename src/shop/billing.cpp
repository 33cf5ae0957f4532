/*
 * Translates products to store ids and back, and lets a button start the purchase of its product
 * through MainManager.
 */
#include "shop/billing.h"

#include "core/main_manager.h"

namespace {

// Must keep the order of BillingProductId, since the value is the index here: diamond3 is 2.
constexpr std::string_view ProductIds[] = {
    "diamond1",    "diamond2",  "diamond3",    "diamond4",       "diamond5",
    "diamond6",    "lifepoint", "stageunlock", "continueticket", "eventcontinueticket",
    "starterpack", "cat22",
};

}  // namespace

std::string ToString(BillingProductId product) { return std::string(ProductIds[static_cast<int>(product)]); }

std::optional<BillingProductId> ParseBillingProductId(std::string_view name) {
  const auto found = std::ranges::find(ProductIds, name);
  if (found == std::end(ProductIds)) return std::nullopt;
  return static_cast<BillingProductId>(found - ProductIds);
}

namespace Halv::Android {

// The flag gates clicks only; OnClickExecute and its message buy without looking at it.
void BillingController::OnClick() {
  if (onClick) OnClickExecute();
}

void BillingControllerCustom::OnClickExecute() { MainManager::instance->Purchase(ToString(billingProductId), true); }

void BillingControllerCustom::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OnClickExecute, OnClickExecuteOnCode);
}

}  // namespace Halv::Android
