// The daily roulette. A spin picks its landing point by weight first, and then turns the board so that it stops with
// that point under the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/io/record.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "shop/item_types.h"

class CatManager;
class MessageWindow;
namespace engine {
class BoxCollider;
class Label;
class Sprite;
}  // namespace engine

// One slice on the board.
class RouletteTarget : public engine::Component {
 public:
  engine::Ref<engine::Node> itemObject;  // kept upright
  engine::Ref<engine::Sprite> itemSprite, frameSprite;
  engine::Ref<engine::Label> itemNum;

  void OnLateFrame() override;
};

class RouletteManager : public engine::Component {
 public:
  struct RouletteList {
    int id = 0;
    int r_id = 0;  // the board: 1 normal, 2 after a tweet, 3 after a video
    std::string name;
    int weight = 0;  // percent
    shop::Category e_cat{};
    int e_id = 0, e_vol = 0;
    RECORD_FIELDS(id, r_id, name, weight, e_cat, e_id, e_vol)
  };

  // A slice.
  struct Category {
    int id = 1, r_id = 1;
    ItemGrant prize;
    float percentage = 0;
  };

  static constexpr const char* RouletteTimerKey = "RouletteTimerKey";
  static constexpr float FallTime = 2, FallTop = 400, FallDelay = 0.1f;

  static inline std::vector<RouletteList> roulette_list;
  static inline bool DispPercentageEqualFlag = true;
  static inline double RouletteTimer = 0;  // seconds until the next spin; the app manager counts it down
  static inline bool board3DFlag = true;
  static int RouletteBonusCount();
  static void RouletteBonusCount(int value);
  static void SaveRouletteTimer();

  engine::Ref<engine::Node> board, finger, activeFalseObject, fillterPanelObject, rouletteButtonObject, movieIcon,
      baloon;
  engine::Ref<RouletteTarget> targetBase;
  engine::Ref<CatManager> catIconSprite;
  engine::Ref<engine::Sprite> rouletteButtonSprite, getItemSprite;
  engine::Ref<engine::Label> rouletteButtonLabel, baloonLabel, getItemNumLabel;
  engine::Ref<engine::BoxCollider> startButtonCollider;
  engine::Ref<MessageWindow> getItemWindow, getItemWindowfirst, loginWindow, rewardsuccessWindow;

  float fingerTime = 0.2f, fingerMove = 25, timeMin = 0.05f, moveMin = 10;
  float distance = 65;
  engine::Vec3 board3DRot{66, 0, 0};
  engine::Vec3 finger3DPos{-6, 60, 0}, finger2DPos{-6, 220, 0};
  engine::Vec3 baloon3DPos{0, -155, 0}, baloon2DPos{0, -250, 0};
  engine::Vec3 cat3DPos{0, -62, -1000}, cat2DPos{0, -145, -1000};

  std::vector<Category> categoryList;
  bool rouletteOkFlag = false;  // everything has dropped into place
  int prizeNo = 0;              // the slice picked
  int targetNo = 0;             // the slice under the pointer

  bool rouletteFlag() const { return RouletteFlag; }
  void rouletteFlag(bool spinning);

  void TouchStart();
  void CatStart();
  void EndAnime();
  void RewardVideoResult();
  void TwitterSuccsess();
  void ReVideoSuccsess();
  void Change3D();

  void OnCreate() override;
  void OnFrame() override;
  void OnQuit() override { Settle(); }
  void OnDestroy() override { Settle(); }
  void Receive(engine::Message& message) override;

 private:
  void ShowButton();
  void OpenBoard(int n);
  void OpenBonusBoard(int n);
  void CreateTarget(int n);
  float SliceEnd(int index) const;
  void FallIn();
  void FallTween(engine::Node& object, float delay, engine::Ease ease);
  void FallTweenEnd();
  float PickLandingPoint();
  void Spin();
  void Highlight(float fraction);
  void FlickFinger();
  void ReturnFinger();
  float FingerTime() const;
  void EnterItem();
  void GetItem(bool sceneLoadFlag);
  void Settle();
  void Pay(bool reloadScene);
  void EndFinish();

  engine::Refs<RouletteTarget> targetList;
  bool createFlag = false, RouletteFlag = false, minusStart = false;
  bool prizeWaits = false;
  int fallCount = 0;
  float rotSpeed = 20, rotSpeedBuff = 20, minusSpeed = -0.1f;  // degrees a frame
  float rotPrizeZ = 0, rotTotal = 0, fingerRotZ = 0;
};
