// Where each field of the record goes: in the database's two slot tables, and in the backup's text. A field's place in
// a table is its number in every save there is, so a new one goes at the end.
#include <variant>

#include "core/data/counts.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"

namespace {

using Data = SaveData::Data;

// A flag that is stored as 1 while it is false.
struct Inverted {
  // A pointer to a member, so one constant table serves whichever record is passed to ValueOf and
  // Set.
  bool Data::*flag;
};
// Written as 0 and never read.
struct Unused {};
// Seconds are stored whole.
using IntField = std::variant<Unused, int Data::*, bool Data::*, Inverted, double Data::*>;

// A text that is NULL until it has a value.
struct Nullable {
  std::string Data::*text;
};
// Written as the time of the save, whatever the field holds.
struct SaveTime {
  engine::Ticks Data::*ticks;
};
using TextField = std::variant<std::string Data::*, Nullable, double Data::*, SaveTime>;

// clang-format off
constexpr IntField IntSlots[] = {
    /*  0 */ &Data::user_id, &Data::loginTotal, &Data::chancePoint, &Data::continuePoint, &Data::endressScore,
             &Data::hammerPoint, &Data::rainbowPoint, &Data::continueLoginTotal, &Data::totalLoginDay,
             Inverted{&Data::muteFlag},
    /* 10 */ Inverted{&Data::notificationFlag}, &Data::addChance, &Data::diamondPoint, &Data::slowPoint,
             &Data::bombPoint, &Data::crossPoint, &Data::catCapacityCurrent, &Data::level, &Data::playLockStage,
             &Data::playLockTimer,
    /* 20 */ Unused{}, &Data::facebookFirstLogin, &Data::continueLoginTotalCat, &Data::totalLoginDayCat,
             &Data::strokeAchieveId, &Data::eatAchieveId, &Data::loginDayAchieveId, &Data::catNumAchieveId,
             &Data::stageNumAchieveId, &Data::stageClearAchieveId,
    /* 30 */ &Data::stageGameOverAchieveId, &Data::itemUseAchieveId, &Data::levelAchieveId, &Data::playTimeAchieveId,
             &Data::stageClearTotal, &Data::stageGameOverTotal, &Data::itemUseTotal, &Data::babyCatCapacityCurrent,
             &Data::tapJoyPoints, &Data::eventId,
    /* 40 */ &Data::itemPack, &Data::eventContinueTicket, &Data::eventScore, Inverted{&Data::muteSEFlag},
             &Data::weeklyEventScore, &Data::weeklyEventId, &Data::badgeNum, &Data::badgeAchieveId, &Data::newUser,
             &Data::loveAchieveId,
    /* 50 */ &Data::strokeNum, &Data::babyNotificationFlag, &Data::pushNotificationFlag, &Data::friendStrokeGetNum,
             &Data::adUser, &Data::videoAdsDaily, &Data::movePlus, &Data::facebookInviteNum, &Data::coinNum,
             &Data::shuffleNum,
    /* 60 */ &Data::exchangeNum, &Data::videoAdsHeartNum, &Data::battleEventScore, &Data::battleEventId,
             &Data::unlockStroke, &Data::catCapacityAchieveId, &Data::eventCoinNum, &Data::isPurchase,
             &Data::gachaFree, &Data::dressCapacity,
    /* 70 */ &Data::dressGachaTicket,
};

// The position is the row's Id in the text table. Doubles kept here are formatted as text, while
// one in IntSlots, such as playLockTimer, loses its fraction.
constexpr TextField TextSlots[] = {
    /*  0 */ Nullable{&Data::deviceId}, &Data::userName, &Data::playTime, &Data::addChanceTimer,
             SaveTime{&Data::logoutTime}, Nullable{&Data::resisteredId}, Nullable{&Data::headDress},
             Nullable{&Data::clothesDress}, Nullable{&Data::faceDress}, Nullable{&Data::tailDress},
    /* 10 */ &Data::StarterTimer, &Data::incentiveParam,
};

// The order of the backup's text, and the index that SetUserItems takes. It is separate from the
// database's numbering: hammerPoint is 1 here and 5 in IntSlots. Fields such as user_id,
// endressScore and playLockTimer are in IntSlots but have no place here.
constexpr IntField UserItemFields[] = {
    /*  0 */ &Data::continuePoint, &Data::hammerPoint, &Data::rainbowPoint, &Data::addChance, &Data::diamondPoint,
             &Data::slowPoint, &Data::bombPoint, &Data::crossPoint, &Data::playLockStage, &Data::catCapacityCurrent,
    /* 10 */ Unused{}, &Data::facebookFirstLogin, &Data::chancePoint, &Data::strokeAchieveId, &Data::eatAchieveId,
             &Data::playTime, &Data::totalLoginDay, &Data::continueLoginTotal, &Data::totalLoginDayCat,
             &Data::continueLoginTotalCat,
    /* 20 */ &Data::loginDayAchieveId, &Data::catNumAchieveId, &Data::stageNumAchieveId, &Data::stageClearAchieveId,
             &Data::stageGameOverAchieveId, &Data::itemUseAchieveId, &Data::levelAchieveId, &Data::playTimeAchieveId,
             &Data::stageClearTotal, &Data::stageGameOverTotal,
    /* 30 */ &Data::itemUseTotal, &Data::babyCatCapacityCurrent, &Data::tapJoyPoints, &Data::eventId, &Data::itemPack,
             &Data::eventContinueTicket, &Data::eventScore, &Data::weeklyEventScore, &Data::weeklyEventId,
             &Data::badgeAchieveId,
    /* 40 */ &Data::newUser, &Data::loveAchieveId, &Data::strokeNum, Inverted{&Data::muteFlag},
             Inverted{&Data::muteSEFlag}, Inverted{&Data::notificationFlag}, &Data::babyNotificationFlag,
             &Data::pushNotificationFlag, &Data::friendStrokeGetNum, &Data::adUser,
    /* 50 */ &Data::videoAdsDaily, &Data::movePlus, &Data::facebookInviteNum, &Data::coinNum, &Data::shuffleNum,
             &Data::exchangeNum, &Data::videoAdsHeartNum, &Data::battleEventScore, &Data::battleEventId,
             &Data::unlockStroke,
    /* 60 */ &Data::catCapacityAchieveId, &Data::eventCoinNum, &Data::isPurchase, &Data::gachaFree,
             &Data::dressCapacity, &Data::dressGachaTicket, &Data::StarterTimer,
};
// clang-format on

template <class... Cases>
struct Match : Cases... {
  using Cases::operator()...;
};

// The integer that a slot stores. A muteFlag of false gives 1 and true gives 0, a plain bool gives
// 1 for true, and a timer of 12.9 seconds gives 12.
int ValueOf(const Data& data, const IntField& field) {
  return std::visit(Match{[](Unused) { return 0; }, [&](Inverted inverted) { return data.*inverted.flag ? 0 : 1; },
                          [&](auto Data::*member) { return engine::Truncate(data.*member); }},
                    field);
}

// The whole numbers that are not counts.
constexpr int Data::*Codes[] = {&Data::user_id, &Data::itemPack,      &Data::adUser,
                                &Data::eventId, &Data::weeklyEventId, &Data::battleEventId};

// A count that cannot be one, from a damaged file or reply, is passed over.
void Set(Data& data, const IntField& field, int value) {
  // Only int members are checked. A double such as playLockTimer may therefore come back as -1,
  // its value in a new record. A refused value leaves the field as it was: the default during
  // ReadSlots, the present value during SetUserItems.
  const auto* whole = std::get_if<int Data::*>(&field);
  // An int field whose values IsCount turns down has to be listed in Codes, or it would be written
  // by a save and then ignored on loading. itemPack is there because -1 means something for it.
  if (whole && !IsCount(value) && std::ranges::count(Codes, *whole) == 0) return;
  // The reverse of ValueOf: for an Inverted slot 0 sets the flag and any other number clears it,
  // while for a plain bool any number but 0 is true.
  std::visit(Match{[](Unused) {}, [&](Inverted inverted) { data.*inverted.flag = value == 0; },
                   [&]<class T>(T Data::*member) { data.*member = static_cast<T>(value); }},
             field);
}

// No value stands for NULL, which only an empty Nullable gives; an empty userName is still written
// as a text. SaveTime takes the clock and leaves the record alone, so logoutTime in memory keeps
// what was loaded while the row gets the new time.
std::optional<std::string> ValueOf(const Data& data, const TextField& field) {
  using Text = std::optional<std::string>;
  return std::visit(Match{[&](std::string Data::*text) -> Text { return data.*text; },
                          [&](Nullable slot) { return (data.*slot.text).empty() ? Text() : data.*slot.text; },
                          [&](double Data::*number) -> Text { return engine::FormatNumber(data.*number); },
                          [](SaveTime) -> Text { return engine::FormatNumber(engine::clock::Now()); }},
                    field);
}

// A number that does not parse reads as 0.
void Set(Data& data, const TextField& field, const std::string& value) {
  // The time slot is read back as ticks, so after loading logoutTime holds the moment of the last
  // save. Text that is no whole number gives 0.
  std::visit(
      Match{[&](std::string Data::*text) { data.*text = value; }, [&](Nullable slot) { data.*slot.text = value; },
            [&](double Data::*number) { data.*number = engine::ParseDouble(value).value_or(0); },
            [&](SaveTime slot) { data.*slot.ticks = engine::ParseInt64(value).value_or(0); }},
      field);
}

// Serves both tables: the type of the slots picks the matching Set.
template <class Row, class Slots>
void ApplyRows(Data& data, const std::vector<Row>& rows, const Slots& slots) {
  for (const Row& row : rows) {
    // Rows with an Id outside the table are skipped; for IntSlots that is anything but 0 to 70. A
    // slot without a row keeps the value the record already had.
    if (row.Id >= 0 && row.Id < std::ssize(slots)) Set(data, slots[row.Id], row.Data);
  }
}

template <class Row>
bool HasRow(const std::vector<Row>& rowsById, int id) {
  // A binary search, so the rows must be in ascending order of Id. In another order it could miss
  // a row, and WriteSlots would insert an Id that is already there.
  return std::ranges::binary_search(rowsById, id, {}, &Row::Id);
}

std::string JoinStars(const std::vector<int>& stars) {
  std::string text;
  // There is no separator: 3, 0, 2 becomes "302". The text can be split again only while every
  // count is a single digit.
  for (const int count : stars) text += std::to_string(count);
  return text;
}

}  // namespace

// Starts from the defaults of a new record, which stand wherever a row is absent. Neither table
// has a slot for stageStars, so it is empty in the result.
SaveData::Data SaveData::ReadSlots() {
  Data record;
  ApplyRows(record, oRMAccess->GetDataInt(), IntSlots);
  ApplyRows(record, oRMAccess->GetDataStr(), TextSlots);
  return record;
}

void SaveData::WriteSlots() {
  // Runs before the slots are read, so whatever it changes in data still goes into the rows below.
  for (const DressType type : AllDressTypes) SaveDressList(type);

  // The rows are fetched once, before the loop. Inserting along the way does not make the list
  // stale, since each id is visited once.
  const auto intRows = oRMAccess->GetDataInt();
  for (int id = 0; id < std::ssize(IntSlots); ++id) {
    const int value = ValueOf(data, IntSlots[id]);
    // Every slot is written, changed or not: an id with a row is updated, one without is inserted.
    // This is how a slot added at the end of the table gets its row in an older save.
    HasRow(intRows, id) ? oRMAccess->UpdateDataInt2(id, value) : oRMAccess->InsertDataInt2(id, value);
  }
  const auto textRows = oRMAccess->GetDataStr();
  for (int id = 0; id < std::ssize(TextSlots); ++id) {
    const auto value = ValueOf(data, TextSlots[id]);
    HasRow(textRows, id) ? oRMAccess->UpdateDataStr2(id, value) : oRMAccess->InsertDataStr2(id, value);
  }
}

std::string SaveData::JoinNormalStageStars() const { return JoinStars(data.stageStars); }
// Event and difficult stars come from stageStarsData; only the normal stages are part of the
// record.
std::string SaveData::JoinEventStageStars() const { return JoinStars(stageStarsData.eventStage1); }
std::string SaveData::JoinDifficultStageStars() const { return JoinStars(stageStarsData.difficult); }

std::string SaveData::JoinUserItems() const {
  std::vector<std::string> fields;
  for (const IntField& field : UserItemFields) fields.push_back(std::to_string(ValueOf(data, field)));
  // The reward flags go in as text in place of that position's number, so leading zeros survive.
  // When the text is empty the number stays, which keeps the count of fields the same.
  if (!data.incentiveParam.empty()) fields[IncentivePosition] = data.incentiveParam;
  // Fields are told apart only by position: 2, 0 and 1 at the front give "2_0_1_". A minus sign,
  // as in an itemPack of -1, does not clash with the separator.
  return engine::Join(fields, "_");
}

// Takes one position of UserItemFields; an index outside it is ignored. The value passes through
// Set, so an impossible count changes nothing.
void SaveData::SetUserItems(int index, int itemNum) {
  if (index < 0 || index >= std::ssize(UserItemFields)) return;
  Set(data, UserItemFields[index], itemNum);

  // What has just been muted falls silent at once.
  const auto* inverted = std::get_if<Inverted>(&UserItemFields[index]);
  // For an Inverted slot 0 means muted. Any other number only changes the flag and starts no music
  // here, and without a main manager there is nothing to silence.
  if (!inverted || itemNum != 0 || !mainManager) return;
  if (inverted->flag == &Data::muteFlag && mainManager->bgm) mainManager->bgm->Stop();
  if (inverted->flag == &Data::muteSEFlag) mainManager->StopSoundAll();
}
