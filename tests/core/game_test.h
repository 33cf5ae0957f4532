// The real game on a fresh profile, with its local server or with one that the test speaks for.
#pragma once

#include <gmock/gmock.h>

#include "core/data/database_manager.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "drive/driver.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"

class GameTest : public testing::Test {
 protected:
  using Form = std::map<std::string, std::string>;

  void SetUp() override { ReachTitle(); }

  void ReachTitle() {
    game.Run("until scene Title");
    game.Wait(0.5f);
  }

  // As the next launch would, but without the pause that saves.
  void Relaunch() {
    engine::world::Clear();
    engine::world::LoadScene("Start");
    game.Frames();
    ReachTitle();
  }

  // From now on requests land in `sent`, and fail unless their path is in `replies`.
  void TakeOverServer() {
    engine::http::Intercept([this](const std::string& url, const std::optional<engine::HttpForm>& form) {
      const std::string path = url.substr(url.find('/', sizeof "https://"));
      sent[path].push_back(form ? Form(form->begin(), form->end()) : Form());
      return replies.contains(path) ? engine::HttpReply{200, replies[path]} : engine::HttpReply{500};
    });
  }

  void TearDown() override {
    game.Close();
    engine::http::Intercept({});
  }

  void ClearStages(const std::vector<int>& stars) {
    data().stageStars = stars;
    for (int i = 0; i < std::ssize(stars); ++i) save().StageSave(0, i + 1, stars[i]);
  }

  // Makes every later statement of that kind fail, as in "INSERT ON Tbl_Stage".
  void Break(const std::string& statement) {
    sql().Execute("CREATE TRIGGER broken BEFORE " + statement + " BEGIN SELECT RAISE(ABORT, 'broken'); END");
  }

  // The scene's first component of that kind, hidden or not.
  template <class T>
  static T& The() {
    return *engine::Ref<T>(engine::world::FindFirst<T>(engine::Search::All));
  }
  static SaveData& save() { return *SaveData::instance; }
  static SaveData::Data& data() { return save().data; }
  static ORMAccess& items() { return *save().oRMAccess; }
  static DatabaseManager& sql() { return *items().dbManager; }
  static MainManager& manager() { return *MainManager::instance; }
  static int IntSlot(int id) { return sql().First<int>("SELECT Data FROM Tbl_Data_Int WHERE Id = ?", id).value(); }

  std::map<std::string, std::string> replies;
  std::map<std::string, std::vector<Form>> sent;
  drive::Driver game;
};
