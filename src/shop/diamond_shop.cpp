/*
 * Sells diamond packs from a catalogue that the server supplies. Opening the window uses the
 * static list if it is already filled; otherwise billing has to be initialised first, and then
 * ConnectSelect requests the catalogue. The reply goes through KeepCatalogue into the static list,
 * from which CreateRows copies one row per pack. The list outlives the window, so a later window
 * can open without a request.
 */
#include "shop/diamond_shop.h"

#include <fmt/core.h>

#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "shop/billing.h"
#include "shop/common.h"
#include "shop/purchase_manager.h"

using namespace shop;

namespace {

constexpr float RowPitch = 110;
// The deleteFlg value that marks a pack as on sale. Packs with other values are listed too,
// without the mark.
constexpr int OnSale = 2;

struct MstProductDto {
  int id = 0, needVer = 0, volume = 0, priceJp = 0, deleteFlg = 0;
  std::string productId, spriteName, price, descriptionJp, description;
  RECORD_FIELDS(id, needVer, volume, priceJp, deleteFlg, productId, spriteName, price, descriptionJp, description)
};

struct MstProductJson {
  std::vector<std::optional<MstProductDto>> mstProduct;
  std::string nowTime;
  RECORD_FIELDS(mstProduct, nowTime)
};

void KeepCatalogue(const MstProductJson& reply) {
  DiamondShop::diamondInfoList.clear();
  for (int index = 0; index < std::ssize(reply.mstProduct); ++index) {
    const auto& dto = reply.mstProduct[index];
    // Dropping product ids that billing cannot parse is what lets CreateRows call value() on the
    // same parse without a check.
    if (!dto || dto->needVer > AppVersion || !ParseBillingProductId(dto->productId)) continue;
    // The index is the place in the server's reply, gaps included: if the second of three entries
    // is skipped, the others keep 0 and 2.
    DiamondShop::diamondInfoList.push_back({dto->productId, dto->priceJp, dto->price, dto->volume, dto->descriptionJp,
                                            dto->description, dto->spriteName, index, dto->deleteFlg == OnSale,
                                            dto->id});
    DiamondShop::SaleFlag |= dto->deleteFlg == OnSale;
  }
  if (!SaveData::instance) return;
  SaveData::instance->diamondServerNowTime = ParseTime(reply.nowTime);
  SaveData::instance->diamondMinusTime = 0;
}

}  // namespace

std::string DiamondShop::PriceText(int yen, const std::string& dollars) {
  return InJapan() ? fmt::format("￥{}", yen) : "＄" + dollars;
}

const std::string& DiamondShop::DiamondInfo::Description() const { return InJapan() ? descriptionJP : descriptionEN; }

const DiamondShop::DiamondInfo* DiamondShop::GetDiamondInfo(std::string_view productId) {
  const auto found = std::ranges::find(diamondInfoList, productId, &DiamondInfo::productId);
  return found == diamondInfoList.end() ? nullptr : &*found;
}

// In yen whatever the country; 0 for an unknown product.
int DiamondShop::GetPriceNum(std::string_view productId) {
  const DiamondInfo* pack = GetDiamondInfo(productId);
  return pack ? pack->valueJP : 0;
}

void DiamondShop::OnStart() { SetActive(tapJoyObject, TapjoyAndCARewardList.front().show); }

void DiamondShop::OpenOrConnect() {
  using HV::Purchase::PurchaseManager;
  if (!diamondInfoList.empty()) {
    CreateRows();
    messageWindow->Open();
  } else if (PurchaseManager::IsInitialized == PurchaseManager::InitializeStatus::Complete) {
    Connect();
  } else {
    MainManager::instance->InitPurchase(engine::Call(this, "Connect"));
  }
}

void DiamondShop::ConnectSelect(bool openWindow, engine::Action connectSuccessAction) {
  if (connect) return;
  // The window may be gone when the reply comes. The catalogue is then still stored, but no rows
  // are made and connectSuccessAction is not called.
  const engine::Ref self(this);
  const auto loaded = [=](JsonOperation& operation) {
    if (self) self->connect = false;
    const auto reply = operation.GetJson<MstProductJson>();
    // An unreadable reply leaves the previous catalogue as it was.
    if (!reply) return;
    KeepCatalogue(*reply);
    if (!self) return;
    self->CreateRows();
    if (openWindow) self->messageWindow->Open();
    if (connectSuccessAction) connectSuccessAction();
  };
  const auto failed = [self](JsonOperation&) {
    if (self) self->connect = false;
  };
  // No request started means a null result, so connect stays false and a later call can try again.
  connect = JsonManager::Send(URL::Purchase("GetMstProduct"), {"deviceId", Global::deviceId, "categoryId", "1"}, loaded,
                              failed) != nullptr;
}

void DiamondShop::CreateRows() {
  // Emptiness is tested first, so an empty catalogue does not set createComplete and the rows can
  // still be made after a later load. Once made, they are not made again.
  if (diamondInfoList.empty() || std::exchange(createComplete, true)) return;
  for (int number = 0; const DiamondInfo& pack : diamondInfoList) {
    // The position uses number before the next line raises it: the third pack sits at -220 and is
    // named DiamondShopItem_3.
    DiamondShopItem& row = CopyOf(diamondShopItemBase, {0, -RowPitch * number});
    row.node().name = fmt::format("DiamondShopItem_{}", ++number);
    row.billingControllerCustom->billingProductId = ParseBillingProductId(pack.productId).value();
    row.index = pack.index;
    row.itemSprite->spriteName(pack.itemSpriteName);
    SetActive(row.saleSprite, pack.saleFlag);
    row.addNumLabel->text(Times(pack.num));
    row.velueLabel->text(PriceText(pack.valueJP, pack.valueEN));
    row.descriptionLabel->text(pack.Description());
    SetActive(row.descriptionLabel, !pack.Description().empty());
  }
}

void DiamondShop::Close() { messageWindow->Close(); }

void DiamondShop::Receive(engine::Message& message) { ENGINE_ANSWER(message, OpenOrConnect, Connect, Close); }
