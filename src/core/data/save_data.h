// The one save object. It owns the player's record and keeps it in the user database, holds what the game needs in
// memory of the cats, mixes, dress parts and sales stored there, and carries the rules that several screens share.
// The record is loaded once, and written at every save point and at every pause.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/orm_access.h"
#include "core/data/orm_access_mst.h"
#include "core/data/save_record.h"
#include "engine/core/clock.h"
#include "foundation/net/form_pair_list.h"
#include "shop/mst_sale.h"

class JsonOperation;
class MainManager;

class SaveData : public engine::Component {
 public:
  using Data = SaveRecord;
  using CategoryType = ORMAccess::CategoryType;

  // The stars of the other world modes; stage n is at n - 1.
  struct StageStarsData {
    std::vector<int> difficult, eventStage1, eventStage2, eventStage3, eventStage4, eventStage5;
    std::vector<int> saturday_sunday, monday, tuesday, wednesday, thursday, friday;
  };

  struct CouplingCat {
    int catNo = 0, identityNo = 0;
    double restTime = 0;
  };

  struct SaleRestTime {
    // Writes the timer into its row. Both tell whether it is over.
    bool SaveSaleRestTime(bool buy);
    bool CheckTime();

    int id = 0;
    int identityNo = 0;  // the cycle of an offer that repeats, else 0
    double restTime = 0;
  };

  struct CatGetData {
    int action_state01 = 0, action_state02 = 0, action_state03 = 0;
    int user_state01 = 0, user_state02 = 0, user_state03 = 0, user_state04 = 0, user_state05 = 0;
    RECORD_FIELDS(action_state01, action_state02, action_state03, user_state01, user_state02, user_state03,
                  user_state04, user_state05)
  };

  enum class UseFlag { Use = -1, None = 0, Have = 1 };
  enum class PlayUnlockType { Time = 1, Star, Ticket, Diamond, Facebook, Stroke };

  static constexpr int chanceMax = 5;
  static constexpr float addChanceTime = 1200;
  static constexpr int catCapacityMax = 12, babyCatCapacityMax = 30;
  static constexpr int catKindMax = 39;
  static constexpr int CouplingTime = 43200;
  static constexpr int playLockStageStart = 35, playLockStageSecond = 60, playLockStageSevere = 75;
  static constexpr int playLockStageSpan = 15;
  static constexpr float playLockStageUnlockStar = 2.7f, playLockStageUnlockStarSevere = 2.4f;
  static constexpr float playLockTime = 86400, playLockTimeSevere = 86400, InitLockTime = -1;
  static constexpr int PlayLockDiamondNum = 6;
  static constexpr int FriendStrokeGetNumMax = 3, FacebookInviteNumMax = 3, NoSumMax = 5;
  static constexpr char plesentIconActive_key[] = "plesentIconActive";
  static constexpr char dialogOkIdListKey[] = "dialog_ok_id_list_Key";
  static constexpr char dialogNoIdListKey[] = "dialog_no_id_list_Key";

  static inline engine::Ref<SaveData> instance;

  engine::Ref<MainManager> mainManager;
  engine::Ref<ORMAccess> oRMAccess;
  engine::Ref<ORMAccessMst> oRMAccessMst;

  Data data;
  StageStarsData stageStarsData;

  std::vector<Mst_Cat> mst_catList;
  std::vector<Tbl_User_Item> tbl_user_catList;
  std::vector<CouplingCat> couplingCatList;
  bool couplingFinish = false;
  int loginStrokeNum = 0, loginEatNum = 0;  // since the last login report

  // Part n is at n - 1: how many pieces are owned, negated while it is worn.
  std::vector<int> headDressList, clothesDressList, faceDressList, tailDressList;

  std::vector<SaleRestTime> saleRestTimeList;
  std::vector<Mst_Sale> mstSaleList;
  engine::Ticks userInsertTime = 0, serverNowTime = 0, diamondServerNowTime = 0;
  double minusTime = 0, diamondMinusTime = 0;  // seconds since the server told its time

  std::optional<Mst_Level> currentLevel, nextLevel;
  bool levelMax = false;
  bool playLockFlag = false, playUnlockFlag = false;

  // The record (save_data.cpp, save_slots.cpp).
  static void Save(bool commitFlag = false);
  void Load();
  void InitData() { Load(); }
  static void InitGlobal();
  // Forgets everything in memory and reads the database as the first start does.
  void StartAfresh();
  // Runs work that changes both the database and this object. When a statement fails, both stay as they were.
  bool Transact(const std::function<void()>& work);
  void StageSave(int gameMode, int stage, int stars);
  void ScoreSave(int score);
  std::vector<Tbl_Score> GetScore();
  static void AddChancePoint(int add);
  static void Commit();

  // Cats, mixes and acquisitions (save_cats.cpp).
  void LoadCat();
  void LoadUserCat();
  const Mst_Cat* SearchCat(int catNo) const;
  int GetBabyCatNum() const;
  void LoadCouplingCat();
  void InitCouplingCat(double seconds, bool zeroFlag);
  void UpdateCouplingCat();
  void SaveCouplingCat();
  float CalcCouplingRestTime() const;
  void GetDefaultItem(CategoryType categoryType);
  void UpdateItemUseFlag(CategoryType catgoryType, int catNo, int identityNo, ORMAccess::UseFlagType useFlagType,
                         ORMAccess::State05Type state05 = ORMAccess::State05Type::NotUse);
  // Reports a row that is Waiting; the server's reply makes it owned.
  void SendGetCatData(int catNo, int identityNo, int scale, CategoryType category);
  // The action hears the item number, or -1, if the room is still open. False, and nothing sent, while one is pending.
  bool SendGetCatData(int catNo, int identityNo, int scale, CategoryType category, std::function<void(int)> action);
  void CheckSendGetItemData(CategoryType categoryType);
  void CheckSendGetCatData();
  void FinallyCat(int catNo);

  // Dress parts, numbered from 1 (save_dress.cpp).
  const std::vector<int>& GetDressList(DressType type) const;
  void SetDressList(DressType type, std::vector<int> dressList);
  int GetDress(DressType type, int itemNo) const;
  int GetUseDress(DressType type) const;
  bool CheckDressUse(DressType type) const { return GetUseDress(type) > 0; }
  int GetDressUseNum() const;
  bool CheckDressHaveOnce(DressType type) const;
  void GetDressItem(DressType type, int itemNo);
  void SetDress(DressType type, int itemNo, UseFlag useFlag);
  void SaveDressDatabase(DressType type, int itemNo, int itemNum, UseFlag useFlag);
  void SaveDressList(DressType type);
  void LoadDressList(DressType type);
  void RestoreDressList(DressType type, const std::string& dressData);
  void SaveServerDressList(FormPairList& paramsRef) const;

  // Sale timers (save_sales.cpp).
  void LoadSaleRestTime();
  bool CheckAndAddSaleRestTime(int id, int identityNo, double restTime);
  // Null when there is none; good until the list next changes.
  SaleRestTime* GetSaleRestTime(int id);
  void RemoveSaleRestTime(int id, bool buy);
  void InitSaleRestTime(double seconds);
  void UpdateSaleRestTime();
  void SaveSaleRestTimeAll();

  // The gate, the level and the one-time flags (save_progress.cpp).
  int CheckPlayLockStageMinNum() const;  // the first stage that counts for the gate
  int CheckPlayLockStageMaxNum() const;  // how many count
  int CalcPlayLockStageStarNum() const;
  float GetPlayLockStageUnlockStar() const;
  int CalcNeedPlayLockStageStarNum() const;
  float GetPlayLockTime() const;
  void AddPlayLockStage(PlayUnlockType playUnlockType);
  void SetLevelFromStar(bool save);
  void LoadLevel();
  static bool IsIncentiveParam(int i);
  static void SetIncentiveParam(int i);
  static bool HasString(std::string_view s, int i);
  static void SaveDialogOkIdList(int index, bool flag);
  static bool GetDialogOkIdList(int index);
  static void SaveDialogNoIdList(int index);
  static int GetDialogNo(int index);
  static bool GetDialogNoIdList(int index);

  // The texts of the backup (save_slots.cpp).
  std::string JoinNormalStageStars() const;
  std::string JoinEventStageStars() const;
  std::string JoinDifficultStageStars() const;
  std::string JoinUserItems() const;
  void SetUserItems(int index, int itemNum);
  // The one place in JoinUserItems that holds text.
  static constexpr int IncentivePosition = 10;

  void OnCreate() override;
  void OnFrame() override;
  void OnPause() override;

 private:
  bool HasDatabase() const { return oRMAccess && oRMAccess->dbManager; }
  Data ReadSlots();
  void WriteSlots();
  void OnGetCatReply(JsonOperation& reply);
  void PartTwinCopies();
  void StoreDressEntry(DressType type, int itemNo);

  // Until the record has been read, a save would overwrite it with defaults.
  bool loaded = false;
  std::function<void(int)> successAction;
};
