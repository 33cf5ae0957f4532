// The player's record, SaveData::Data. Any code changes it in place and calls SaveData::Save to make that last; a new
// field needs a slot in save_slots.cpp. Countdowns are doubles: a float stops moving by a frame's time after a few
// days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SaveRecord {
  // The account.
  int user_id = 0;
  std::string deviceId;      // the account key
  std::string resisteredId;  // shown as the contact id
  std::string userName;
  int newUser = 0;  // 1: features open by level
  int adUser = 0;
  int isPurchase = 0;  // diamond packs bought

  // Progress.
  std::vector<int> stageStars;  // of the normal stages; stored by StageSave, not by Save
  int level = 1;
  int playLockStage = 35;
  double playLockTimer = -1;
  int unlockStroke = 0;
  int endressScore = 0;
  int stageClearTotal = 0, stageGameOverTotal = 0, itemUseTotal = 0;
  double playTime = 0;

  // Hearts.
  int chancePoint = 5;
  int addChance = 0;  // bought extra capacity
  double addChanceTimer = 0;

  // Currencies, tickets and items.
  int diamondPoint = 0, coinNum = 0, eventCoinNum = 0, tapJoyPoints = 0;
  int continuePoint = 0, eventContinueTicket = 0, dressGachaTicket = 0;
  int hammerPoint = 0, rainbowPoint = 0, slowPoint = 0, bombPoint = 0, crossPoint = 0;
  int movePlus = 0, shuffleNum = 0, exchangeNum = 0;

  // Offers and rewards.
  int itemPack = -1;  // the starter pack: -1 not yet offered, 1 offered, 2 bought, 3 expired
  double StarterTimer = 0;
  int gachaFree = 0;                 // 0 while the free draw is still there
  std::string incentiveParam = "0";  // one-time rewards; flag 0 is the last character
  int videoAdsDaily = 0, videoAdsHeartNum = 0;
  int facebookFirstLogin = 0, facebookInviteNum = 0;

  // Logins.
  int loginTotal = 0;
  int totalLoginDay = 0, continueLoginTotal = 0, totalLoginDayCat = 0, continueLoginTotalCat = 0;
  std::int64_t logoutTime = 0;  // engine::Ticks

  // The room.
  int catCapacityCurrent = 1, babyCatCapacityCurrent = 5, dressCapacity = 1;
  int strokeNum = 0, friendStrokeGetNum = 0;
  std::string headDress, clothesDress, faceDress, tailDress;

  // Events.
  int eventId = 0, eventScore = 0;
  int weeklyEventId = 0, weeklyEventScore = 0;
  int battleEventId = 0, battleEventScore = 0;
  int badgeNum = 0;

  // How far each kind of achievement has been claimed.
  int strokeAchieveId = 0, eatAchieveId = 0, loveAchieveId = 0, loginDayAchieveId = 0, catNumAchieveId = 0;
  int stageNumAchieveId = 0, stageClearAchieveId = 0, stageGameOverAchieveId = 0, itemUseAchieveId = 0;
  int levelAchieveId = 0, playTimeAchieveId = 0, badgeAchieveId = 0, catCapacityAchieveId = 0;

  // Settings.
  bool muteFlag = false, muteSEFlag = false;
  bool notificationFlag = false;  // true turns the heart notification off
  bool babyNotificationFlag = true, pushNotificationFlag = true;

  bool operator==(const SaveRecord&) const = default;
};
