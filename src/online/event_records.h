// What the server says about an event. The three kinds of event share these rows, though not the keys around them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/record.h"
#include "shop/item_types.h"

namespace online {

struct EventInfoDto {
  int eventId = 0;
  std::string eventName, eventNameEn;
  int rankingType02 = 0;  // how it is scored; in a battle, the base score of a made-up rival
  int rankingType03 = 0;  // the version of an old map; in a battle, the spread of that score
  int eventState01 = 9;   // the board's height, or the old map's stage table
  int eventState02 = 9;   // width
  int eventState03 = 60;  // seconds
  int eventState04 = 5;   // colours
  std::string ttlStartDatetime, ttlEndDatetime, ttlStartDatetimeEn, ttlEndDatetimeEn;
  // Information, rule and notes. An empty text keeps its heading; an absent one does not.
  std::optional<std::string> description01, description02, description03;
  std::optional<std::string> description01En, description02En, description03En;
  int activeFlag = 0;

  RECORD_FIELDS(eventId, eventName, eventNameEn, rankingType02, rankingType03, eventState01, eventState02, eventState03,
                eventState04, ttlStartDatetime, ttlEndDatetime, ttlStartDatetimeEn, ttlEndDatetimeEn, description01,
                description02, description03, description01En, description02En, description03En, activeFlag)
};

struct EventInformation {
  std::optional<EventInfoDto> EventInfoBean, EventInfoBean2, eventInfoBean, eventInfoBean2;
  int eventUserValue01 = 0, maxScore = 0, maxScore2 = 0;  // the player's score: normal, weekly, battle
  int isTtlStart = 0;                                     // 0 until play has begun
  int isSunday = 0;                                       // 1 on the last day
  std::string marketURL;
  int rivalId = 0, rivalScore = 0, rivalCatId = 0, rivalBedId = 0;
  std::string rivalName;

  RECORD_FIELDS(EventInfoBean, EventInfoBean2, eventInfoBean, eventInfoBean2, eventUserValue01, maxScore, maxScore2,
                isTtlStart, isSunday, marketURL, rivalId, rivalScore, rivalCatId, rivalBedId, rivalName)
};

struct EventReward {
  struct EventRewardDto {
    int id = 0;
    int rankingStatus01 = 0;  // -1: shown as a silhouette
    int ptNeededStart = 0;    // the first rank that earns it
    int ptNeededEnd = 0;      // the last rank, or the stage of an old map
    shop::Category presentCatId{};
    int presentId = 0, presentVolume = 0;
    std::string description, descriptionEn;

    RECORD_FIELDS(id, rankingStatus01, ptNeededStart, ptNeededEnd, presentCatId, presentId, presentVolume, description,
                  descriptionEn)
  };

  std::vector<EventRewardDto> EventRewardBeanList;
};

struct RankListEvent {
  struct EventUserRankList {
    int userRank = 0;
    std::string userName, countryCode, updateDatetime;
    int userValue = 0;   // a score, wins or stars
    int userValue2 = 0;  // stages of an old map

    RECORD_FIELDS(userRank, userName, countryCode, updateDatetime, userValue, userValue2)
  };
  using SelfRank = EventUserRankList;

  std::optional<SelfRank> SelfUserRankDto;
  std::vector<EventUserRankList> EventUserRankDtoList;

  RECORD_FIELDS(SelfUserRankDto, EventUserRankDtoList)
};

// The board of an endless event, brought within what can be played.
struct EventStageSettings {
  static EventStageSettings From(const EventInfoDto& event);
  bool operator==(const EventStageSettings&) const = default;

  int eventStageHeight = 9, eventStageWidth = 9, eventStageTime = 60, eventBlockColorTotal = 5;
};

}  // namespace online
