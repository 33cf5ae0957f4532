#include "room/cage_manager.h"
#include "room/furniture_manager.h"
#include "room/hamster_animation.h"
#include "room/stationary_move.h"
#include "scenes/room/figures.h"
#include "scenes/room/room.h"

namespace scenes {
namespace {

using engine::Vec2;

// Each cat and standing piece takes a depth of its own above this, and all must stay under the buttons.
constexpr int RoomLayer = kit::Layer::Screen - 40;
constexpr float CatZ = -100;
constexpr Vec2 CatBox{88, 92};
// A cat that fell asleep behind the footer could be neither seen nor touched. Without a banner the cats, but not the
// hamster, may go 100 lower.
constexpr float CatUnderGap = 185, HamsterUnderGap = 130;

struct Piece {
  const char* name;
  ItemCategory kind;
  engine::Ref<FurnitureManager> CageManager::*field;
  Vec2 at;
  Vec2 box{0, 0};         // what a finger or a cat must touch; without one the piece is part of the room
  bool standing = false;  // cats can pass behind it
};

// Back to front.
// clang-format off
constexpr Piece RoomPieces[] = {
    {"Floor",   ItemCategory::Floor,   &CageManager::floor,   {0, -90}},
    {"Wall",    ItemCategory::Wall,    &CageManager::wall,    {0, 310}},
    {"Window",  ItemCategory::Window,  &CageManager::window,  {0, 288}},
    {"Curtain", ItemCategory::Curtain, &CageManager::curtain, {0, 286}},
    {"Mat",     ItemCategory::Mat,     &CageManager::mat,     {0, -10},    {220, 120}},
    {"Bed",     ItemCategory::Bed,     &CageManager::bed,     {-150, 170}, {140, 110}},
    {"Board",   ItemCategory::Board,   &CageManager::board,   {-155, -150}, {130, 64}},
};
constexpr Piece BowlPiece{"Bowl", ItemCategory::Bowl, nullptr, {20, -40}, {92, 72}};
constexpr Piece DanglePiece{"DangleToy", ItemCategory::Dangle, nullptr, {-160, 10}, {130, 170}, true};
constexpr Piece PlaygroundPieces[] = {
    {"Sofa",  ItemCategory::Sofa,  &CageManager::sofa,  {140, 175},  {170, 140}, true},
    {"Stand", ItemCategory::Stand, &CageManager::stand, {140, 30},   {120, 180}, true},
    {"Slide", ItemCategory::Slide, &CageManager::slide, {30, -190},  {250, 150}, true},
    {"Ball",  ItemCategory::Ball,  &CageManager::ball,  {-50, 70},   {60, 60},   true},
};
// clang-format on

template <class Manager>
Manager& BuildPiece(kit::View parent, CageManager& cage, const Piece& piece) {
  const kit::View root = parent.Group(piece.name, piece.at);
  auto& item = root.Add<Manager>();
  item.itemType = piece.kind;
  item.itemSprite = root.Sprite("");
  item.always = piece.box == Vec2(0);
  if (item.always) return item;

  item.posUpdateFlag = true;
  item.boxCollider = root.Add<engine::BoxCollider>(piece.box);
  if (piece.standing) item.panel = root.Add<engine::Panel>(1);
  auto& move = root.Add<StationaryMove>();
  move.cageManager = cage;
  move.furnitureManager = item;
  move.boxCollider = item.boxCollider;
  move.stationarySpriteList = {item.itemSprite};
  // The walls go by the longer side, which would keep a wide piece far from the front of the room.
  move.WallYUnderGap -= std::max(piece.box.x - piece.box.y, 0.0f) / 2;
  item.stationaryMove = move;
  return item;
}

void BuildBowl(kit::View parent, CageManager& cage) {
  auto& bowl = BuildPiece<BowlManager>(parent, cage, BowlPiece);
  bowl.cageManager = cage;
  bowl.bowlObject = bowl.node();
  bowl.foodSprite = kit::View(bowl.node()).Sprite("");
  bowl.stationaryMove->stationarySpriteList.push_back(bowl.foodSprite);
  cage.bowl = bowl;
}

void BuildDangleToy(kit::View parent, CageManager& cage) {
  auto& toy = BuildPiece<DangleToyManager>(parent, cage, DanglePiece);
  const kit::View pivot = kit::View(toy.node()).Group("Pivot", {38, 70});
  toy.dangleToyObject = toy.node();
  toy.rotCenterObject = pivot;
  toy.toySprite = pivot.Sprite("");
  toy.toySprite->pivot = engine::Pivot::Top;
  toy.stationaryMove->stationarySpriteList.push_back(toy.toySprite);
  toy.stationaryMove->wallXRightGap = 50;  // room for the cat that plays with it
  cage.dangleToy = toy;
}

void MoveIn(CatManager& cat, CageManager& cage, float underGap) {
  cat.cageManager = cage;
  cat.WallYUnderGap = underGap;
  cat.node().localPosition.z = CatZ;
  cat.panel = cat.node().Add<engine::Panel>(1);
  cat.boxCollider = cat.node().Add<engine::BoxCollider>(CatBox);
  // Hearts show over the other cats.
  cat.heartSprite->node().parent()->Add<engine::Panel>(CageManager::CreateCatMax + 8);
}

}  // namespace

void BuildFurnishings(kit::View parent, CageManager& cage) {
  const kit::View room = parent.Panel("Room", RoomLayer);
  const kit::View bareFloor = room.Group("BareFloor");
  bareFloor.Add<engine::BoxCollider>(Vec2(engine::ScreenWidth, engine::ScreenHeight));
  cage.emptyCollision = bareFloor.Add<EmptyCollision>();
  cage.emptyCollision->cageManager = cage;

  for (const Piece& piece : RoomPieces) cage.*piece.field = BuildPiece<FurnitureManager>(room, cage, piece);
  BuildBowl(room, cage);
  BuildDangleToy(room, cage);

  const kit::View playground = room.Group("Playground").Hidden();
  cage.dressUpSceneObjectList.push_back(playground);
  for (const Piece& piece : PlaygroundPieces) cage.*piece.field = BuildPiece<FurnitureManager>(playground, cage, piece);
  cage.ball->stationaryMove->throwFlag = true;
  cage.ball->stationaryMove->WallYUnderGap = CatUnderGap;  // every throw ends there, and must end in reach
  cage.slide->stationaryMove->wallXLeftGap = cage.slide->stationaryMove->wallXRightGap = 45;

  cage.hamsterAnimation = BuildHamster(playground, {0, 40}, false);
  MoveIn(*cage.hamsterAnimation, cage, HamsterUnderGap);
  cage.catBase = BuildCat(room);
  MoveIn(*cage.catBase, cage, CatUnderGap);
  cage.catBase->node().SetActive(false);
}

}  // namespace scenes
