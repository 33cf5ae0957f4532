// The names, pictures and sizes of what can be granted.
#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"

using namespace shop;

namespace {

// The defaults double as the answer for a category without a row: empty texts, size 0, and Max as
// the first catalogue row.
struct Kind {
  Category category = Category::None;
  const char *nameJp = "", *nameEn = "";
  int size = 0;
  const char *spritePrefix = "", *formPrefix = "", *tabSprite = "";
  int tabNewValue = -1;  // raising it marks the tab as new again
  ItemType firstRow = ItemType::Max;
  // Bowl has size 9 and two event items, so EventShop2 is bowl 10 and EventShop3 is bowl 11.
  // Changing size would therefore renumber the event items.
  std::vector<ItemType> eventItems = {};  // numbered on from `size`
};

// Hands out a reference into a static table, so callers may keep pointers to its contents until
// the program exits. An unknown category gets the shared empty entry, which spares callers a null
// check.
const Kind& KindOf(Category category) {
  using enum ItemType;
  static const Kind none;
  // clang-format off
  static const Kind kinds[] = {
      {Category::Cat, "ネコ", "Cat", 4, "", "c", "tab_cat", 0, Bed1},
      {Category::Bed, "ベッド", "Bed", 11, "bed_", "h", "tab_bed", 2, Bed1},
      {Category::Bowl, "ボウル", "Bowl", 9, "bowl_", "b", "tab_bowl", 1, Bowl1, {EventShop2, EventShop3}},
      {Category::Board, "爪とぎ", "Nail", 12, "board_", "t", "tab_nail_trimmers", 2, Board1, {EventShop1}},
      {Category::Floor, "床", "Floor", 4, "floor_", "f", "tab_floor", 0, Floor1},
      {Category::Curtain, "カーテン", "Curtain", 5, "curtain_", "ct", "tab_curtain", 0, Curtain1},
      {Category::Food, "ごはん", "Food", 7, "food_", "fd", "tab_food", 1, Food1, {EventShop5, EventShop6}},
      {Category::Wall, "壁紙", "Wall", 4, "wall_", "w", "tab_wall", 0, Wall1},
      {Category::Window, "窓", "Window", 5, "window_", "wd", "tab_window", 0, Window1},
      {Category::Mat, "マット", "Mat", 9, "mat_", "m", "tab_mat", 1, Mat1, {EventShop7}},
      {Category::Dangle, "スタンド", "Stand", 9, "dangle_", "d", "tab_dangle", 1, Dangle1, {EventShop4}},
      {Category::Toy, "オモチャ", "Dangle", 9, "toy_", "to", "tab_toy", 1, Toy1, {EventShop8, EventShop9, EventShop10}},
      {Category::Ball, "ボール", "Ball", 5, "ball_", "ba", "tab_ball", 0, Ball1},
      {Category::Stand, "オモチャ", "Toy", 5, "toy_s_", "st", "tab_toy_s", 0, Stand1},
      {Category::Sofa, "ソファ", "Sofa", 5, "sofa_", "so", "tab_sofa", 0, Sofa1},
      {Category::Slide, "滑り台", "Slide", 5, "slide_", "sl", "tab_slide", 0, Slide1},
      {Category::EventShop, "", "", 10, "", "", "tab_exchange", 1, EventShop1},
      {Category::Sale, "", "", BuyDiamondWindow::Infinite},
  };
  // clang-format on
  const auto kind = std::ranges::find(kinds, category, &Kind::category);
  return kind == std::end(kinds) ? none : *kind;
}

struct Counted {
  Category category = Category::None;
  const char *icon = "", *nameJp = "", *nameEn = "";
};

// Serves the rewards that have a fixed icon, apart from the furniture in KindOf. Some rows, such
// as Coin, have an icon but no names, so GetItemNameCity works with empty texts for them.
Counted CountedOf(Category category) {
  using Window = BuyDiamondWindow;
  static constexpr Counted rows[] = {
      {Category::Coin, "coin"},
      {Category::ContinueTicket, "continue", "コンティニューチケット", "ContinueTicket"},
      {Category::LifeUp, "life", "ライフポイント", "LifePoint"},
      {Category::Hammer, "sword", Window::hammmerNameJp, Window::hammmerNameEn},
      {Category::Rainbow, "block_19_1", "レインボーブロック", "RainbowBlock"},
      {Category::LifeLimitPlus, "add_life"},
      {Category::Bomb, "block_16_1", "爆弾ブロック", "BombBlock"},
      {Category::Cross, "block_14_1", "クロスブロック", "CrossBlock"},
      {Category::Diamond, "diamond", Window::cashNameJp, Window::cashNameEn},
      {Category::StageUnlock, "frame_6_1"},
      {Category::DifficultStageUnlock, "frame_6_6"},
      {Category::EventContinueTicket, "continue_event", "イベントコンティニューチケット", "EventContinueTicket"},
      {Category::Badge, "event_badge"},
      {Category::MovePlus, "move_plus", "移動回数 +3", "Moves +3"},
      {Category::Shuffle, "itemboard_bt_1", "シャッフル", "Shuffle"},
      {Category::Exchange, "itemboard_bt_3", "交換", "Exchange"},
      {Category::EventCoin, "event_coin"},
      {Category::DressGachaTicket, "ticket_dress", "きせかえガチャチケット", "DressUpGachaTicket"},
  };
  const auto row = std::ranges::find(rows, category, &Counted::category);
  return row == std::end(rows) ? Counted{} : *row;
}

constexpr float FurnitureAspect = 0.761f;
constexpr float IconLift = 10;

// A sprite that showed furniture before may be reused for another reward.
void UndoFurnitureShape(engine::Sprite& sprite) {
  engine::Vec3& scale = sprite.node().localScale;
  // The exact comparison relies on GetItemSpriteName having stored this very product. A sprite
  // with any other proportions is left as it is, so calling this on one that never showed
  // furniture changes nothing, unless its scale is zero.
  if (scale.y != FurnitureAspect * scale.x) return;
  scale.y = scale.x;
  sprite.keepAspect = true;
}

// The enum's number is part of the saved key: Bed is 42, so its key is FurnitureShopTabKey42.
// Renumbering the categories would attach stored values to other tabs.
std::string TabKey(Category category) { return fmt::format("FurnitureShopTabKey{}", static_cast<int>(category)); }

}  // namespace

// The old shape is undone first, since GetItemSpriteName may flatten the sprite again for new
// furniture. A cat has no row in CountedOf, so a cat number outside mst_catList leaves the name
// empty.
std::string BuyDiamondWindow::SetSpriteName(engine::Sprite& sprite, Category category, int itemId) {
  UndoFurnitureShape(sprite);
  std::string name = IsFurniture(category) ? GetItemSpriteName(sprite, itemId, category) : CountedOf(category).icon;
  if (category == Category::Cat && itemId >= 1 && itemId <= std::ssize(SaveData::instance->mst_catList)) {
    sprite.node().localPosition.z -= IconLift;
    name = fmt::format("cat{}_1", itemId);
  }
  ShowIcon(sprite, name);
  return name;
}

std::string BuyDiamondWindow::GetItemSpriteName(engine::Sprite& sprite, int itemId, Category category) {
  // Event items count as valid here: bowls run to 9 + 2 = 11, so 11 gets a picture name and 12
  // gets an empty one.
  if (itemId < 1 || itemId > GetItemNum(category, true)) return "";
  sprite.node().localPosition.z -= IconLift;
  // The picture fills a square, which the scale then flattens to the picture's own shape.
  if (sprite.size.x > 0) {
    // The shorter side sets the square: 120 by 90 becomes 90 by 90. With an x scale of 1 the y
    // scale is then 0.761, which shows it about 68 high.
    sprite.size = engine::Vec2(std::min(sprite.size.x, sprite.size.y));
    sprite.keepAspect = false;
    sprite.node().localScale.y = FurnitureAspect * sprite.node().localScale.x;
  }
  return GetShopItemSpriteName(category, itemId);
}

// Builds the bare name, such as bowl_11, without checking the number; the overload that takes a
// sprite does the range check. Cats are not furniture, so they get an empty text.
std::string BuyDiamondWindow::GetItemSpriteName(Category category, int itemId) {
  return IsFurniture(category) ? KindOf(category).spritePrefix + std::to_string(itemId) : "";
}

std::string BuyDiamondWindow::GetShopItemSpriteName(Category category, int itemId) {
  return "shop_icon_" + GetItemSpriteName(category, itemId);
}

void BuyDiamondWindow::NotSupport(engine::Sprite& iconSprite, engine::Label& itemNameLabel) {
  itemNameLabel.text(Localized("バージョン未対応", "Version not supported"));
  UndoFurnitureShape(iconSprite);
  iconSprite.spriteName("block_24_1");
}

// Reads the furniture table, while GetItemNameCity reads the counted one. A bed therefore has a
// name here and an empty one there.
std::string BuyDiamondWindow::GetItemName(Category category) {
  return LocalizedCaption(KindOf(category).nameJp, KindOf(category).nameEn);
}

std::string BuyDiamondWindow::GetItemNameCity(Category category, int) {
  return Localized(CountedOf(category).nameJp, CountedOf(category).nameEn);
}

int BuyDiamondWindow::GetItemNum(Category category, bool eventInclude) {
  return KindOf(category).size + (eventInclude ? GetEventItemNum(category) : 0);
}

int BuyDiamondWindow::GetEventItemNum(Category category) {
  return static_cast<int>(KindOf(category).eventItems.size());
}

// Null means not furniture; furniture without event items, such as Floor, gives a pointer to an
// empty list. The list belongs to the static table, so the caller must not free it.
const std::vector<ItemType>* BuyDiamondWindow::EventItems(Category category) {
  return IsFurniture(category) ? &KindOf(category).eventItems : nullptr;
}

// Cat shares Bed1 with Bed, so the row found here does not tell the category. Sale and unknown
// categories give Max, which is no row of the catalogue.
ItemType BuyDiamondWindow::GetItemType(Category category) { return KindOf(category).firstRow; }

std::string BuyDiamondWindow::GetItemPost(Category category) { return KindOf(category).formPrefix; }

// Every tab asks this each frame, so the Japanese name is spelt out only when it is shown.
void BuyDiamondWindow::SetTabSprite(engine::Sprite& sprite, Category category) {
  const std::string_view name = KindOf(category).tabSprite;
  // The view points at a literal, so this path builds no string. An empty name also leaves here,
  // before a suffix could turn it into a bare _jp.
  if (name.empty() || !MainManager::Japanese(true)) return sprite.spriteName(name);
  sprite.spriteName(std::string(name) + "_jp");
}

int BuyDiamondWindow::GetTabKeyValue(Category category) { return engine::Prefs().GetInt(TabKey(category)); }

int BuyDiamondWindow::GetTabNewValue(Category category) { return KindOf(category).tabNewValue; }

// A tab is new while its stored value is below the table's. With Bed at 2, a stored 1 is new;
// UpdateTabKeyValue stores 2 and the mark goes, until the table says 3.
bool BuyDiamondWindow::GetTabIsNew(Category category) { return GetTabKeyValue(category) < GetTabNewValue(category); }

void BuyDiamondWindow::UpdateTabKeyValue(Category category) {
  engine::Prefs().SetInt(TabKey(category), GetTabNewValue(category));
}
