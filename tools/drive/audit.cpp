/*
 * Checks the player's saved game for states that should not occur and throws a Failure at the
 * first one. The caller keeps a Holdings between calls; Audit compares the present state with it
 * and then replaces it, so each call checks the changes since the one before.
 */
#include "drive/audit.h"

#include <numeric>

#include "core/data/save_data.h"
#include "drive/driver.h"
#include "online/account_removal_controller.h"

namespace drive {
namespace {

// These are only tested for falling below zero; unlike the counts in Holdings, they may go down
// between audits.
constexpr std::pair<std::string_view, int SaveRecord::*> Currencies[] = {
    {"hearts", &SaveRecord::chancePoint},
    {"cat food", &SaveRecord::diamondPoint},
    {"coins", &SaveRecord::coinNum},
    {"event coins", &SaveRecord::eventCoinNum},
    {"continue tickets", &SaveRecord::continuePoint},
    {"event tickets", &SaveRecord::eventContinueTicket},
    {"gacha tickets", &SaveRecord::dressGachaTicket},
    {"hammers", &SaveRecord::hammerPoint},
    {"rainbows", &SaveRecord::rainbowPoint},
    {"slow items", &SaveRecord::slowPoint},
    {"bombs", &SaveRecord::bombPoint},
    {"crosses", &SaveRecord::crossPoint},
    {"extra moves", &SaveRecord::movePlus},
    {"shuffles", &SaveRecord::shuffleNum},
    {"exchanges", &SaveRecord::exchangeNum},
    {"badges", &SaveRecord::badgeNum},
};

void RequireNoLoss(std::string_view what, int before, int now) {
  if (now < before) throw Failure(fmt::format("the {} fell from {} to {}", what, before, now));
}

}  // namespace

// Needs an existing SaveData, which Audit makes sure of first.
Holdings CurrentHoldings() {
  const SaveData& save = *SaveData::instance;
  const std::vector<int>& stars = save.data.stageStars;
  return {.stages = static_cast<int>(stars.size()),
          .stars = std::accumulate(stars.begin(), stars.end(), 0),
          .cats = static_cast<int>(save.tbl_user_catList.size()),
          .accountKey = save.data.deviceId};
}

void Audit(Holdings& known) {
  if (!SaveData::instance) return;
  for (const auto& [name, field] : Currencies) {
    const int amount = SaveData::instance->data.*field;
    if (amount < 0) throw Failure(fmt::format("the player has {} {}", amount, name));
  }
  // A removal that has been asked for is carried out at the next start, if not before.
  if (AccountRemovalController::Removed || AccountRemovalController::ApplyFlag()) {
    // Forgets the earlier holdings, so that they are not held against what follows a removal.
    known = {};
    return;
  }
  const Holdings now = CurrentHoldings();
  RequireNoLoss("cleared stages", known.stages, now.stages);
  RequireNoLoss("stars", known.stars, now.stars);
  RequireNoLoss("cats", known.cats, now.cats);
  // An empty known key accepts any key; after that, even a change back to empty throws.
  if (!known.accountKey.empty() && now.accountKey != known.accountKey) throw Failure("the account key has changed");
  // Gains raise the floor: after 10 and then 12 cats, 11 throws.
  known = now;
}

}  // namespace drive
