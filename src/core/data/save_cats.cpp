// The owned cats, the running mixes, and the server's confirmation of whatever the player acquires.
#include "core/data/counts.h"
#include "core/data/database_manager.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "core/scene_names.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "room/cat_manager.h"

namespace {

using enum ORMAccess::CategoryType;
using enum ORMAccess::UseFlagType;

constexpr int AcquisitionAction = 6;

}  // namespace

void SaveData::LoadCat() {
  // With a main manager present, its catFlag must be on; without one, the load goes ahead. An
  // empty cat list also ends it here, before any row is changed.
  if ((mainManager && !mainManager->catFlag) || !HasDatabase() || !oRMAccessMst) return;
  mst_catList = oRMAccessMst->GetMstCatAll();
  if (mst_catList.empty()) return;

  // Together, so that a first start waits for the disk once and not seven times.
  oRMAccess->dbManager->Transact([this] {
    // Runs before LoadUserCat, so the list in memory is read with the identity numbers the copies
    // have after the split.
    PartTwinCopies();
    for (const CategoryType category : {Bed, Bowl, Floor, Curtain, Food, Wall, Window}) GetDefaultItem(category);
  });
  // LoadCouplingCat picks the mixes out of tbl_user_catList and reads no rows itself, so the list
  // has to be filled first.
  LoadUserCat();
  LoadCouplingCat();
  CheckSendGetCatData();
  loginStrokeNum = loginEatNum = 0;
}

// Rebuilds the list and the three totals from the rows, starting from zero, so it can be repeated
// after any change to a cat. A negative stroke or meal count adds nothing to the totals.
void SaveData::LoadUserCat() {
  tbl_user_catList = oRMAccess->GetDataItemList(Cat);
  CatManager::StrokeNum = CatManager::EatNum = CatManager::LoveMaxNum = 0;
  for (const Tbl_User_Item& cat : tbl_user_catList) {
    AddTo(CatManager::StrokeNum, std::max(cat.state01, 0));
    AddTo(CatManager::EatNum, std::max(cat.state02, 0));
    if (CatManager::CheckLoveMax(cat.state01, cat.state02)) ++CatManager::LoveMaxNum;
  }
}

// Matches image_id, not id. The pointer leads into mst_catList and is good only until LoadCat
// fills that list again; null means no such cat.
const Mst_Cat* SaveData::SearchCat(int catNo) const {
  const auto found = std::ranges::find(mst_catList, catNo, &Mst_Cat::image_id);
  return found == mst_catList.end() ? nullptr : &*found;
}

int SaveData::GetBabyCatNum() const {
  return static_cast<int>(std::ranges::count_if(tbl_user_catList, [](const Tbl_User_Item& cat) {
    // state04 is a size in percent, so 1 to 99 is a cat still growing, while 0 and 100 are not
    // counted. A cat given away does not count either.
    return cat.useFlag() != Sell && cat.state04 >= 1 && cat.state04 <= 99;
  }));
}

void SaveData::LoadCouplingCat() {
  couplingCatList.clear();
  couplingFinish = false;
  for (const Tbl_User_Item& cat : tbl_user_catList) {
    if (cat.useFlag() == Coupling) couplingCatList.push_back({cat.item_id, cat.state03, double(cat.state05)});
    if (cat.useFlag() == CouplingEnd) couplingFinish = true;
  }
}

// Takes the elapsed seconds off each mix, or ends them all at once when zeroFlag is set. The
// database is touched only when a mix ends: with 10 seconds left and 12 gone, the rest is -2, the
// row gets 0 and CouplingEnd, and the entry leaves the list. For the others, SaveCouplingCat has
// to store the time left.
void SaveData::InitCouplingCat(double seconds, bool zeroFlag) {
  for (CouplingCat& cat : couplingCatList) {
    cat.restTime = zeroFlag ? 0 : cat.restTime - seconds;
    if (cat.restTime <= 0) oRMAccess->UpdateRestTime(Cat, cat.catNo, cat.identityNo, 0, CouplingEnd);
  }
  const auto ended = std::erase_if(couplingCatList, [](const CouplingCat& cat) { return cat.restTime <= 0; });
  // Raised here only once the last mix is over: with 50 and 100 seconds left, the first ending
  // leaves the flag alone and the second sets it.
  if (ended > 0 && couplingCatList.empty()) couplingFinish = true;
}

void SaveData::UpdateCouplingCat() { InitCouplingCat(engine::clock::Delta(), false); }

void SaveData::SaveCouplingCat() {
  for (const CouplingCat& cat : couplingCatList) {
    // A rest below one second, say 0.6, truncates to 0 and is stored as CouplingEnd, so a row
    // written here as Coupling has at least one second left.
    const int seconds = std::max(engine::Truncate(cat.restTime), 0);
    oRMAccess->UpdateRestTime(Cat, cat.catNo, cat.identityNo, seconds, seconds > 0 ? Coupling : CouplingEnd);
  }
}

float SaveData::CalcCouplingRestTime() const {
  if (couplingCatList.empty()) return 0;
  // A lone entry is compared with itself. With two, the longer rest counts, since both have to be
  // over.
  const CouplingCat& partner = couplingCatList[couplingCatList.size() > 1 ? 1 : 0];
  return static_cast<float>(std::max(couplingCatList[0].restTime, partner.restTime));
}

// Gives the player item 1 of the category under identity number 0, unless that row exists, so
// repeated loads add it once. It goes into the room only when nothing else of its category is
// there; otherwise it is merely owned.
void SaveData::GetDefaultItem(CategoryType categoryType) {
  if (oRMAccess->GetDataItemOne(categoryType, 1, 0)) return;
  const bool anotherInUse = oRMAccess->GetDataItemOne(categoryType, Cage1).has_value();
  oRMAccess->InsertDataItem(categoryType, 1, 0, 0, 0, 0, 0, anotherInUse ? Get : Cage1);
}

void SaveData::UpdateItemUseFlag(CategoryType catgoryType, int catNo, int identityNo,
                                 ORMAccess::UseFlagType useFlagType, ORMAccess::State05Type state05) {
  if (catgoryType == Cat) {
    // state05 is not passed on for a cat, because that column holds the seconds left of its mix.
    // The reload keeps tbl_user_catList and the totals in step with the row.
    oRMAccess->UpdateDataItem(Cat, catNo, identityNo, useFlagType);
    LoadUserCat();
  } else {
    oRMAccess->UpdateDataItem(catgoryType, catNo, identityNo, useFlagType, state05);
  }
}

void SaveData::SendGetCatData(int catNo, int identityNo, int scale, CategoryType category) {
  const auto answered = [self = engine::Ref(this)](JsonOperation& reply) { self->OnGetCatReply(reply); };
  JsonManager::Send(
      URL::InsertUserAction2,
      {Post::DeviceID, Global::deviceId, Post::ActionState01, category, Post::ActionState02, catNo, Post::ActionState03,
       identityNo, Post::UserState1, scale, Post::ActionCategory, AcquisitionAction, Post::AppVerStr, Post::AppVer},
      answered, answered);
}

bool SaveData::SendGetCatData(int catNo, int identityNo, int scale, CategoryType category,
                              std::function<void(int)> action) {
  // A stored action is itself the mark of a pending request. It is set before sending, so that the
  // reply finds it.
  if (successAction) return false;
  successAction = std::move(action);
  SendGetCatData(catNo, identityNo, scale, category);
  return true;
}

void SaveData::OnGetCatReply(JsonOperation& reply) {
  const auto echo = reply.GetJson<CatGetData>();
  // Categories are numbered from 1, so 0 means that the reply named none.
  if (!echo || echo->action_state01 == 0) {
    FinallyCat(-1);
    return;
  }
  // By now the player may have placed it, mixed it or given it away.
  const auto category = static_cast<CategoryType>(echo->action_state01);
  // The row is read afresh, and only one still Waiting becomes Get. Without that check a late
  // reply would take a placed item out of the room or bring back one given away.
  const auto row = oRMAccess->GetDataItemOne(category, echo->action_state02, echo->action_state03);
  if (row && row->useFlag() == Waiting) UpdateItemUseFlag(category, row->item_id, row->state03, Get);
  FinallyCat(echo->action_state02);
}

void SaveData::FinallyCat(int catNo) {
  // Emptied before the call, so the action may itself start another request with an action. When
  // the room is closed the action is dropped, not kept for later.
  const auto action = std::exchange(successAction, nullptr);
  if (action && InRoom()) action(catNo);
}

void SaveData::CheckSendGetItemData(CategoryType categoryType) {
  for (const Tbl_User_Item& row : oRMAccess->GetDataItemList(categoryType, Waiting)) {
    SendGetCatData(row.item_id, row.state03, row.state04, categoryType);
  }
}

// An older version could sell a copy under the identity number of one already owned, and a tap then placed both: the
// server's answer found the owned row, so the copy was never confirmed and the two showed and moved as one. Each later
// copy takes a number of its own and is reported under it; one still waiting is, with the rest, by the start's check.
void SaveData::PartTwinCopies() {
  for (int category = static_cast<int>(Cat); category <= static_cast<int>(Slide); ++category) {
    for (const Tbl_User_Item& copy : oRMAccess->PartTwinRows(static_cast<CategoryType>(category))) {
      if (copy.useFlag() != Waiting)
        SendGetCatData(copy.item_id, copy.state03, copy.state04, static_cast<CategoryType>(category));
    }
  }
}

void SaveData::CheckSendGetCatData() {
  // The dress and sale categories are walked too, but their flags go no lower than -1, so none of
  // their rows matches Waiting, which is -2.
  for (int category = static_cast<int>(Cat); category < static_cast<int>(Max); ++category) {
    CheckSendGetItemData(static_cast<CategoryType>(category));
  }
}
