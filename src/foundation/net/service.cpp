/*
 * Turns each account call into a form of names and values and hands it to JsonManager::Send, which
 * makes the request and starts it. Nothing is kept here between calls and no reply is read: it
 * goes to the caller's callbacks, and the operation, or null, is passed back as it came. Only the
 * status form varies in length, since it leaves out some values that are not set.
 */
#include "foundation/net/service.h"

#include "foundation/net/post.h"
#include "foundation/net/url.h"

namespace Service {

JsonManager::Operation UpdateUserStatus(Callback success, Callback failure, Callback finally,
                                        const UserStatusForm& status) {
  // Names and values alternate in the list, so a value left out here would shift the pairs after
  // it.
  FormPairList form{Post::AppVerStr, status.appVer, Post::DeviceID, status.deviceId, Post::CountryCode, status.country};
  if (!status.userName.empty()) AddPair(form, Post::UserName, status.userName);
  // The state numbers are names on the wire. This form has no 6 or 9, and the others must not be
  // moved up to close the gaps.
  AddPair(form, Post::UserState1, status.stage);
  AddPair(form, Post::UserState2, engine::Truncate<int64_t>(status.playTime));
  AddPair(form, Post::UserState3, status.eventStars);
  AddPair(form, Post::UserState4, status.star);
  AddPair(form, Post::UserState5, status.level);
  AddPair(form, Post::UserState7, status.tapPoints);
  // 0 is the default and means no event, so the field is left out instead of being sent as 0.
  if (status.eventId >= 1) AddPair(form, Post::UserState8, status.eventId);
  AddPair(form, Post::UserState10, status.diamondNum);
  // From here to the comment the fields are sent even when empty, unlike the user name.
  AddPair(form, Post::UserAchieve, status.userAchieve);
  AddPair(form, Post::UserEvent, status.userEvent);
  AddPair(form, Post::UserDifficult, status.userDifficult);
  AddPair(form, Post::UserItems, status.userItems);
  AddPair(form, Post::PushFlag, status.notificationFlag);
  AddPair(form, Post::Comment, status.comment);
  if (status.catId >= 1) AddPair(form, Post::IconId, status.catId);
  // The server does read the bed from "user_level".
  if (status.bedId >= 1) AddPair(form, Post::UserLevel, status.bedId);
  return JsonManager::Send(URL::UpdateUserStatus, form, success, failure, finally);
}

JsonManager::Operation UpdateUserStatusDeleteFlg(Callback success, Callback failure, Callback finally,
                                                 const std::string& deviceId) {
  // Goes to the same endpoint as the full status but posts just these two fields, and the flag is
  // a fixed 0.
  return JsonManager::Send(URL::UpdateUserStatus, {Post::DeviceID, deviceId, Post::DeleteFlg, 0}, success, failure,
                           finally);
}

JsonManager::Operation LoadUserStatusTessikor(Callback success, Callback failure, Callback finally,
                                              const std::string& deviceId) {
  return JsonManager::Send(URL::LoadUserStatusJoin, {Post::DeviceID, deviceId}, success, failure, finally);
}

JsonManager::Operation DeviceLoadChangeCode(Callback success, Callback failure, Callback finally,
                                            const std::string& deviceId) {
  return JsonManager::Send(URL::DeviceLoadChangeCode, {Post::DeviceID, deviceId}, success, failure, finally);
}

JsonManager::Operation DeviceExecuteDeviceChange(Callback success, Callback failure, Callback finally,
                                                 const std::string& deviceId, const std::string& invitationCode,
                                                 const std::string& changeCode) {
  return JsonManager::Send(
      URL::DeviceExecuteDeviceChange,
      {Post::DeviceID, deviceId, Post::InvitationCode, invitationCode, Post::ChangeCode, changeCode}, success, failure,
      finally);
}

}  // namespace Service
