// The remote switch table: numbered rows with which the server steers buttons, ads, sharing and offers.
#include "core/hub/contact_manager.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "services/ads/admob_manager.h"
#include "shop/common.h"
#include "shop/diamond_shop.h"

using namespace shop;

namespace {

using Row = DiamondShop::ProductInfo::ProductData;

// A named preference with the value that holds until one is written. The object itself is
// constant; what Set changes lives in the preferences, so it outlasts a reload of the table.
struct Stored {
  const char* key;
  int fallback = 0;

  int Get() const { return engine::Prefs().GetInt(key, fallback); }
  void Set(int value) const { engine::Prefs().SetInt(key, value); }
};

constexpr Stored StoredAdDispStage{"AdDispStageKey", 99999}, StoredAdUserNo{"AdUserNoKey", -1};
// These two keys hold the opposite of what their accessors return, so that a missing value of 0
// means a video not yet used and a banner that is shown.
constexpr Stored StoredRewardVideoUsed{"RewardVideoStartKey"}, StoredBannerHidden{"BannerDispKey"};
constexpr Stored StoredSparePayers{"BannerNoDispAdUserKey"}, StoredDressCapacityPrice{"DressCapacityPriceKey", 5};
constexpr Stored StoredFirstSale{"FirstSaleFlagkey"}, StoredFirstSaleTimer{"FirstSaleTimerKey", 86400};
constexpr Stored StoredFirstSaleStage{"FirstSaleStageKey", 18};
constexpr Stored StoredAdFurikun{"AdFurikunParcentKey"}, StoredIronSouceVideo{"IronSouceVideoParcentKey"};
constexpr Stored StoredIronSouceInterstitial{"IronSouceInterstitialParcentKey"};

// clang-format off
enum class Switch {
  // The values are the row ids sent by the server, and names without a number count on from the
  // one before: AdStage is 108 and RewardVideo 118. Inserting a name in the middle would shift
  // those after it.
  Reward = 101,
  StarterPack = 107, AdStage, Event, WeeklyEvent, Difficult, Visit, AdUser, Footer, AdUserFooter, RouletteTweet,
  Sharing, RewardVideo,
  Contact = 121, BattleEvent,
  Banner = 126, DressCapacity, FirstSale, VideoNetworks, InterstitialNetwork,
};
// clang-format on

void ApplySharing(const Row& row) {
  enum { Post = 1, Chat, Either };
  // A volume of 1 shares through the first link, and 2 through the second, for Japanese players
  // only. Other cases leave sharing off, as InitFlag set it, though the links are still stored
  // below.
  if (row.volume == Post || (row.volume == Chat && Utility::Japanese())) {
    DiamondShop::ResultSocialFlag = true;
    DiamondShop::ResultSocialLineFlag = row.volume == Chat;
  } else if (row.volume == Either) {
    // The random flag has to be set before the shuffle, which does nothing without it. For a
    // player who is not Japanese the first link therefore stays in use.
    DiamondShop::ResultSocialFlag = DiamondShop::ResultSocialRandomFlag = true;
    DiamondShop::ResultSocialLineFlagRnadomShuffle();
  }
  DiamondShop::ResultSocial1URL = row.descriptionJp;
  DiamondShop::ResultSocial2URL = row.description;
  if (row.productId.empty()) return;
  // The product id carries the two iOS links joined by an underscore, so a link cannot contain one
  // itself. With a single part the second stays empty.
  const auto links = engine::Split(row.productId, "_");
  DiamondShop::ResultSocial1URLiOS = links[0];
  if (links.size() > 1) DiamondShop::ResultSocial2URLiOS = links[1];
}

// One row holds a setting for each market: the volume for Japan, priceJp for Taiwan and the price
// text elsewhere. 0 shows the banner and another number hides it; text that is not a number leaves
// the stored setting alone.
void ApplyBanner(const Row& row) {
  const std::string country = LowerCaseCountry();
  const auto hidden = country == "jp" ? row.volume : country == "tw" ? row.priceJp : engine::ParseInt(row.price);
  if (hidden) DiamondShop::BannerDisp(*hidden == 0);
  if (const auto spare = engine::ParseInt(row.descriptionJp)) DiamondShop::BannerNoDispAdUser(*spare == 1);
}

// The rows that leave the banner alone.
bool KeepsBanner(Switch id) {
  // The range takes in every id from 107 to 118, so a switch added between them would leave the
  // banner alone too.
  return id == Switch::Reward || (id >= Switch::StarterPack && id <= Switch::RewardVideo) || id == Switch::Contact ||
         id == Switch::BattleEvent || id == Switch::Banner;
}

void Apply(const Row& row) {
  using S = DiamondShop;
  // An id without a case here has no effect, so the server can send rows that this table does not
  // know.
  switch (static_cast<Switch>(row.id)) {
    case Switch::Reward:
      // The mere presence of the row turns the reward on; its volume only decides the top flag.
      S::RewardDispFlag = true;
      S::RewardTopFlag = row.volume != 0;
      break;
    case Switch::StarterPack:
      S::ItemPackPriceJp = row.priceJp;
      S::ItemPackPriceEn = row.price;
      S::ItemPackDesJp = row.descriptionJp;
      S::ItemPackDesEn = row.description;
      S::ItemPackNum = row.volume;
      break;
    case Switch::AdStage:
      // This row speaks for ordinary players and the AdUser row for ad users, so each player takes
      // the stage from one of them.
      if (!S::AdUserCheck()) S::AdDispStage(row.volume);
      break;
    case Switch::Event: S::EventButtonActive = true; break;
    case Switch::WeeklyEvent: S::WeeklyEventButtonActive = true; break;
    case Switch::BattleEvent: S::BattleEventButtonActive = true; break;
    case Switch::Difficult:
      S::DifficultStageButtonActive = true;
      S::DifficultStageFree = row.volume != 0;
      break;
    // The volume is the lowest app version that gets the button. Results are joined, so with
    // several such rows one that matches is enough.
    case Switch::Visit: S::VisitButtonActive |= row.volume <= AppVersion; break;
    case Switch::AdUser:
      // The number must be stored first, because the check on the next line compares the player
      // with it.
      S::AdUserNo(row.priceJp);
      if (S::AdUserCheck()) S::AdDispStage(row.volume);
      break;
    case Switch::Footer:
      S::ResultFooterNormalPercentage = row.volume;
      S::ResultFooterNormalNum = row.priceJp;
      break;
    case Switch::AdUserFooter:
      S::ResultFooterAdPercentage = row.volume;
      S::ResultFooterAdNum = row.priceJp;
      break;
    case Switch::RouletteTweet: S::RouletteTwitterFlag = row.volume != 0; break;
    case Switch::Sharing: ApplySharing(row); break;
    case Switch::RewardVideo:
      // A type outside the known range is not cast; the type stays at the None that InitFlag set.
      if (row.volume >= 0 && row.volume < static_cast<int>(S::RewardVideoType::Max)) {
        S::rewardVideoType = static_cast<S::RewardVideoType>(row.volume);
      }
      // A daily limit below 1 is ignored, which keeps the limit of 1 from InitFlag.
      if (row.priceJp >= 1) S::RewardVideoDailyDispNum = row.priceJp;
      break;
    case Switch::Contact:
      ContactManager::ContactFlag = true;
      ContactManager::MAIL_ADRESS(row.descriptionJp);
      break;
    case Switch::Banner: ApplyBanner(row); break;
    // This and the settings of the rows below go to the preferences, which InitFlag does not
    // reset, so they hold until the server sends other values.
    case Switch::DressCapacity: StoredDressCapacityPrice.Set(row.volume); break;
    case Switch::FirstSale:
      StoredFirstSale.Set(row.volume == 1);
      StoredFirstSaleTimer.Set(row.priceJp);
      // A negative stage is stored as 0, and text that is not a number keeps the stage stored
      // before.
      if (const auto stage = engine::ParseInt(row.descriptionJp)) StoredFirstSaleStage.Set(std::max(*stage, 0));
      break;
    case Switch::VideoNetworks:
      StoredAdFurikun.Set(row.volume);
      StoredIronSouceVideo.Set(row.priceJp);
      break;
    case Switch::InterstitialNetwork: StoredIronSouceInterstitial.Set(row.priceJp); break;
  }
}

// Builds the resting state of the list: entry 0 gets place 0, entry 1 place 1 and so on, with the
// other fields at their defaults.
auto OfferWallsOff() {
  decltype(DiamondShop::TapjoyAndCARewardList) places{};
  for (int number = 0; auto& place : places) place.tapjoyPlace = static_cast<DiamondShop::TapjoyPlace>(number++);
  return places;
}

}  // namespace

std::array<DiamondShop::TapjoyAndCAReward, 6> DiamondShop::TapjoyAndCARewardList = OfferWallsOff();

void DiamondShop::LoadProductInfo() {
  static bool firstLoad = true;
  // On the first call of a run the flags get their resting values at once, without waiting for the
  // reply, and the start video becomes available again. Later calls keep the old flags until the
  // reply comes.
  if (std::exchange(firstLoad, false)) {
    InitFlag();
    RewardVideoStart(true);
  }
  JsonManager::Send(URL::LoadProductInfo, {"device_id", Global::deviceId}, [](JsonOperation& reply) {
    const auto info = reply.GetJson<ProductInfo>();
    // A reply that cannot be read counts as an empty table, so the flags go back to their resting
    // values instead of keeping those of an earlier load.
    ApplySwitches(info ? *info : ProductInfo());
  });
}

// The order of the rows matters: until the ad user's row has been read, nobody is one.
void DiamondShop::ApplySwitches(const ProductInfo& info) {
  // Flags are mostly turned on by a row being present, so they must be cleared first, or a switch
  // the server has dropped would stay on.
  InitFlag();
  for (const auto& row : info.othersList) {
    if (!row || row->volume < -LargestCount) continue;
    // The sparing of payers is read as it stands at this row, so a Banner row earlier in the list
    // already counts here.
    if (!KeepsBanner(static_cast<Switch>(row->id)) && BannerNoDispAdUser() && AdmobManager::Instance()) {
      AdmobManager::Instance()->CloseBanner();
    }
    Apply(*row);
  }
}

// Resets the values held in memory and, of the stored ones, the ad user's number. Banner, price
// and first sale settings keep what the last table gave them.
void DiamondShop::InitFlag() {
  RewardDispFlag = RewardTopFlag = ItemPackFlag = RouletteTwitterFlag = FacebookFlag = false;
  EventButtonActive = WeeklyEventButtonActive = BattleEventButtonActive = false;
  DifficultStageButtonActive = DifficultStageFree = VisitButtonActive = false;
  ResultFooterNormalPercentage = ResultFooterNormalNum = ResultFooterAdPercentage = ResultFooterAdNum = 0;
  ResultSocialFlag = ResultSocialLineFlag = ResultSocialRandomFlag = false;
  ResultSocial1URL = ResultSocial2URL = ResultSocial1URLiOS = ResultSocial2URLiOS = "";
  rewardVideoType = RewardVideoType::None;
  RewardVideoDailyDispNum = RewardVideoHeartMaxNum = 1;
  InitTapjoyAndCAReward();
  AdUserNo(StoredAdUserNo.fallback);
  ContactManager::ContactFlag = false;
}

void DiamondShop::InitTapjoyAndCAReward() { TapjoyAndCARewardList = OfferWallsOff(); }

int DiamondShop::AdDispStage() { return StoredAdDispStage.Get(); }
void DiamondShop::AdDispStage(int value) { StoredAdDispStage.Set(value); }
int DiamondShop::AdUserNo() { return StoredAdUserNo.Get(); }
void DiamondShop::AdUserNo(int value) { StoredAdUserNo.Set(value); }
bool DiamondShop::RewardVideoStart() { return StoredRewardVideoUsed.Get() == 0; }
// The value is turned round for storage: true writes 0, not yet used, and false writes 1.
void DiamondShop::RewardVideoStart(bool value) { StoredRewardVideoUsed.Set(!value); }
// The banner needs both a setting that shows it and a player who is not spared as a payer.
bool DiamondShop::BannerDisp() { return StoredBannerHidden.Get() == 0 && !BannerNoDispAdUser(); }
void DiamondShop::BannerDisp(bool value) { StoredBannerHidden.Set(!value); }
bool DiamondShop::BannerNoDispAdUser() {
  // Without a loaded save nobody counts as a payer, so the banner is not held back on that ground.
  return StoredSparePayers.Get() == 1 && SaveData::instance && Player().isPurchase != 0;
}
void DiamondShop::BannerNoDispAdUser(bool value) { StoredSparePayers.Set(value); }
int DiamondShop::DressCapacityPrice() { return StoredDressCapacityPrice.Get(); }
bool DiamondShop::FirstSaleFlag() { return StoredFirstSale.Get() == 1; }
int DiamondShop::FirstSaleTimer() { return StoredFirstSaleTimer.Get(); }
int DiamondShop::FirstSaleStage() { return StoredFirstSaleStage.Get(); }

bool DiamondShop::AdUserCheck() { return SaveData::instance && Player().adUser == AdUserNo(); }

bool DiamondShop::RewardVideoActive() {
  // A video is offered only while the player has fewer chance points than the maximum, and not
  // before a save is loaded.
  if (!SaveData::instance || Player().chancePoint >= SaveData::chanceMax) return false;
  switch (rewardVideoType) {
    case RewardVideoType::AnyTime: return true;
    // With a limit of 3, a player who has seen 2 today may watch another, and one who has seen 3
    // may not.
    case RewardVideoType::Daily: return Player().videoAdsDaily < RewardVideoDailyDispNum;
    case RewardVideoType::Start: return RewardVideoStart();
    default: return false;
  }
}

// Passing false uses up one viewing; passing true changes nothing. The start video is then gone
// until the first load of the next run, while the daily count goes up by one and is saved, without
// passing its limit.
void DiamondShop::RewardVideoActive(bool value) {
  if (value) return;
  if (rewardVideoType == RewardVideoType::Start) RewardVideoStart(false);
  if (rewardVideoType == RewardVideoType::Daily && Player().videoAdsDaily < RewardVideoDailyDispNum) {
    ++Player().videoAdsDaily;
    SaveData::Save();
  }
}

// The flag chosen by ApplySharing or by the shuffle picks the link here and in the iOS variant
// below, so both point to the same service.
const std::string& DiamondShop::ResultSocialURL() { return ResultSocialLineFlag ? ResultSocial2URL : ResultSocial1URL; }

const std::string& DiamondShop::ResultSocialURLiOS() {
  return ResultSocialLineFlag ? ResultSocial2URLiOS : ResultSocial1URLiOS;
}

void DiamondShop::ResultSocialLineFlagRnadomShuffle() {
  // Outside random sharing, or for a player who is not Japanese, the earlier choice stays, so a
  // call never overrides a fixed one.
  if (Utility::Japanese() && ResultSocialRandomFlag) ResultSocialLineFlag = engine::random::Range(0, 2) == 0;
}
