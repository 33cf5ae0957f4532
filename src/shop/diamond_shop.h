// The window that sells diamond packs. Its statics are the remote switch table, with which the server turns features
// on and off and sets their parameters.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/record.h"
#include "engine/scene/node.h"

class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine
namespace Halv::Android {
class BillingControllerCustom;
}

class DiamondShopItem : public engine::Component {
 public:
  engine::Ref<Halv::Android::BillingControllerCustom> billingControllerCustom;
  engine::Ref<engine::Sprite> itemSprite, saleSprite;
  engine::Ref<engine::Label> velueLabel, addNumLabel, descriptionLabel;
  int index = 0;
};

class DiamondShop : public engine::Component {
 public:
  struct DiamondInfo {
    std::string productId;
    int valueJP = 0;
    std::string valueEN;
    int num = 0;
    std::string descriptionJP, descriptionEN, itemSpriteName;
    int index = 0;
    bool saleFlag = false;
    int mstProductId = 0;

    // By the device's country, not by the language.
    const std::string& Description() const;
  };

  struct ProductInfo {
    // A switch; each gives these fields a meaning of its own.
    struct ProductData {
      int id = 0;
      std::string productId;
      int volume = 0;
      int priceJp = 0;
      std::string price, descriptionJp, description;
      RECORD_FIELDS(id, productId, volume, priceJp, price, descriptionJp, description)
    };
    std::vector<std::optional<ProductData>> othersList;
    RECORD_FIELDS(othersList)
  };

  enum class TapjoyPlace { DiamondShop, NoLife, StageSelect, FurnitureShop, NormalShop, CoinShop };
  struct TapjoyAndCAReward {
    bool show;
    int caRewardPercentage;
    TapjoyPlace tapjoyPlace;
  };
  enum class RewardVideoType { None, Daily, Start, AnyTime, Max };

  static void LoadProductInfo();
  static void InitFlag();
  static void InitTapjoyAndCAReward();
  static void ApplySwitches(const ProductInfo& info);

  static inline bool RewardDispFlag = false, RewardTopFlag = false;
  static std::array<TapjoyAndCAReward, 6> TapjoyAndCARewardList;
  static inline int ItemPackPriceJp = 240, ItemPackNum = 1;
  static inline std::string ItemPackPriceEn = "1.99";
  static inline std::string ItemPackDesJp = "[s]￥500[/s][-]→[8BFF6EFF]￥240";
  static inline std::string ItemPackDesEn = "[s]＄4.15[/s][-]→[8BFF6EFF]＄1.99";
  static inline bool ItemPackFlag = false, ItemPackTopFlag = true;
  static inline bool EventButtonActive = false, WeeklyEventButtonActive = false, BattleEventButtonActive = false;
  static inline bool DifficultStageButtonActive = false, DifficultStageFree = false, VisitButtonActive = false;
  static inline int ResultFooterNormalPercentage = 0, ResultFooterNormalNum = 0;
  static inline int ResultFooterAdPercentage = 0, ResultFooterAdNum = 0;
  static inline bool RouletteTwitterFlag = false, FacebookFlag = false;
  static inline bool ResultSocialFlag = false, ResultSocialLineFlag = false, ResultSocialRandomFlag = false;
  static inline std::string ResultSocial1URL, ResultSocial2URL, ResultSocial1URLiOS, ResultSocial2URLiOS;
  static inline RewardVideoType rewardVideoType = RewardVideoType::None;
  static inline int RewardVideoDailyDispNum = 1, RewardVideoHeartMaxNum = 1;

  // The switches that are kept in the preferences.
  static int AdDispStage();
  static void AdDispStage(int value);
  static int AdUserNo();
  static void AdUserNo(int value);
  static bool RewardVideoStart();
  static void RewardVideoStart(bool value);
  static bool BannerDisp();
  static void BannerDisp(bool value);
  // Read: this player has paid, and payers are spared the ads.
  static bool BannerNoDispAdUser();
  static void BannerNoDispAdUser(bool value);
  static int DressCapacityPrice();
  static bool FirstSaleFlag();
  static int FirstSaleTimer();
  static int FirstSaleStage();

  static bool AdUserCheck();
  static bool RewardVideoActive();
  // Writing false counts a view.
  static void RewardVideoActive(bool value);
  static const std::string& ResultSocialURL();
  static const std::string& ResultSocialURLiOS();
  static void ResultSocialLineFlagRnadomShuffle();

  static inline std::vector<DiamondInfo> diamondInfoList;
  static inline bool SaleFlag = false;
  // Null when the catalogue lacks it; good until the catalogue is loaded again.
  static const DiamondInfo* GetDiamondInfo(std::string_view productId);
  static int GetPriceNum(std::string_view productId);
  // Yen in Japan, dollars elsewhere.
  static std::string PriceText(int yen, const std::string& dollars);

  engine::Ref<MessageWindow> messageWindow;
  engine::Ref<DiamondShopItem> diamondShopItemBase;
  engine::Ref<engine::Node> tapJoyObject;

  void OpenOrConnect();
  void Connect() { ConnectSelect(true, {}); }
  // Loads the catalogue; ignored while it is being loaded.
  void ConnectSelect(bool openWindow, engine::Action connectSuccessAction);
  void Close();

  void OnStart() override;
  void Receive(engine::Message& message) override;

 private:
  void CreateRows();

  bool createComplete = false;
  bool connect = false;
};
