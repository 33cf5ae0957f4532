// The calls about the account as a whole. Each starts its request at once and gives it, or null when none was made.
#pragma once

#include <string>

#include "foundation/net/json_manager.h"

namespace Service {

using Callback = JsonOperation::Callback;

// What UpdateUserStatus posts. With the defaults, userName, eventId, catId and bedId are left out
// of the form, but the other fields are sent as they stand: a caller that fills in only stage also
// posts 0 for star, level and diamondNum. Fill in the whole record before sending.
struct UserStatusForm {
  std::string appVer, deviceId, country, userName;
  int stage = 0;
  // Loses its fraction when it is posted.
  double playTime = 0;
  int eventStars = 0, star = 0, level = 0, tapPoints = 0, eventId = 0, diamondNum = 0;
  std::string userAchieve, userEvent, userDifficult, userItems;
  bool notificationFlag = false;
  std::string comment;
  // Ids count from 1: both -1 and 0 keep the field out of the form.
  int catId = -1, bedId = -1;
};

JsonManager::Operation UpdateUserStatus(Callback success, Callback failure, Callback finally,
                                        const UserStatusForm& status);
// Takes no flag, because the value it posts is fixed.
JsonManager::Operation UpdateUserStatusDeleteFlg(Callback success, Callback failure, Callback finally,
                                                 const std::string& deviceId);
JsonManager::Operation LoadUserStatusTessikor(Callback success, Callback failure, Callback finally,
                                              const std::string& deviceId);
JsonManager::Operation DeviceLoadChangeCode(Callback success, Callback failure, Callback finally,
                                            const std::string& deviceId);
JsonManager::Operation DeviceExecuteDeviceChange(Callback success, Callback failure, Callback finally,
                                                 const std::string& deviceId, const std::string& invitationCode,
                                                 const std::string& changeCode);

}  // namespace Service
