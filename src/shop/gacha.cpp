/*
 * Runs the capsule machine from price to prize. Opening the window writes the price and currency
 * of the next draw into the shop's DressUpGacha row; TouchStart then rebuilds categoryList from
 * roulette_list, picks a prize and a piece, grants it and starts the show. The prize is thus
 * already granted while the capsule opens, and skipping the show loses nothing. prizeNo and
 * pieceListNo are indices into categoryList and mean something only together with it. When the
 * show ends, the window opens again, either directly or after a scene reload.
 */
#include "shop/gacha.h"

#include "core/scene_manager2.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "room/cage_manager.h"
#include "room/hamster_animation.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"

using shop::CurrencyType, shop::ItemType;
using Kind = shop::Category;

namespace {

using Rows = std::vector<GachaTest::RouletteList>;
using Piece = GachaTest::Category::Piece;

constexpr char PriceKey[] = "DressRoulettePrice", PayWithCoinsKey[] = "DressPayItemKey";

struct LoadRouletteList {
  Rows gacca_list;
  RECORD_FIELDS(gacca_list)
};

// Every dress part with the same chance, for when the server sends no list.
Rows BuiltInList() {
  // Ten parts for each type: part 11 gives type 1 and e_vol 1. Prize number 39 is left out, so
  // parts 39 and 40 become prizes 40 and 41. With one piece per prize the piece_weight of -1 does
  // no harm, as PickByWeight then falls back to the first entry.
  constexpr std::pair<const char*, int> types[] = {{"頭", 3}, {"服", 4}, {"顔", 2}, {"尻尾", 1}};
  Rows rows;
  for (int part = 1; part <= 40; ++part) {
    const int type = (part - 1) / 10;
    rows.push_back({.id = part + 1,
                    .gacca_id = GachaTest::DressGacha,
                    .piece_id = part < 39 ? part : part + 1,
                    .piece_weight = -1,
                    .name = types[type].first,
                    .weight = 10,
                    .e_cat = Kind::DressUpGacha,
                    .e_id = type,
                    .e_vol = part - type * 10,
                    .rare = types[type].second});
  }
  return rows;
}

template <class T>
int TotalWeight(const std::vector<T>& entries, int T::*weight) {
  // Summed as double, because the weights can come from the server and their sum might not fit an
  // int.
  double total = 0;
  for (const T& entry : entries) total += entry.*weight;
  return engine::Truncate(total);
}

// The first entry when the weights leave none a chance.
template <class T>
size_t PickByWeight(const std::vector<T>& entries, int T::*weight) {
  int left = TotalWeight(entries, weight);
  // Each entry is tried against the weight still left, which adds up to its share of the whole.
  // With weights 10, 30 and 60 the second is reached in 90 of 100 cases and then taken in 30 of
  // 90, so 30%. An entry of weight 0 is not picked here.
  for (size_t index = 0; left > 0 && index < entries.size(); ++index) {
    if (entries[index].*weight > engine::random::Range(0, left)) return index;
    AddTo(left, -int64_t{entries[index].*weight});
  }
  return 0;
}

bool IsOwnedCat(const GachaTest::RouletteList& row) {
  return row.e_cat == Kind::Cat &&
         std::ranges::count(SaveData::instance->tbl_user_catList, row.e_id, &Tbl_User_Item::item_id) > 0;
}

bool IsDress(const Piece& piece) { return piece.grant.category == Kind::DressUpGacha; }

// The live shop row, not a copy: the price written on opening the window is read back in GetItem
// for the report.
shop::Item& PriceRow() { return BuyDiamondButton::itemList[ItemType::DressUpGacha]; }

}  // namespace

void GachaAnimator::Play() {
  // Without the reset, normalizedTime would still be at the end of the last show and OnFrame would
  // finish the new one at once.
  elapsed_ = 0;
  node().SetActive(true);
  if (pose) pose(0);
}

void GachaAnimator::OnFrame() {
  elapsed_ += engine::clock::Delta();
  if (pose) pose(elapsed_);
}

Rows GachaTest::roulette_list = BuiltInList();

void GachaTest::LoadCollectionRoulette() {
  JsonManager::Send(URL::LoadGaccaList, {"device_id", Global::deviceId}, [](JsonOperation& operation) {
    const auto reply = operation.GetJson<LoadRouletteList>();
    // An empty or unreadable reply keeps the list in use, so roulette_list does not become empty
    // here.
    if (reply && !reply->gacca_list.empty()) roulette_list = reply->gacca_list;
  });
}

int GachaTest::DressRoulettePrice() { return engine::Prefs().GetInt(PriceKey, DefaultDressRoulettePrice); }

bool GachaTest::DressPayItem() { return engine::Prefs().GetInt(PayWithCoinsKey) == 0; }

std::string GachaTest::SetBallSprite(int rare) {
  // Rarity 2 gives gacha_4_3, 3 gives gacha_4_2 and 4 gives gacha_4_1; other values give the plain
  // gacha_4.
  return rare >= 2 && rare <= 4 ? BallSpriteName + ("_" + std::to_string(5 - rare)) : BallSpriteName;
}

void GachaTest::OnStart() {
  SetActive(gachaAnimator, false);
  // Takes the wish left by the scene before the reload and clears it, so that it opens the window
  // just once.
  gachaWindowOpenFlag = std::exchange(GachaWindowOpenFlag, false);
}

void GachaTest::OnFrame() {
  SetText(coinNum, std::to_string(Player().coinNum));
  SetText(ticketDressNumLabel, std::to_string(Player().dressGachaTicket));
  // Stays true after the show is over; FinishGachaAnimation ignores the repeated calls because the
  // animator is inactive by then.
  if (gachaAnimator->normalizedTime() >= 1) FinishGachaAnimation();
  if (const Piece* piece = Drawn(); piece && hamsterAnimation && dressUpItem->activeInHierarchy()) {
    for (const DressType type : AllDressTypes) {
      hamsterAnimation->ChangeDressItemNo(type, type == DressType{piece->grant.itemId} ? piece->grant.itemNum : 0);
    }
  }
  if (gachaWindowOpenFlag) OpenCollectionRouletteWindow();
}

void GachaTest::UpdateGachaPrice() {
  for (const RouletteList& row : roulette_list) {
    // A price row carries the price in weight and the currency in e_cat. If there are several, the
    // last one counts; if there is none, the stored price stays.
    if (row.gacca_id != DressGacha || row.piece_id != 0) continue;
    engine::Prefs().SetInt(PriceKey, row.weight);
    engine::Prefs().SetInt(PayWithCoinsKey, row.e_cat != Kind::Diamond);
  }
  priceLabelDress->text(Times(DressRoulettePrice()));
}

void GachaTest::OpenCollectionRouletteWindow() {
  GachaWindowOpenFlag = gachaWindowOpenFlag = false;
  UpdateGachaPrice();
  const bool free = Player().gachaFree == 0;
  TicketUseDress = !free && Player().dressGachaTicket > 0;
  const bool paid = !free && !TicketUseDress;
  // A free draw goes before a ticket, and a ticket before payment. The first two set the price to
  // 0, and a ticket is not used up while a free draw is there.
  PriceRow().itemPrice = paid ? DressRoulettePrice() : 0;
  PriceRow().currency = DressPayItem() ? CurrencyType::Diamond : CurrencyType::Coin;

  gachaFree->SetActive(free);
  SetActive(priceLabelDress, paid);
  SetActive(payItemSpriteDress, !TicketUseDress);
  SetActive(ticketDressSprite, TicketUseDress);
  BuyDiamondWindow::SetSpriteName(*payItemSpriteDress, DressPayItem() ? Kind::Diamond : Kind::Coin, 0);
  dressUpLabel->text(BuyDiamondButton::GetDescriptionText(ItemType::DressUpGacha));
  messageWindow->Open();
}

void GachaTest::CreateTarget(int n) {
  gachaId = n;
  if (roulette_list.empty()) return;
  categoryList.clear();
  // A stand-in comes into play only when its prize has no pieces left, so those go second.
  for (const bool standIns : {false, true}) {
    for (const RouletteList& row : roulette_list) {
      // Keeps std::abs below away from the lowest int, whose absolute value does not fit.
      if (row.piece_id < -LargestCount) continue;
      if (row.gacca_id != n || (standIns ? row.piece_id >= 0 : row.piece_id <= 0 || IsOwnedCat(row))) continue;
      const Piece piece{row.piece_weight, {row.e_cat, row.e_id, row.e_vol}, row.rare};
      // If prize 7 consists of cats and one is still missing, the first pass creates it and the
      // row with -7 is ignored. If all are owned, the prize does not exist yet and that row
      // creates it. The prize's weight comes from the row that creates it.
      const auto prize = std::ranges::find(categoryList, std::abs(row.piece_id), &Category::p_id);
      if (prize == categoryList.end()) {
        categoryList.push_back({row.id, n, std::abs(row.piece_id), row.weight, {piece}});
      } else if (!standIns) {
        prize->pieces.push_back(piece);
      }
    }
  }
  std::ranges::sort(categoryList, {}, &Category::p_id);
}

const Piece* GachaTest::Drawn() const {
  if (prizeNo >= categoryList.size() || pieceListNo >= categoryList[prizeNo].pieces.size()) return nullptr;
  return &categoryList[prizeNo].pieces[pieceListNo];
}

void GachaTest::TouchStart(const std::string& gachaNo) {
  CreateTarget(engine::ParseInt(gachaNo).value_or(0));
  if (categoryList.empty()) return;
  prizeNo = PickByWeight(categoryList, &Category::percentage);
  pieceListNo = PickByWeight(categoryList[prizeNo].pieces, &Piece::p_weight);

  const Piece& piece = *Drawn();
  // Must come before GetItem, since the grant changes what the player owns.
  SetActive(newSprite,
            IsDress(piece) && SaveData::instance->GetDress(DressType{piece.grant.itemId}, piece.grant.itemNum) == 0);
  ColourCapsules();
  GetItem();
  ShowPiece(piece);
}

void GachaTest::ColourCapsules() {
  std::vector<int> rarities;
  for (const Category& prize : categoryList) {
    for (const Piece& piece : prize.pieces) {
      if (piece.rare >= 1 && piece.rare <= 4 && std::ranges::count(rarities, piece.rare) == 0) {
        rarities.push_back(piece.rare);
      }
    }
  }
  if (rarities.empty()) rarities.push_back(1);
  for (int own = 0; engine::Sprite * capsule : ballSpriteList) {
    const int any = rarities[engine::random::Decoration().Range(0, static_cast<int>(rarities.size()))];
    // The first capsule shows rarity 1, the second 2 and so on, if the machine holds that rarity;
    // otherwise a random one that it does hold. The condition has already raised own when the
    // result uses it.
    capsule->spriteName(SetBallSprite(std::ranges::count(rarities, ++own) > 0 ? own : any));
  }
}

void GachaTest::GetItem() {
  const Category& prize = categoryList[prizeNo];
  const Piece& piece = *Drawn();
  // Before the grant, which saves both.
  if (gachaId == DressGacha && std::exchange(TicketUseDress, false)) AddTo(Player().dressGachaTicket, -1);
  const int held = BuyDiamondWindow::GetItem(piece.grant.category, piece.grant.itemId, piece.grant.itemNum);
  if (gachaId != DressGacha) return;

  const int prizes = TotalWeight(categoryList, &Category::percentage);
  const int pieces = TotalWeight(prize.pieces, &Piece::p_weight);
  // The chance of this very piece in thousandths: a prize of weight 100 out of 400 gives 250, and
  // a piece of 30 out of 60 in it gives 125. The built-in list gives 25, with no piece weights to
  // divide by.
  double perMille = prizes > 0 ? 1000.0 * prize.percentage / prizes : 0;
  if (pieces > 0) perMille = perMille * piece.p_weight / pieces;
  const Kind paidWith = PriceRow().currency == CurrencyType::Coin ? Kind::Coin : Kind::Diamond;
  BuyDiamondWindow::SendUserItemsData(piece.grant.category, shop::ItemId::DressUpGacha, piece.grant.itemId,
                                      piece.grant.itemNum, held, static_cast<int>(paidWith),
                                      engine::Truncate(double(prize.id) + double(pieceListNo)),
                                      engine::Truncate(perMille), PriceRow().itemPrice);
}

void GachaTest::ShowPiece(const Piece& piece) {
  BuyDiamondWindow::SetSpriteName(*gachaItemSprite, piece.grant.category, piece.grant.itemId);
  gachaItemSprite->color.a = 0;
  ballSprite->spriteName(SetBallSprite(piece.rare));
  gachaItemNum->text(Times(piece.grant.itemNum));
  // For a dress part itemNum says which part it is, so it is not shown as a count.
  SetActive(gachaItemNum, piece.grant.itemNum >= 1 && !IsDress(piece));
  dressUpItem->SetActive(IsDress(piece));
  gachaAnimator->Play();
  if (!IsDress(piece) || !hamsterAnimation) return;

  engine::Node& model = hamsterAnimation->node();
  model.SetParent(dressUpItem);
  model.localScale = engine::Vec3(1);
  model.localPosition = engine::Vec3(0);
  model.SetActive(true);
  hamsterAnimation->ChangeMotion(CatManager::MotionType::None);
}

void GachaTest::TouchSkipObject() {
  if (Drawn() && gachaAnimator->normalizedTime() >= GachaNextTime) FinishGachaAnimation();
}

void GachaTest::FinishGachaAnimation() {
  if (!gachaAnimator->node().activeSelf()) return;
  SetActive(gachaAnimator, false);
  if (const Piece* piece = Drawn(); piece && shop::NeedsSceneReload(piece->grant.category)) {
    shop::ReloadScene();
    // This scene is about to be replaced, so the flag asks the next one to open the window.
    GachaWindowOpenFlag = true;
  } else {
    OpenCollectionRouletteWindow();
  }
  gachaItemSprite->color.a = 0;
  if (gachaId == DressGacha && cageManager) cageManager->SetDressFinger(2);
}

void GachaTest::TouchCage() { SceneManager2::instance->Load(RoomScene); }

void GachaTest::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenCollectionRouletteWindow, TouchStart, TouchSkipObject, TouchCage);
}
