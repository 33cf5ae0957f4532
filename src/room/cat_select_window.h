// The collection: an icon for each of the player's cats and a locked one for each kind still to be found. A tap puts a
// cat into the room or takes it out; in mixing mode it picks one of the two parents of a kitten.
#pragma once

#include <array>
#include <string>
#include <tuple>

#include "core/data/rows.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class BuyDiamondButton;
class CageManager;
class CatIcon;
class CatManager;
class CouplingCheckWindow;
class Header;
class MessageWindow;

namespace Halv::Android {
class BillingControllerCustom;
}

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// A cat of the collection shown elsewhere, with its name.
struct CatPortrait {
  void Show(int catNo, int identityNo, float scale) const;
  void Show(const CatIcon& source) const;
  // For std::tie.
  auto parts() const { return std::tuple(object, icon, name); }

  engine::Ref<engine::Node> object;
  engine::Ref<CatManager> icon;
  engine::Ref<engine::Label> name;
};

class CatSelectWindow : public engine::Component {
 public:
  // A kind that only mixing gives.
  struct MixCat {
    int catNo;
    int percentage;  // per 1000
  };

  static constexpr float ScaleX = 100, ScaleY = 100;  // of an icon's picture

  // Set before loading the room to have the collection open there.
  static inline bool CatSelectOpenFlag = false;

  engine::Ref<CageManager> cageManager;
  engine::Ref<Header> header;
  engine::Ref<MessageWindow> catSelectWindow;
  engine::Ref<CatIcon> catIconBase;
  engine::Ref<engine::ScrollView> catDraggablePanel;
  engine::Ref<engine::Sprite> dragFillter;  // the well that holds the list
  engine::Ref<engine::Label> titleLabel, desLabel, menuCouplingDes, menuCouplingUpperLimit;
  engine::Ref<engine::Node> babyButton, babyBackButton, couplingButton, coupleInfo;
  engine::Ref<engine::Label> couplingLabel;
  engine::Ref<engine::Node> catLeftObject, catRightObject;
  engine::Ref<CatManager> catLeftIcon, catRightIcon;
  engine::Ref<engine::Label> catLeftName, catRightName;
  engine::Ref<CouplingCheckWindow> couplingCheckWindow;

  engine::Ref<BuyDiamondButton> button, diamondButton;
  engine::Ref<Halv::Android::BillingControllerCustom> catBuyButton;
  engine::Ref<engine::Node> catBuyButtonObject, selectButtonObject;
  engine::Ref<engine::Label> valueLabel, diamondValueLabel, selectButtonLabel;

  engine::Refs<CatIcon> catIconList;
  std::array<engine::Ref<CatIcon>, 2> couplingCatList;  // the pair, left and right
  bool couplingFlag = false;
  float heartScale = 0;  // the pulse that every heart shares

  // The collection (cat_select_window.cpp).
  void Open();
  CatIcon* GetCatIcon(int catNo, int identityNo) const;
  void SetCheckMark();
  // Counts a profile opened from an icon: after three the hint has done its job.
  void SetDesLabel();
  static bool CatSelectDesFlag();
  static void CatSelectDesFlag(bool seen);
  // The server's answer to CageManager::CatOpenCommunication: the cat's number, or -1.
  void SetUseFlag(int catNo);
  void UpdateDiamondButton();
  void OfferCat(int catNo);
  void ReloadScene();

  // Mixing (cat_mixing.cpp).
  void CloseNormalAndOpenCoupling();
  void CloseCouplingAndOpenNormal();
  void OpenCouplingReserve() { openCouplingReserve = 2; }
  void OpenNormalReserve() { openNormalReserve = 2; }
  void OpenCoupling();
  // Whether a mix is running or waits to be collected; its parents are then the pair.
  bool CheckCoupling();
  // Whether there is no room for another kitten, which the player is then told.
  bool CheckBabyCapacity();
  void TogglePair(CatIcon& icon);
  void OpenCouplingDes();
  void StartCoupling();
  void FinishCoupling();
  void BuySuccessCoupling();
  // A kind that only mixing gives and that the player lacks, by its chance; else -1.
  static int CheckNewCat();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void AddIcon(int catNo, const Tbl_User_Item* row);
  void OpenList(bool mixing);
  void WhenClosed(engine::Target receiver, std::string message);
  void SetListLayout(bool normal);
  void HoldListUnderProfile();
  engine::Routine CloseNotice();
  bool PairFull() const { return couplingCatList[0] && couplingCatList[1]; }
  void ShowPair();

  bool catselectOpenInit = false, normalOpen = true;
  bool listHeld = false;  // by the open profile
  engine::Vec2 defaultClipRange{0};
  int openCouplingReserve = 0, openNormalReserve = 0;  // frames
  float heartTimer = 0;
};

class CatIcon : public engine::Component {
 public:
  engine::Ref<CatSelectWindow> catSelectWindow;
  engine::Ref<CatManager> catManager;
  engine::Ref<engine::Sprite> iconSprite, lockSprite;
  engine::Ref<engine::Node> checkSprite, heartSprite, babySprite, loveSprite;
  engine::Ref<engine::Label> nameLabel;
  ItemUseFlag useFlag = ItemUseFlag::Get;

  bool locked() const;
  bool mixing() const { return useFlag == ItemUseFlag::Coupling || useFlag == ItemUseFlag::CouplingEnd; }
  void SelectCat();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void DescribeLockedKind();

  engine::Vec3 defaultHeartScale{1};
};
