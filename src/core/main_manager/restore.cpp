// Merges the server's copy of the progress into the local one. A reply is checked whole before anything is touched and
// then merged in one transaction, so a bad one changes nothing and the restore stays pending.
#include "core/data/counts.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "core/main_manager/furniture_kinds.h"
#include "core/scene_manager2.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "foundation/net/service.h"
#include "progression/world_manager.h"

struct MainManager::UserStatusItems {
  struct CatState {
    std::string name;
    // st03 tells copies of the same cat apart and, with no, finds the local row. The others are
    // strokes, meals, scale and couple time.
    int st01 = 0, st02 = 0, st03 = 0, st04 = 0, st05 = 0, no = 0;
    ItemUseFlag useFlag{};
    RECORD_FIELDS(name, st01, st02, st03, st04, st05, no, useFlag)
  };
  struct Dress {
    std::string h, c, f, t;
    RECORD_FIELDS(h, c, f, t)
  };
  struct Furniture {
    std::vector<int> uses;  // by item number: -1 not owned, 0 owned, 1 in the room
    // One position and one placement for the whole kind, not for each item; f is read as a
    // State05Type.
    int x = 0, y = 0, f = 0;
  };

  // The names are the keys of the reply and must match it exactly. A furniture kind with
  // restoreKey "k" reads "kArray" and, if it can be placed, also "kx", "ky" and "kf".
  template <class Visitor>
  void VisitFields(Visitor&& visit) {
    visit("status", status);
    visit("eof", eof);
    visit("userAchieve", userAchieve);
    visit("userEvent", userEvent);
    visit("userDifficult", userDifficult);
    visit("userItems", userItems);
    visit("userCats", userCats);
    visit("dress", dress);
    visit("sale", sale);
    for (size_t i = 0; i < furniture.size(); ++i) {
      const std::string key = FurnitureKinds[i].restoreKey;
      visit(key + "Array", furniture[i].uses);
      if (!FurnitureKinds[i].placeable) continue;
      visit(key + "x", furniture[i].x);
      visit(key + "y", furniture[i].y);
      visit(key + "f", furniture[i].f);
    }
  }

  // Whether the server has a copy. Left out, it has none; written as anything but a bool, the reply cannot be read,
  // since taking it for "none" would let the empty device upload over the player's copy.
  engine::Strict<bool> status;
  // Stays false unless the reply sets it, and Merge refuses a copy without it.
  bool eof = false;
  std::string userAchieve, userEvent, userDifficult, userItems, sale;
  std::vector<CatState> userCats;
  // Left out, the local clothes stay as they are; given, all four lists are restored from it.
  std::optional<Dress> dress;
  // In the order of FurnitureKinds, since both are read with the same index.
  std::array<Furniture, std::size(FurnitureKinds)> furniture;
};

namespace {

using Copy = MainManager::UserStatusItems;
using Mode = WorldManager::Mode;
using engine::Split;

constexpr size_t SaleFields = 10;
// A stage holds three stars; a copy that says more of one still holds the player's best.
constexpr int MostStars = 3;

bool IsNumber(const std::string& text) { return engine::ParseInt(text).has_value(); }

// Only for text that IsReadable has passed; value() throws on anything that is not a number.
int Number(const std::string& text) { return engine::ParseInt(text).value(); }

// Empty text gives no fields, so an absent value passes the number check and merges nothing.
std::vector<std::string> FieldsOf(const std::string& text) {
  return text.empty() ? std::vector<std::string>() : Split(text, "_");
}

// A record with fewer than ten fields is skipped and a longer one is cut to ten. The check and the
// merge both read through here, so no field is used that was not checked.
std::vector<std::vector<std::string>> SaleRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& record : Split(text, "&")) {
    auto fields = FieldsOf(record);
    if (fields.size() < SaleFields) continue;
    fields.resize(SaleFields);
    records.push_back(std::move(fields));
  }
  return records;
}

// Everything that Number will later convert is tried here first. Star strings must be digits only
// and no longer than the number of stages.
bool IsReadable(const Copy& copy) {
  const auto numbers = [](const std::vector<std::string>& fields) { return std::ranges::all_of(fields, IsNumber); };
  for (const std::string& stars : {copy.userAchieve, copy.userEvent, copy.userDifficult}) {
    if (stars.find_first_not_of("0123456789") != std::string::npos || std::ssize(stars) > StageData::stageTotal())
      return false;
  }
  auto items = FieldsOf(copy.userItems);
  // The incentive field is free text, so it is taken out before the rest is tested as numbers.
  if (std::ssize(items) > SaveData::IncentivePosition) items.erase(items.begin() + SaveData::IncentivePosition);
  const Copy::Dress dress = copy.dress.value_or(Copy::Dress());
  return numbers(items) && std::ranges::all_of(SaleRecords(copy.sale), numbers) &&
         std::ranges::all_of(std::array{dress.h, dress.c, dress.f, dress.t}, numbers, FieldsOf);
}

// Clears the lists in memory along with the tables, as MergeStars would otherwise compare with the
// old stars and skip stages. Without room, the items and clothes are kept.
void Wipe(SaveData& save, bool room) {
  save.oRMAccess->DeleteStage();
  save.data.stageStars.clear();
  save.stageStarsData = {};
  if (!room) return;
  save.oRMAccess->DeleteUserItem();
  for (const DressType type : AllDressTypes) save.RestoreDressList(type, "");
}

// The better result wins, stage by stage.
void MergeStars(SaveData& save, Mode mode, const std::string& digits) {
  std::vector<int>& stars = *WorldManager::GetStageStars(mode);
  for (size_t i = 0; i < digits.size(); ++i) {
    const int count = std::min(digits[i] - '0', MostStars);
    // A new entry starts at -1, so that even 0 stars is better and gets stored. With 3 and 1 held
    // locally, "2305" gives 3, 3, 0, 3: stage 1 keeps its own result, and stages 2 to 4 are saved,
    // the 5 cut to 3.
    if (i == stars.size()) stars.push_back(-1);
    if (stars[i] >= count) continue;
    stars[i] = count;
    save.StageSave(static_cast<int>(mode), static_cast<int>(i) + 1, count);
  }
}

void MergeUserItems(SaveData& save, const std::string& text) {
  const auto fields = FieldsOf(text);
  for (int i = 0; i < std::ssize(fields); ++i) {
    if (i == SaveData::IncentivePosition) {
      // Unlike the other fields this one stays text, and a value with a minus sign is replaced by
      // "0".
      save.data.incentiveParam = fields[i].find('-') == std::string::npos ? fields[i] : "0";
    } else {
      save.SetUserItems(i, Number(fields[i]));
    }
  }
}

void LoadCatAsServer(ORMAccess& database, const Copy::CatState& cat) {
  using enum ORMAccess::StateType;
  constexpr auto Cat = ItemCategory::Cat;
  // A cat with an unusable number is left out, without failing the rest of the restore.
  if (cat.no < 1 || cat.no > SaveData::catKindMax || !IsCount(cat.st03)) return;
  if (const auto local = database.GetDataItemOne(Cat, cat.no, cat.st03)) {
    // Strokes and meals keep the larger count, so 40 here against 25 on the server stays 40. Scale
    // and couple time are taken from the server.
    database.UpdateDataState(Cat, cat.no, cat.st03, Stroke, std::max(local->state01, cat.st01));
    database.UpdateDataState(Cat, cat.no, cat.st03, Eat, std::max(local->state02, cat.st02));
    database.UpdateDataState(Cat, cat.no, cat.st03, Scale, cat.st04);
    database.UpdateDataState(Cat, cat.no, cat.st03, CoupleTime, cat.st05);
  } else if (cat.st01 >= 0) {
    database.InsertDataItem(Cat, cat.no, cat.st01, cat.st02, cat.st03, cat.st04, cat.st05, cat.useFlag);
  }
  // Comes after the insert so that a new cat gets its name too. An empty name leaves the local
  // one.
  if (!cat.name.empty()) database.UpdateName(Cat, cat.no, cat.st03, cat.name);
}

void LoadItemAsServer(ORMAccess& database, ItemCategory category, const Copy::Furniture& kind) {
  using enum ORMAccess::State05Type;
  // Items beyond the ones this program knows are ignored.
  const int count = std::min(static_cast<int>(kind.uses.size()), MainManager::ItemNumberLimit(category));
  for (int itemNo = 1; itemNo <= count; ++itemNo) {
    const int use = std::max(kind.uses[itemNo - 1], -1);
    const ORMAccess::State05Type placement{kind.f};
    // LastUse is noted on item 1 alone and Use on the item in the room; the other rows get NotUse.
    const bool applies = (placement == LastUse && itemNo == 1) || (placement == Use && use == 1);
    const int state05 = static_cast<int>(applies ? placement : NotUse);
    // The flag lies one below the server's number: in the room 1 becomes 0, owned 0 becomes -1,
    // not owned -1 becomes -2.
    const ItemUseFlag flag{use - 1};
    // A row that exists is updated even to not owned, but no row is created for an item the player
    // lacks.
    if (database.GetDataItemOne(category, itemNo, 0)) {
      database.UpdateDataItem(category, itemNo, 0, flag, kind.x, kind.y, state05);
    } else if (use >= 0) {
      database.InsertDataItem(category, itemNo, kind.x, kind.y, 0, 0, state05, flag);
    }
  }
}

void SplitItemAsServer(ORMAccess& database, const std::string& sales) {
  constexpr auto Sale = ItemCategory::Sale;
  for (const auto& fields : SaleRecords(sales)) {
    // The fields are id, cycle, purchases, time left and duration. Id and cycle together find the
    // row, and the purchase count is kept in the column of the use flag.
    const int id = Number(fields[0]), cycle = Number(fields[1]), left = Number(fields[3]), duration = Number(fields[4]);
    const ItemUseFlag purchases{Number(fields[2])};
    if (id <= 0) continue;
    if (database.GetDataItemOne(Sale, id, cycle)) {
      database.UpdateDataItem(Sale, id, cycle, purchases, left, duration, 0, 0, 0, 0, 0);
    } else {
      database.InsertDataItem(Sale, id, left, duration, cycle, 0, 0, purchases);
    }
  }
}

void MergeRoom(SaveData& save, const Copy& copy) {
  ORMAccess& database = *save.oRMAccess;
  for (const Copy::CatState& cat : copy.userCats) LoadCatAsServer(database, cat);
  // The cats were written straight to the database, so the lists in memory must be read again. The
  // sale times below need the same after their merge.
  save.LoadUserCat();
  save.LoadCouplingCat();
  for (size_t i = 0; i < copy.furniture.size(); ++i) {
    LoadItemAsServer(database, FurnitureKinds[i].category, copy.furniture[i]);
  }
  if (copy.dress) {
    save.RestoreDressList(DressType::head, copy.dress->h);
    save.RestoreDressList(DressType::clothes, copy.dress->c);
    save.RestoreDressList(DressType::face, copy.dress->f);
    save.RestoreDressList(DressType::tail, copy.dress->t);
  }
  SplitItemAsServer(database, copy.sale);
  save.LoadSaleRestTime();
}

bool Merge(SaveData& save, const Copy& copy, bool overwrite, bool room) {
  // All reasons to refuse are tested before the transaction opens, so false from here means that
  // not even the wipe has begun.
  if (!copy.eof || !save.oRMAccessMst || !save.oRMAccessMst->dbManager || !IsReadable(copy)) return false;
  return save.Transact([&] {
    // Wiping has to come before the merges, or it would erase what they bring.
    if (overwrite) Wipe(save, room);
    MergeStars(save, Mode::Normal, copy.userAchieve);
    MergeStars(save, Mode::Event1, copy.userEvent);
    MergeStars(save, Mode::Difficult, copy.userDifficult);
    MergeUserItems(save, copy.userItems);
    if (room) MergeRoom(save, copy);
    // The level follows from the stars, so it is worked out after all three modes are merged.
    save.SetLevelFromStar(true);
  });
}

}  // namespace

void MainManager::LoadUserStatus() {
  Service::LoadUserStatusTessikor(
      Handler(&MainManager::LoadUserStatusSuccess), [](JsonOperation&) { Debug::Log("ロード失敗"); }, {},
      Global::deviceId);
}

void MainManager::LoadDataForcing() {
  LoadUserStatusFirst(true);
  // Set before the request goes out, since the reply's handler reads it to decide whether to wipe.
  overwrite = true;
  LoadUserStatus();
  const std::string& scene = engine::world::ActiveSceneName();
  if (scene != "Title" && scene != "Start") SceneManager2::instance->Load("Title");
}

void MainManager::LoadUserStatusSuccess(JsonOperation& reply) {
  const auto copy = reply.GetJson<UserStatusItems>();
  if (!copy) return;
  if (copy->status.value) {
    // Returning here leaves overwrite set and skips InitData, so a later load still replaces the
    // local progress.
    if (!Merge(*SaveData::instance, *copy, overwrite, catFlag)) return;
    // The copy may lack the default furniture, or hold cats that still wait for their confirmation.
    if (overwrite) SaveData::instance->LoadCat();
    // The stored key stays meanwhile: it is the only way back to the account if the next request fails.
    registerAgain = registerAgain || overwrite;
  }

  // Also reached when the server has no copy. After a forced load InitData waits for the delete
  // flag request to succeed; otherwise it runs at once.
  if (std::exchange(overwrite, false)) {
    Service::UpdateUserStatusDeleteFlg([self = engine::Ref(this)](JsonOperation&) { self->InitData(); }, {}, {},
                                       Global::deviceId);
  } else {
    InitData();
  }
}
