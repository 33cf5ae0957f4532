// The cat room, scene "Cage". It builds the cats from the user's items (or from the house being visited), sorts cats
// and furniture by height, ties the movable furniture to the cats on it, and leads the two guided tours.
#pragma once

#include <string>
#include <vector>

#include "core/data/rows.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "room/cat_manager.h"
#include "shop/achieve_manager.h"

class BannerAdBalance;
class BowlManager;
class CatSelectWindow;
class CatStatusWindow;
class DangleToyManager;
class DressUpWindow;
class EmptyCollision;
class FurnitureManager;
class HamsterAnimation;
class HelpManager;
class ShopWindow;
class MessageWindow;
class NameInputWindow;
class StationaryMove;
class TouchEventCamera;
class UnlockManager;

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class CageManager : public engine::Component {
 public:
  // What is sorted by its height in the room.
  struct CatObject {
    engine::Vec3 pos;
    engine::Panel* panel;
  };

  static constexpr int CreateCatMax = 12;
  static constexpr int cageNo = 0;

  static inline int catNum = 0;  // in the room
  static inline bool CheckAchieveCatCapacityFlag = false;
  static inline bool DressUpScene = false;
  static inline bool DressUpScenePrev = false;  // the form to return to after a visit
  static inline bool TiredFirst = true;
  static inline bool DressTutorialFinishFlag = false;  // despite its name: the dress-up tour is running

  engine::Ref<CatManager> catBase;
  engine::Ref<HamsterAnimation> hamsterAnimation;
  engine::Ref<BowlManager> bowl;
  engine::Ref<DangleToyManager> dangleToy;
  engine::Ref<FurnitureManager> bed, board, floor, curtain, wall, window, mat, ball, stand, sofa, slide;
  engine::Ref<EmptyCollision> emptyCollision;
  engine::Ref<engine::Camera> catCamera;  // unset: the screen's own
  engine::Refs<engine::Node> dressUpSceneObjectList, nomalCageObjectList;

  engine::Ref<CatSelectWindow> catSelectWindow;
  engine::Ref<CatStatusWindow> catStatusWindow;
  engine::Ref<DressUpWindow> dressWindow;
  engine::Ref<ShopWindow> furniturShopWindow;
  engine::Ref<MessageWindow> menuWindow, catOverWindow, userTiredWindow, userTiredMaxWindow;
  engine::Ref<engine::Label> buyLifeLabel;
  engine::Ref<engine::Node> catOverBackButton;
  engine::Ref<UnlockManager> unlockManager;
  engine::Ref<BannerAdBalance> bannerAdBalance;  // the footer's

  engine::Ref<engine::Sprite> strokeNumSprite;
  engine::Ref<engine::Panel> strokeNumFrame;  // fades the rest of the counter with the sprite
  engine::Ref<engine::Label> strokeNumLabel;
  engine::Ref<engine::Node> rouletteButton;

  engine::Ref<engine::Node> finger, dressFinger, tutorialMessage, dressItemParentObj;
  bool tourInWindow = false, dressTourInWindow = false;  // each tour's step points into one of its windows
  engine::Ref<engine::Label> tutorialLabel;
  engine::Ref<engine::BoxCollider> furnitureShopButtonCollider;
  engine::Ref<TouchEventCamera> touchEventCamera;  // the room's touches
  engine::Ref<engine::ScrollView> catDraggablePanel, shopDraggablePanel, shopTabDraggablePanel;
  engine::Ref<HelpManager> catHelpManager, helpManager;
  engine::Ref<NameInputWindow> nameInputWindow;
  engine::Ref<engine::Node> nameInputMessageWindowPanel;

  engine::Refs<CatManager> catList;  // a hidden one is a free slot
  engine::Refs<StationaryMove> moveItemList;

  // The cats (cage_manager.cpp).
  static std::vector<Tbl_User_Item> GetCageCats(int cageNo);
  static std::vector<Tbl_User_Item> GetCageCatsShuffle(int cageNo);
  // Every slot, then the hamster.
  std::vector<CatManager*> GetCatManagerList() const;
  std::vector<CatManager*> ActiveCats() const;
  // The first active one whose flag is set, such as &CatManager::standFlag.
  CatManager* FindCat(bool CatManager::*flag) const;
  bool CheckCatsCatch() const { return FindCat(&CatManager::catchFlag) != nullptr; }
  bool CheckBedSleepCat() const { return FindCat(&CatManager::bedSleepFlag) != nullptr; }
  bool CheckBoardNailCat() const { return FindCat(&CatManager::boardNailFlag) != nullptr; }
  bool CheckDangleToyCat() const { return FindCat(&CatManager::dangleToyFlag) != nullptr; }
  bool CheckStandCat() const { return FindCat(&CatManager::standFlag) != nullptr; }
  bool CheckSofaCat() const { return FindCat(&CatManager::sofaFlag) != nullptr; }
  bool CheckItemCatch() const;
  bool CheckWindowOpen() const;
  // Puts a cat of the collection into the room or takes it out; false when nothing changed.
  bool ChangeCatAtlas(int catNo, int identityNo, float scale);
  void DoubleTouch(engine::Vec3 touchPos);
  void SetDressUpScene();

  // The furniture (cage_furniture.cpp). The category is a shop::Category; item -1 is none.
  void ChangeFurnitureSprite(int category, int itemId);
  void ChangeStandSprite();
  void ChangeSofaSprite();
  bool CheckEmptyCollisionCatch() const;
  void InitStationaryNotCat();
  void CatchBed(engine::Vec3 movePos) { Carry(&CatManager::bedSleepFlag, movePos); }
  void CatchStand(engine::Vec3 movePos) { Carry(&CatManager::standFlag, movePos); }
  void CatchSofa(engine::Vec3 movePos) { Carry(&CatManager::sofaFlag, movePos); }
  void CatchBall(engine::Vec3 ballPos);
  // Its z is the ball's horizontal speed.
  void ThrowBall(engine::Vec3 ballPos);
  void StopBall(engine::Vec3 ballPos);

  // The windows (cage_windows.cpp).
  void OpenCatSelectWindow();
  void OpenMenuWindow();
  void OpenCatStatusWindow(int catNo, int identityNo, float scale);
  void OpenCatMaxUp();
  // Asks the server once more to confirm a cat that is still Waiting.
  void CatOpenCommunication(int catNo, int identityNo, float scale);
  void SetCatOverWindow(bool buttonActive);
  void OpenCatOverWindow(const std::string& text);
  void DispCatOpenDescription(const std::string& openDescription, bool catBuyButtonActive);
  void BabyCatMaxOpenDescription(const std::string& openDescription);
  void OpenUserTiredWindow();
  void OpenUserTiredMaxWindow();
  void PlayStrokeNum();
  // Announces the reward, if this very count earns one.
  void AnnounceAchieve(AchieveManager::AchieveType type, int count);
  // For buttons of development scenes.
  void DebugAchieveButton();
  void DebugCatButton() {}

  // The room's tour (room_tour.cpp).
  static bool CatTutorialFlag();
  static void CatTutorialFlag(bool finished);
  void EndPaper();
  void SetFinger(int index);
  void SetFinger(const std::string& index);
  void CheckCatDisp();
  void CheckBowlDisp();
  void ClickShopButton();
  void ClickShopUseButton() { ClickShopButton(); }
  void ClickShopBowlTab(int category);
  void ClickBowl();
  void HamsterStrokeTutorial();

  // The dress-up tour (dress_tour.cpp). Its step is -1 once it is finished.
  static int DressUpTutorialFlag();
  static void DressUpTutorialFlag(int step);
  void SetDressFinger(int index);
  void SetDressFinger(const std::string& index);
  void SetDressFingerTransform(int index);
  void SetDressFingerTransform(const std::string& index);
  void EndDressTutorial(int no);
  void DressFingerActiveFalse();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void CreateCat();
  engine::Vec3 GetRandomPosition() const;
  std::vector<CatManager*> FreeCats() const;
  void UpdateCatDepth();
  void ChangeItemDepth(FurnitureManager& item) const;

  void InitItem();
  void InitBannerAdBalance();
  void Carry(bool CatManager::*flag, engine::Vec3 movePos);

  void UpdateStrokeNumLabel();
  void CheckAchieveCatCapacity();

  void InitTutorial();
  void InitFinger();
  engine::Routine InitFingerSoon();
  void UpdateTutorial();
  void PointAtBowlOrShop();

  void InitDressUpTutorial();
  void UpdateDressTutorial();
  void PlaceDressFinger(int index);
  int ResolveDressStep(int index) const;
  void SetDressUpMessage(int index);

  engine::Refs<MessageWindow> messageWindowList;
  float catScaleHalf = 0;
  bool initBannerAdBalance = false;
  float strokeNumDispTimer = 0, strokeNumStartClearDsipTimer = 0;

  bool tutorialFlag = false;          // the room's tour runs
  bool trainingTutorialFlag = false;  // and has reached the shop and the bowl
  int fingerIndex = -1;
  bool tourClosed = false;  // the player has tapped the closing message away
  engine::Ref<engine::Node> orgFingerParent;
  DressType dressUpTabNo = DressType::head;
  int dressUpItemNo = 0;  // counted from 0
};
