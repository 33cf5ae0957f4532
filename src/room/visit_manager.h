// Visits to other players' rooms: the list of houses, the way there and back, and the meter that strokes and meals
// fill for a heart.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/rows.h"
#include "engine/scene/component.h"

class CatManager;
class JsonOperation;
class MessageWindow;
class VisitUserButton;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The statics hold the visit itself and outlive a scene; the other members belong to one room
// scene: its widgets and the state of its requests.
class VisitManager : public engine::Component {
 public:
  enum class StrokeType { Stroke, Eat };

  struct VisitUser {
    struct UserInfo {
      int userId = 0;
      std::string userName;
      int catId = 0, bedId = 0;
      RECORD_FIELDS(userId, userName, catId, bedId)
    };
    // An entry may be empty; CreateHouseButtons then makes no button for it.
    std::vector<std::optional<UserInfo>> userList;
    RECORD_FIELDS(userList)
  };

  struct Cats {
    int id = 0;
    int s = 0;  // size in percent; below 1 is full size
    RECORD_FIELDS(id, s)
  };

  struct Item {
    static constexpr int Unplaced = -9999;
    int id = 0, x = 0, y = 0;
    RECORD_FIELDS(id, x, y)
  };

  struct UserOuchiInfo {
    std::vector<Cats> cats;
    // A piece the house lacks stays empty. A new kind needs a member here, its name in
    // RECORD_FIELDS and a row in ItemKeys, or GetItemInfo will not find it.
    std::optional<Item> house, bowl, trimmer, floor, curtain, food, wall, window, mat, dangle, toy;
    RECORD_FIELDS(cats, house, bowl, trimmer, floor, curtain, food, wall, window, mat, dangle, toy)
  };

  static constexpr int FriendStrokeValueMax = 1000;
  static constexpr int VisitLevel = 13;  // for a new player

  // Turned on when a house has arrived, just before the room loads again, and off in OnDestroy.
  static inline bool VisitMode = false;
  static std::optional<UserOuchiInfo> userOuchiInfo;
  // Set when a house is asked for, so it can name one that failed to load, and it is kept after a
  // visit. VisitMode tells whether one is on.
  static inline int UserId = -1;
  static inline std::string FriendName;
  // Starts at 0 for each visit and can pass the maximum until the next OnFrame.
  static inline int FriendStrokeValue = 0;
  static inline bool FriendHeartGet = false;

  engine::Ref<MessageWindow> visitWindow, visitErrorWindow, visitDesWindow, getItemWindow;
  engine::Ref<engine::Label> visitWindowTitleLabel, visitWindowNotesLabel, visitDesWindowTitleLabel;
  engine::Ref<VisitUserButton> visitUserButton;
  engine::Ref<engine::Node> levelLockSprite, finger;
  engine::Ref<engine::Node> friendHeader, fliendMeterAndHeartObject, friendHeartMeterObject;
  engine::Ref<engine::Node> friendHeartParticle, friendHeartScale;
  engine::Ref<engine::Sprite> friendStrokeMeterSprite, friendHeartSprite, getItemSprite;
  engine::Ref<engine::Label> friendName, getItemName;

  static std::optional<Item> GetItemInfo(ItemCategory category);
  // Whether a visit has been explained.
  static bool VisitFirstFlag();
  static void VisitFirstFlag(bool shown);
  static void AddFriendStrokeValue(StrokeType strokeType);

  void OpenVisitWindow();
  // False while another house is being asked for.
  bool SetVisitCage(int userId);
  void SetVisitReturnCage();
  void PlaySpecialAd(const std::string& indexString);
  void TweenEnd();
  void OpenFinish();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Receive(engine::Message& message) override;

 private:
  void LoadVisitListSuccess(JsonOperation& reply);
  void LoadVisitListFailure();
  void LoadUserOuchiInfoSuccess(JsonOperation& reply);
  void LoadUserOuchiInfoFailure();
  void CreateHouseButtons();
  void OpenErrorWindow();
  void GiveHeart();

  engine::Refs<VisitUserButton> visitUserButtonList;
  std::shared_ptr<const VisitUser> visitUser;
  // visitUserLoad covers the request for the list and falls with either answer. visitLoad covers
  // the request for a house and falls only on failure. leaving is not cleared, as the component
  // goes with the room.
  bool visitUserLoad = false, visitLoad = false, leaving = false;
};

// One house of the list.
class VisitUserButton : public engine::Component {
 public:
  engine::Ref<VisitManager> visitManager;
  engine::Ref<CatManager> cat;
  engine::Ref<engine::Sprite> bed;
  engine::Ref<engine::Label> userName;
  int userId = 0, catId = 1, bedId = 1;

  void OnClick();

  void OnStart() override;
  void Receive(engine::Message& message) override;
};
