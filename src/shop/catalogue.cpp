/*
 * Builds the shop's list of items, in which a row's place is its ItemType. BuildRows copies the
 * plain goods in order, widens the list to ItemType::Max, then writes the numbered furniture and
 * the event furniture into their own stretches. Rows runs it once and hands out the same list from
 * then on. The tables name no ItemType, so adding, removing or moving a row has to go with the
 * same change in that enum.
 */
#include <fmt/core.h>

#include "core/language.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/furniture_descriptions.h"

namespace shop {
namespace {

struct ItemRow {
  Category category;
  // The price is for the whole amount: Hammer is 9 for three and 3 for one. The x3 in a title is
  // typed by hand, so a new amount needs a new title too.
  int price, amount;
  const char* sprite;
  Wording title, text;
};

constexpr Wording HammerText{"好きな場所のブロックを\n一つ破壊できます", "You can destroy one block"};
constexpr Wording RainbowText{"一種類のブロックを\n全て消します", "I turn off all the blocks of one type"};
constexpr Wording SlowText{"スローになりMovesが\n減らなくなります", "Moves will not reduce it becomes slow"};
constexpr Wording BombText{"消えると周りの\nブロックを巻き込みます", "The inclusion of the block around it disappears"};
constexpr Wording CrossText{"十字にブロックを\n破壊します", "I will destroy the block to cross"};

// The eleven cat rows share category, amount and wording; just the price, from 5 up to 130, and
// the place in the table tell them apart.
constexpr ItemRow CatPlace(int price) {
  return {Category::CatCapacity,
          price,
          1,
          "block_8_1",
          {"ネコちゃん +1", "Cat Plus +1"},
          {"ネコちゃんの出せる数が増えます。", "Cat will increase."}};
}

// clang-format off
constexpr ItemRow ItemRows[] = {
    {Category::ContinueTicket, 5, 1, "continue", {"コンティニューチケット", "ContinueTicket"},
     {"+5回動かせる\nチケットです", "It is the ticket to move five more times"}},
    {Category::LifeUp, 5, 5, "life", {"ライフポイントx5", "LifePoint x5"},
     {"ステージに挑戦するためのポイントです", "It is a point of order to challenge the stage"}},
    {Category::Hammer, 9, 3, "sword", {"ねこじゃらし x3", "Setaria x3"}, HammerText},
    {Category::Rainbow, 9, 3, "block_19_1", {"レインボーブロック x3", "RainbowBlock x3"}, RainbowText},
    {Category::LifeLimitPlus, 75, 3, "add_life", {"ライフ上限+3", "LifeLimit+3"},
     {"ライフ上限が増えます", "Life limit increases."}},
    {Category::Slow, 6, 3, "block_21_1", {"スローブロック x3", "SlowBlock x3"}, SlowText},
    {Category::Bomb, 6, 3, "block_16_1", {"爆弾ブロック x3", "BombBlock x3"}, BombText},
    {Category::Cross, 6, 3, "block_14_1", {"クロスブロック x3", "CrossBlock x3"}, CrossText},
    {Category::StageUnlock, 5, 1, "frame_6_lock", {"ステージロック解除", "StageUnlock"},
     {"ステージのロックを解除します", "I will unlock the stage"}},
    {Category::EventContinueTicket, 5, 1, "continue_event", {"イベント用コンティニューチケット", "EventContinueTicket"},
     {"+5回動かせる\nイベント用チケットです", "It is the event ticket to move five more times"}},
    {Category::Hammer, 3, 1, "sword", {"ねこじゃらし", "Setaria"}, HammerText},
    {Category::Rainbow, 3, 1, "block_19_1", {"レインボーブロック", "RainbowBlock"}, RainbowText},
    {Category::Slow, 2, 1, "block_21_1", {"スローブロック", "SlowBlock"}, SlowText},
    {Category::Bomb, 2, 1, "block_16_1", {"爆弾ブロック", "BombBlock"}, BombText},
    {Category::Cross, 2, 1, "block_14_1", {"クロスブロック", "CrossBlock"}, CrossText},
    {Category::MovePlus, 3, 1, "move_plus", {"移動回数 +3", "Moves +3"},
     {"+3回動かせるようになります", "It is the item to move three more times"}},
    {Category::Shuffle, 2, 1, "shuffle", {"シャッフル", "Shuffle"},
     {"ブロックの配置を\nシャッフル出来ます", "Shuffle the placement of the block"}},
    // It grants nothing, so nothing may sell it.
    {Category::Skill, 5, 1, "cat_face", {"スキル", "Skill"}, {"スキルが再使用可能になります。", ""}},
    {Category::Exchange, 3, 1, "exchange", {"交換", "Exchange"},
     {"2つの通常ブロックを\n交換出来ます。", "You can exchange the two general blocks."}},
    {Category::DressUpGacha, 8, 0, "c_roulette_icon", {"", ""}, {"きせかえ", "Dress up"}},
    {Category::DressCapacity, 5, 1, "ribbon", {"きせかえ +1", "Change +1"},
     {"きせかえをつけれる数が増えます", "Change possible num +1"}},
    CatPlace(5), CatPlace(10), CatPlace(15), CatPlace(20), CatPlace(25), CatPlace(30),
    CatPlace(35), CatPlace(50), CatPlace(65), CatPlace(90), CatPlace(130),
    {Category::BabyCatCapacity, 5, 5, "block_8_1", {"子猫ちゃん +5", "Kitten Plus +5"},
     {"子猫ちゃんの上限数が増えます。", "Kitten will increase 5."}},
    {Category::CouplingShortening, 5, 0, "block_8_1", {"時間短縮", "Time crunch"},
     {"子猫ちゃんがすぐ生まれます。", "Kitten is born immediately."}},
    {Category::Cat, 8, 22, "", {"Cat22", ""}, {"", ""}},
};
// clang-format on
static_assert(std::size(ItemRows) == static_cast<size_t>(ItemType::Bed1));

struct FurnitureKind {
  Category category;
  Wording title;
  std::vector<int> prices;  // by item number
};

// The order of the kinds is free, as BuildRows looks up where each one starts. The order of the
// prices is not: the third Bed price, 10, belongs to bed 3. A longer price list needs as many new
// ItemType values for that kind, or its last rows land on the places that follow. A price of 0
// still takes up a number, as for bowl 1.
const FurnitureKind FurnitureKinds[] = {
    {Category::Bed, {"ベッド", "Bed"}, {5, 5, 10, 12, 15, 18, 20, 20, 20, 20, 25}},
    {Category::Bowl, {"エサ入れ", "Bowl"}, {0, 5, 10, 12, 15, 18, 20, 25, 30}},
    {Category::Board, {"爪とぎ", "Trimmer"}, {5, 10, 12, 15, 18, 20, 20, 20, 20, 20, 20, 25}},
    {Category::Floor, {"床", "Floor"}, {5, 5, 10, 15}},
    {Category::Curtain, {"カーテン", "Curtain"}, {5, 5, 10, 15, 20}},
    {Category::Food, {"餌", "Food"}, {5, 5, 10, 12, 15, 18, 20}},
    {Category::Wall, {"壁紙", "Wall"}, {5, 5, 10, 15}},
    {Category::Window, {"窓", "Window"}, {5, 5, 10, 15, 20}},
    {Category::Mat, {"マット", "Mat"}, {5, 10, 12, 15, 18, 20, 20, 20, 25}},
    {Category::Dangle, {"スタンド", "Stand"}, {5, 10, 12, 15, 18, 20, 20, 25, 30}},
    {Category::Toy, {"オモチャ", "Toy"}, {5, 10, 12, 15, 18, 20, 20, 25, 30}},
    {Category::Ball, {"Ball", nullptr}, {5, 10, 15, 20, 25}},
    {Category::Stand, {"Stand", nullptr}, {5, 10, 15, 20, 25}},
    {Category::Sofa, {"Sofa", nullptr}, {5, 10, 15, 20, 25}},
    {Category::Slide, {"Slide", nullptr}, {5, 10, 15, 20, 25}},
};

// The numbers carry on where the diamond prices stop: Board has 12 prices above, so its event
// piece is 13; Bowl has 9, so its pieces are 10 and 11. One more diamond price for such a kind
// would use a number already taken here. These lines are placed strictly in order from EventShop1.
constexpr struct {
  Category category;
  int price, number;
  const char* name;
} EventFurniture[] = {
    {Category::Board, 25, 13, "切り株ボード"},         {Category::Bowl, 20, 10, "ヤシの実ボール"},
    {Category::Bowl, 20, 11, "台付きボール"},          {Category::Dangle, 15, 10, "ライトスタンド"},
    {Category::Food, 20, 8, "ハートのおやつ"},         {Category::Food, 20, 9, "チーズのおやつ"},
    {Category::Mat, 20, 10, "パンダのマット"},         {Category::Toy, 10, 10, "ネズミ入り靴下のおもちゃ"},
    {Category::Toy, 10, 11, "殻付きひよこのおもちゃ"}, {Category::Toy, 10, 12, "ショートケーキのおもちゃ"},
};

std::vector<Item> BuildRows() {
  std::vector<Item> rows;
  // The static_assert makes sure that these rows end right before Bed1. It checks the count alone,
  // so two swapped rows would still compile.
  for (const ItemRow& row : ItemRows) {
    rows.push_back({row.title.jp, row.title.en, row.text.jp, row.text.en, row.sprite, CurrencyType::Diamond, row.price,
                    row.amount, row.category});
  }
  // Has to come before the writes by index below, which do no bounds check. A place that neither
  // loop fills keeps a default Item.
  rows.resize(static_cast<size_t>(ItemType::Max));

  for (const FurnitureKind& kind : FurnitureKinds) {
    auto at = static_cast<size_t>(BuyDiamondWindow::GetItemType(kind.category));
    // The pieces go one after another from the kind's first ItemType, so bed 3 lands two places
    // after bed 1, titled Bed3.
    for (int number = 1; int price : kind.prices) {
      // Some kinds have a null English name, which cannot be formatted. They get an empty title,
      // without the number.
      const auto numbered = [&](const char* name) { return name ? fmt::format("{}{}", name, number) : ""; };
      const std::string text = FurnitureDescription(kind.category, number);
      // Where the plain goods keep an amount, furniture keeps its piece number, so that field is
      // no quantity here.
      rows[at++] = {numbered(kind.title.jp),
                    numbered(kind.title.en),
                    text,
                    text,
                    BuyDiamondWindow::GetShopItemSpriteName(kind.category, number),
                    CurrencyType::Diamond,
                    price,
                    number,
                    kind.category};
      ++number;
    }
  }
  for (auto at = static_cast<size_t>(ItemType::EventShop1); const auto& row : EventFurniture) {
    rows[at++] = {row.name,
                  row.name,
                  row.name,
                  row.name,
                  BuyDiamondWindow::GetShopItemSpriteName(row.category, row.number),
                  CurrencyType::EventCoin,
                  row.price,
                  row.number,
                  row.category};
  }
  // The list holds exactly ItemType::Max entries by now, so this filler row lands on the index
  // ItemType::Max itself.
  rows.push_back({"MAX", "MAX", "ダミー", "ダミー", "diamond", CurrencyType::Diamond, 100, 1, Category::None});
  return rows;
}

}  // namespace

// Callers get the list itself, not a copy: a price changed through this reference stays changed
// until the program ends.
std::vector<Item>& Catalogue::Rows() {
  static std::vector<Item> rows = BuildRows();
  return rows;
}

}  // namespace shop
