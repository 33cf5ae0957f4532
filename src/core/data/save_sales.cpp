// The countdowns of timed sales, which run here and are written back to their rows.
#include "core/data/save_data.h"

namespace {

// SaveSaleRestTime and LoadSaleRestTime use this category, so rows written by one are found by the
// other.
constexpr auto SaleCategory = ORMAccess::CategoryType::Sale;
constexpr auto SecondsLeft = ORMAccess::StateType::Stroke;  // state01
constexpr int Ended = -1;

// Unlike erase_if, this lets the step change the timer.
template <class Step>
void DropThoseOver(std::vector<SaveData::SaleRestTime>& timers, Step isOver) {
  // Walking from the back keeps the indexes still to visit valid after an erase. The signed size
  // lets an empty list start at -1 and end at once.
  for (auto i = std::ssize(timers) - 1; i >= 0; --i) {
    if (isOver(timers[i])) timers.erase(timers.begin() + i);
  }
}

}  // namespace

// Returns whether the timer is finished; taking it off the list is left to the caller. With
// identityNo 3 and 120.7 seconds left, a purchase stores identityNo 4 and Ended. With identityNo 0
// the same purchase stores 120, and LoadSaleRestTime then relies on use_flag to leave the row out.
bool SaveData::SaleRestTime::SaveSaleRestTime(bool buy) {
  const int seconds = engine::Truncate(restTime);
  const bool over = buy || seconds <= 0;
  const bool repeats = identityNo > 0;
  // Has to come before both updates, which are passed the new number.
  if (repeats && over) ++identityNo;

  ORMAccess& database = *instance->oRMAccess;
  database.UpdateIdentityNo(SaleCategory, id, identityNo);
  database.UpdateDataState(SaleCategory, id, identityNo, SecondsLeft,
                           seconds <= 0 || (buy && repeats) ? Ended : seconds);
  return over;
}

bool SaveData::SaleRestTime::CheckTime() {
  if (restTime > 0) return false;
  restTime = Ended;
  return SaveSaleRestTime(false);
}

void SaveData::LoadSaleRestTime() {
  saleRestTimeList.clear();
  for (const Tbl_User_Item& row : oRMAccess->GetDataItemList(SaleCategory)) {
    const bool boughtForGood = row.state03 == 0 && row.use_flag > 0;
    if (row.state01 >= 1 && !boughtForGood) saleRestTimeList.push_back({row.item_id, row.state03, double(row.state01)});
  }
}

// A timer already running for the id is left as it is. Nothing is written to the row here.
bool SaveData::CheckAndAddSaleRestTime(int id, int identityNo, double restTime) {
  if (GetSaleRestTime(id)) return false;
  saleRestTimeList.push_back({id, identityNo, restTime});
  return true;
}

// The pointer leads into the vector, so adding or dropping a timer can invalidate it.
SaveData::SaleRestTime* SaveData::GetSaleRestTime(int id) {
  const auto found = std::ranges::find(saleRestTimeList, id, &SaleRestTime::id);
  return found == saleRestTimeList.end() ? nullptr : &*found;
}

void SaveData::RemoveSaleRestTime(int id, bool buy) {
  const auto found = std::ranges::find(saleRestTimeList.rbegin(), saleRestTimeList.rend(), id, &SaleRestTime::id);
  if (found == saleRestTimeList.rend()) return;
  found->SaveSaleRestTime(buy);
  // A reverse iterator's base is one past its element, hence the step before base().
  saleRestTimeList.erase(std::next(found).base());
}

void SaveData::InitSaleRestTime(double seconds) {
  DropThoseOver(saleRestTimeList, [&](SaleRestTime& timer) {
    timer.restTime -= seconds;
    return timer.CheckTime();
  });
}

void SaveData::UpdateSaleRestTime() {
  DropThoseOver(saleRestTimeList, [](SaleRestTime& timer) {
    // CheckTime drops a timer as it reaches 0, so only one added with a negative time stops here.
    if (timer.restTime < 0) return false;
    timer.restTime -= engine::clock::Delta();
    return timer.CheckTime();
  });
}

void SaveData::SaveSaleRestTimeAll() {
  // Less than a second counts as over: 0.6 truncates to 0, so that timer is ended and dropped.
  DropThoseOver(saleRestTimeList, [](SaleRestTime& timer) { return timer.SaveSaleRestTime(false); });
}
