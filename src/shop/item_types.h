// The vocabulary of rewards and purchases. The buy window and the buy button both speak it, and lend it their names:
// BuyDiamondWindow::Category, BuyDiamondButton::ItemType and so on.
#pragma once

#include <string>

namespace shop {

// clang-format off
// What is granted. Cats and furniture are the user item table's categories plus 40.
enum class Category {
  None = -1, AdFree, Coin, Cash, ContinueTicket, GachaTicket, LifeUp,
  Hammer = 11, Rainbow, LifeLimitPlus, Slow, Bomb, Cross, StagePlayUnlock, CatCapacity, BabyCatCapacity, ItemPack,
  Diamond = 21, Diamond_2, Diamond_3, Diamond_4, Diamond_5, Diamond_6,
  StageUnlock = 31, DifficultStageUnlock, EventContinueTicket, Badge, MovePlus, Shuffle, Skill, Exchange, EventCoin,
  Cat = 41, Bed, Bowl, Board, Floor, Curtain, Food, Wall, Window, Mat, Dangle, Toy, Ball, Stand, Sofa, Slide,
  EventShop = 68, FurnitureMax,
  CouplingShortening = 71, DressUpGacha = 75, DressCapacity = 81, DressGachaTicket = 84, Sale,
};

// A row of the catalogue.
enum class ItemType {
  ContinueTicket, LifeUp, Hammer, Rainbow, LifeLimitPlus, Slow, Bomb, Cross, StagePlayUnlock, EventContinueTicket,
  HammerOne, RainbowOne, SlowOne, BombOne, CrossOne, MovePlus, Shuffle, Skill, Exchange, DressUpGacha, DressCapacity,
  CatCapacity2, CatCapacity3, CatCapacity4, CatCapacity5, CatCapacity6, CatCapacity7, CatCapacity8, CatCapacity9,
  CatCapacity10, CatCapacity11, CatCapacity12, BabyCapacity, CouplingShortening, Cat22,
  Bed1, Bed2, Bed3, Bed4, Bed5, Bed6, Bed7, Bed8, Bed9, Bed10, Bed11,
  Bowl1, Bowl2, Bowl3, Bowl4, Bowl5, Bowl6, Bowl7, Bowl8, Bowl9,
  Board1, Board2, Board3, Board4, Board5, Board6, Board7, Board8, Board9, Board10, Board11, Board12,
  Floor1, Floor2, Floor3, Floor4,
  Curtain1, Curtain2, Curtain3, Curtain4, Curtain5,
  Food1, Food2, Food3, Food4, Food5, Food6, Food7,
  Wall1, Wall2, Wall3, Wall4,
  Window1, Window2, Window3, Window4, Window5,
  Mat1, Mat2, Mat3, Mat4, Mat5, Mat6, Mat7, Mat8, Mat9,
  Dangle1, Dangle2, Dangle3, Dangle4, Dangle5, Dangle6, Dangle7, Dangle8, Dangle9,
  Toy1, Toy2, Toy3, Toy4, Toy5, Toy6, Toy7, Toy8, Toy9,
  EventShop1, EventShop2, EventShop3, EventShop4, EventShop5, EventShop6, EventShop7, EventShop8, EventShop9,
  EventShop10,
  Ball1, Ball2, Ball3, Ball4, Ball5,
  Stand1, Stand2, Stand3, Stand4, Stand5,
  Sofa1, Sofa2, Sofa3, Sofa4, Sofa5,
  Slide1, Slide2, Slide3, Slide4, Slide5,
  Max,
};
// clang-format on

enum class CurrencyType { Diamond, Coin, EventCoin };

// The kind of transaction in a usage log.
enum class ItemId { Buy, Use, Get, Roulette, BuyCoin, BuyEventCoin, DressUpGacha };

struct Item {
  std::string titleJP, titleEN, textJP, textEN, itemSpriteName;
  CurrencyType currency = CurrencyType::Diamond;
  int itemPrice = 0;
  int addNum = 0;  // for cats and furniture: the cat or item number
  Category category = Category::None;
};

inline constexpr int RoomCategoryOffset = 40;

constexpr bool IsFurniture(Category category) { return category >= Category::Bed && category <= Category::Slide; }
constexpr bool IsRoomItem(Category category) { return category == Category::Cat || IsFurniture(category); }
// Prizes of these kinds may change what the scene shows, so the roulette and the gacha reload it for them.
constexpr bool NeedsSceneReload(Category category) {
  return category >= Category::StageUnlock && category <= Category::FurnitureMax;
}

}  // namespace shop

// What a reward gives. The id is a star value, a cat or furniture number or a dress type; for a dress piece the amount
// is the piece's number.
struct ItemGrant {
  shop::Category category = shop::Category::None;
  int itemId = 0;
  int itemNum = 0;
};
