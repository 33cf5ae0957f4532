// The real room, entered by a player who has two cats, one of them at home, and some furniture.
#pragma once

#include "core/game_test.h"
#include "engine/engine.h"
#include "room/cage_manager.h"
#include "room/furniture_manager.h"

class RoomTest : public GameTest {
 protected:
  using Motion = CatManager::MotionType;

  void SetUp() override {
    for (const char* key :
         {"CatTutorialFlagKey 1", "DressTutorialFlagKey -1", "CatHelpFlagKey 1", "AlreadyNameInputFlag 1"}) {
      game.Run(std::string("preference ") + key);
    }
    game.Run("until scene Title");
    game.Wait(1);
    data().stageStars = {3, 3};
    data().userName = "Hana";
    data().newUser = 0;
    data().diamondPoint = 50;
    data().catCapacityCurrent = 3;
    game.Run("sql user delete from Tbl_User_Item where category_id = 1");
    AddCat(1, ItemUseFlag::Cage1);
    AddCat(2, ItemUseFlag::Get);
    for (const auto kind : {ItemCategory::Board, ItemCategory::Dangle, ItemCategory::Toy, ItemCategory::Ball,
                            ItemCategory::Stand, ItemCategory::Sofa, ItemCategory::Slide}) {
      items().InsertDataItem(kind, 1, 0, 0, 0, 0, 0, ItemUseFlag::Cage1);
    }
  }
  void TearDown() override { EXPECT_FALSE(game.faulted()); }

  static CageManager& cage() { return *engine::Ref(engine::world::FindFirst<CageManager>()); }
  static CatManager& cat() { return *cage().catList.front(); }
  static Tbl_User_Item Row(ItemCategory kind, int number, int identity = 0) {
    return items().GetDataItemOne(kind, number, identity).value();
  }
  // From the room's units to the driver's points.
  static engine::Vec2 At(engine::Vec2 place) { return {place.x + 240, 400 - place.y}; }

  static void AddCat(int number, ItemUseFlag useFlag, int identity = 0, int percent = 0, int strokes = 0,
                     int meals = 0) {
    items().InsertDataItem(ItemCategory::Cat, number, strokes, meals, identity, percent, 0, useFlag);
    SaveData::instance->LoadUserCat();
  }

  void Enter(bool playground = false) {
    CageManager::DressUpScene = playground;
    game.Run("load Cage");
    game.Wait(1.5f);
  }

  // Stands the cat somewhere, at the start of a pause.
  static void Put(CatManager& cat, engine::Vec2 place) {
    cat.ChangeMotion(Motion::None);
    cat.node().localPosition = {place, cat.node().localPosition.z};
  }

  // Ends pause after pause there until the cat takes up that motion; false when it never does.
  bool Tempt(CatManager& cat, engine::Vec2 place, Motion motion) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      Put(cat, place);
      cat.motionTimer = cat.motionTime;
      game.Frames();
      if (cat.motionType == motion && (motion != Motion::Sleep || cat.bedSleepFlag)) return true;
    }
    return false;
  }

  void TapObject(const std::string& path, float thenWait = 0.8f) {
    game.Run("tap object " + path);
    game.Wait(thenWait);
  }
};
