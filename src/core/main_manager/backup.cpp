// The three uploads of the player's progress. The reply to the first is also how a new device gets its account.
#include <fmt/format.h>

#include "core/data/counts.h"
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "core/main_manager/furniture_kinds.h"
#include "core/small_components.h"
#include "engine/io/preferences.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "foundation/net/service.h"
#include "foundation/net/url.h"
#include "online/event_ranking_manager.h"
#include "progression/world_manager.h"
#include "services/analytics/firebase_manager.h"
#include "services/install_referrer.h"

// The decoded reply to the first upload. user_name and resistered_id may be absent, and
// SaveUserData then keeps the values already saved.
struct MainManager::UserStatus {
  int user_id = 0;
  std::string deviceId;
  std::optional<std::string> user_name, resistered_id;
  std::optional<int> user_state09;  // badges
  int delete_flg = 0;               // 1: reload everything from the server
  int isFirst = 0;                  // 1: this upload made the account
  int isSpAd = 0;
  RECORD_FIELDS(user_id, deviceId, user_name, resistered_id, user_state09, delete_flg, isFirst, isSpAd)
};

namespace {

using Rows = std::vector<Tbl_User_Item>;

// Holds 0 while a restore is still pending and 1 once it is settled, so the number runs opposite
// to the bool that LoadUserStatusFirst takes and returns.
constexpr std::string_view RestoredKey = "LoadUserStatusTessikorKey";
// A second copy of the account key, kept in the preferences. SaveUserData writes it, and
// InitUserStatus falls back on it when the save holds no key.
constexpr std::string_view SpareAccountKey = "SpareAccountKey";
constexpr size_t ShowcaseCats = 15;
constexpr size_t LongestKey = 255;
// Sent for both coordinates when a placeable piece has no position of its own.
constexpr int NoPosition = -9999;

// The key goes into every later request, so one that a request could not carry whole is no key at all.
bool IsAccountKey(std::string_view key) {
  // The length is counted in bytes, and validity is settled before anything is decoded.
  if (key.empty() || key.size() > LongestKey || !engine::utf8::IsValid(key)) return false;
  // Refuses the control characters, 0x00 to 0x1f and 0x7f to 0x9f. An ordinary space, 0x20,
  // passes.
  return std::ranges::none_of(engine::utf8::Decode(key),
                              [](char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); });
}

// {3, -1, 0} becomes "3_-1_0".
std::string Fields(const std::vector<int>& values) { return fmt::format("{}", fmt::join(values, "_")); }

// One record per cat, the name first and seven numbers after it. The rows arrive as a copy, so
// nothing done to a name here reaches the caller's list.
std::string CatStateString(Rows cats) {
  std::vector<std::string> records;
  for (Tbl_User_Item& cat : cats) {
    records.push_back(
        InputCheckIllegal::CheckIllegalReflect(cat.name) + "_" +
        Fields({cat.state01, cat.state02, cat.state03, cat.state04, cat.state05, cat.item_id, cat.use_flag}));
  }
  return engine::Join(records, "&");
}

// The states do not go out in numeric order. The position in the record is all that tells them
// apart, so the order is part of the format.
std::string SaleStateString(const Rows& sales) {
  std::vector<std::string> records;
  for (const Tbl_User_Item& sale : sales) {
    records.push_back(Fields({sale.item_id, sale.state03, sale.use_flag, sale.state01, sale.state02, sale.state08,
                              sale.state06, sale.state07, sale.state09, sale.state10}));
  }
  return engine::Join(records, "&");
}

// Where the kind stands, if it can be placed, and then for each item number: -1 not owned, 0 owned, 1 in the room.
std::string FurnitureStateString(const FurnitureKind& kind, const Rows& rows) {
  std::vector<int> values;
  if (kind.placeable) {
    // The piece now in the room wins. Only when there is none does the row marked as last used
    // supply the position.
    auto placed = std::ranges::find(rows, ItemUseFlag::Cage1, &Tbl_User_Item::useFlag);
    if (placed == rows.end()) {
      placed = std::ranges::find(rows, static_cast<int>(ORMAccess::State05Type::LastUse), &Tbl_User_Item::state05);
    }
    // With neither row found, a default row fills the three numbers, so the item list still starts
    // at the same place.
    const Tbl_User_Item at = placed == rows.end() ? Tbl_User_Item() : *placed;
    values = {at.state01, at.state02, at.state05};
  }
  // Item numbers start at 1 and are not written out, so each needs an entry even when it is not
  // owned. With a limit of 3 and only item 2 owned, with use flag 0, this part reads "-1_1_-1".
  for (int itemNo = 1; itemNo <= MainManager::ItemNumberLimit(kind.category); ++itemNo) {
    // A row whose state03 is not 0 does not count as owned.
    const auto owned =
        std::ranges::find_if(rows, [&](const Tbl_User_Item& row) { return row.item_id == itemNo && row.state03 == 0; });
    values.push_back(owned == rows.end() ? -1 : owned->use_flag + 1);
  }
  return Fields(values);
}

std::string ShowcaseCatString(const Rows& placedCats) {
  std::vector<int> values;
  for (const Tbl_User_Item& cat : placedCats) values.insert(values.end(), {cat.item_id, cat.state04});
  // Pads to 30 numbers but never shortens: two cats give 4 numbers and 26 times -1, while 17 cats
  // give all 34.
  values.resize(std::max(values.size(), 2 * ShowcaseCats), -1);
  return Fields(values);
}

// One number for a kind that cannot be placed, otherwise three. Item 4 at 120, 35 gives
// "4_120_35", and an empty spot gives "-1_-9999_-9999".
std::string ShowcaseFurnitureString(const FurnitureKind& kind, const std::optional<Tbl_User_Item>& placed) {
  const int itemNo = placed ? placed->item_id : -1;
  if (!kind.placeable) return Fields({itemNo});
  const bool moved = placed && placed->state05 != static_cast<int>(ORMAccess::State05Type::NotUse);
  return moved ? Fields({itemNo, placed->state01, placed->state02}) : Fields({itemNo, NoPosition, NoPosition});
}

}  // namespace

bool MainManager::LoadUserStatusFirst() { return engine::Prefs().GetInt(RestoredKey) == 0; }

void MainManager::LoadUserStatusFirst(bool pending) {
  engine::Prefs().SetInt(RestoredKey, pending ? 0 : 1);
  // At once: after a crash, a restore that still looked pending would lay an old copy over newer progress.
  engine::Prefs().Save();
}

void MainManager::InitUserStatus() {
  // A damaged database has taken the account key with it. With the spare, the backup can still be restored.
  SaveData::Data& data = Player();
  if (data.deviceId.empty() && engine::Prefs().HasKey(SpareAccountKey)) {
    // Marks the restore as pending before the choice below is made, so that the choice falls on
    // loading.
    LoadUserStatusFirst(true);
    Global::deviceId = data.deviceId = engine::Prefs().GetString(SpareAccountKey);
  }
  LoadUserStatusFirst() ? LoadUserStatus() : SaveUserStatus();
}

// The mark has to be cleared first, because SaveUserStatus does nothing while a restore is
// pending.
void MainManager::InitData() {
  LoadUserStatusFirst(false);
  SaveUserStatus();
}

void MainManager::SaveUserStatus() {
  SaveUserStatus(Handler(&MainManager::SaveUserStatusFinish), Handler(&MainManager::SaveUserStatusFailure));
}

void MainManager::SaveUserStatus(ReplyHandler success, ReplyHandler failure) {
  // Until the restore is settled nothing is uploaded, and neither handler is called.
  if (LoadUserStatusFirst()) return;
  SaveData& save = *SaveData::instance;
  Service::UserStatusForm form{
      .appVer = Post::AppVer,
      .deviceId = Global::deviceId,
      .country = Global::country,
      .userName = save.data.userName,
      .stage = static_cast<int>(save.data.stageStars.size()),
      .playTime = save.data.playTime,
      .eventStars = WorldManager::getStageStarsNum(WorldManager::Mode::Event1),
      .star = WorldManager::DebugUser ? 0 : WorldManager::getStageStarsNumAll(),
      .level = save.data.level,
      .tapPoints = save.data.tapJoyPoints,
      .eventId = EventRankingManager::EventId,
      .diamondNum = save.data.diamondPoint,
      .userAchieve = save.JoinNormalStageStars(),
      .userEvent = save.JoinEventStageStars(),
      .userDifficult = save.JoinDifficultStageStars(),
      .userItems = save.JoinUserItems(),
      .notificationFlag = save.data.pushNotificationFlag,
      .comment = Utility::CountryCodeSim(),
  };
  // The cat and bed shown in the room are looked up only after the room has changed.
  if (updateUserOuchiInfo) {
    form.catId = save.oRMAccess->GetDataItemRandomOneId(ItemCategory::Cat, ItemUseFlag::Cage1);
    form.bedId = save.oRMAccess->GetDataItemOneId(ItemCategory::Bed, ItemUseFlag::Cage1);
  }
  Service::UpdateUserStatus(std::move(success), std::move(failure), {}, form);

  // Leaving here keeps updateUserOuchiInfo set, so a changed room still goes up with a later call,
  // once catFlag is on.
  if (!catFlag) return;
  UploadBelongings();
  if (std::exchange(updateUserOuchiInfo, false)) UploadRoom();
}

// Sends the cats, furniture, sales and dresses in one form, leaving out whatever has no rows.
void MainManager::UploadBelongings() {
  SaveData& save = *SaveData::instance;
  FormPairList form{Post::DeviceID, Global::deviceId};
  // The size with nothing but the device in it, compared later to see whether anything was added.
  const size_t bare = form.size();
  const auto add = [&](const char* key, ItemCategory category, const auto& encode) {
    const Rows rows = save.oRMAccess->GetDataItemList(category);
    // An encoder never sees an empty list. FurnitureStateString would otherwise turn one into a
    // full row of -1.
    const std::string text = rows.empty() ? "" : encode(rows);
    if (!text.empty()) AddPair(form, key, text);
  };

  add(Post::CatState, ItemCategory::Cat, CatStateString);
  for (const FurnitureKind& kind : FurnitureKinds) {
    add(kind.uploadKey, kind.category, [&](const Rows& rows) { return FurnitureStateString(kind, rows); });
  }
  add(Post::Sale, ItemCategory::Sale, SaleStateString);
  save.SaveServerDressList(form);
  if (form.size() == bare) return;

  // Added after the size check, since the stars alone would make the form look filled.
  AddPair(form, Post::UserAchieve, save.JoinNormalStageStars());
  JsonManager::Send(URL::UpdateJoinStatus, form);
}

// The room as visitors see it.
void MainManager::UploadRoom() {
  SaveData::instance->LoadUserCat();
  ORMAccess& database = UserItems();
  FormPairList form{Post::DeviceID, Global::deviceId, Post::Cats,
                    ShowcaseCatString(database.GetDataItemList(ItemCategory::Cat, ItemUseFlag::Cage1))};

  // A copy, because the shared table is constant and its own order serves UploadBelongings.
  std::vector kinds(std::begin(FurnitureKinds), std::end(FurnitureKinds));
  // Compared as text. The bare pointers would be ordered by address.
  std::ranges::sort(kinds, {}, [](const FurnitureKind& kind) { return std::string_view(kind.uploadKey); });
  for (const FurnitureKind& kind : kinds) {
    if (!kind.shownToVisitors) continue;
    // Unlike in UploadBelongings, a kind with nothing in the room is still sent, with -1 as its
    // item.
    AddPair(form, kind.uploadKey,
            ShowcaseFurnitureString(kind, database.GetDataItemOne(kind.category, ItemUseFlag::Cage1)));
  }
  JsonManager::Send(URL::UpdateUserOuchiInfo, form);
}

void MainManager::SaveUserStatusFinish(JsonOperation& reply) {
  // A reply that was on its way while the account was removed must not bring it back.
  const bool wiped = LoadUserStatusFirst() && !overwrite;
  const auto status = appEnd || wiped ? nullptr : reply.GetJson<UserStatus>();
  if (!status) return;

  SaveData::Data& data = Player();
  const bool reload = status->delete_flg == 1;
  // As when the game was closed between a transfer and this reply.
  const bool moved = status->deviceId == data.deviceId && status->user_id != 0 && status->user_id != data.user_id;
  // Four cases adopt the account in the reply: no key yet, a requested new registration, a changed
  // user id under the same key, and a reload. With id 12 saved, a reply of 57 counts as moved, but
  // 0 does not.
  const bool registering = data.deviceId.empty() || registerAgain || moved || reload;
  const bool sound = IsAccountKey(status->deviceId);
  // Without a key the registration failed, as if no reply had come: the next upload asks again.
  if (registering && !sound) return;

  // An absent count becomes -1, which IsCount has to refuse, because the optional is dereferenced
  // right after.
  if (IsCount(status->user_state09.value_or(-1))) data.badgeNum = *status->user_state09;
  if (status->isFirst == 1) {
    data.newUser = 1;
    if (status->isSpAd > 0) data.adUser = status->isSpAd;
    if (sound) HV::InstallReferrer::Initialize(status->deviceId);
  }
  // Comes after the fields above are set, so the save it makes includes them.
  if (registering) SaveUserData(*status);
  // A reload also counts as registering, so by now the key has been checked and stored.
  if (reload) LoadDataForcing();
  if (sound) FirebaseManager::Initialize(status->deviceId);
}

// Takes over the account from a reply. An unusable key leaves everything as it was, registerAgain
// included, so the next reply can still register.
void MainManager::SaveUserData(const UserStatus& status) {
  if (!IsAccountKey(status.deviceId)) return;
  SaveData::Data& data = Player();
  data.user_id = status.user_id;
  data.resisteredId = status.resistered_id.value_or(data.resisteredId);
  data.userName = status.user_name.value_or(data.userName);
  // The key lives in three places, the running game, the save and the preferences, and they have
  // to change together.
  Global::deviceId = data.deviceId = status.deviceId;
  engine::Prefs().SetString(SpareAccountKey, status.deviceId);
  registerAgain = false;
  SaveData::Save();
}
