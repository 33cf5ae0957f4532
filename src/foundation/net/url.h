// Every endpoint of the game server. Each converts to its full URL wherever a text is wanted.
#pragma once

#include <string>
#include <string_view>

namespace URL {

// The scheme and the host, without a slash at the end.
std::string AWSMain();

// Holds only the path, so the constants below can be constexpr. The host is looked up at each
// conversion, which means that none of them depends on the settings being ready when the program
// starts.
struct Endpoint {
  // Implicit, so that an endpoint can be passed straight to JsonManager::Send. Each conversion
  // builds a new string: keep a copy if it is needed after the call, not a reference.
  operator std::string() const { return AWSMain().append(path); }

  // Begins with a slash, because AWSMain ends without one. It is a view, so it must point at text
  // that lasts, such as a literal.
  std::string_view path;
};

inline constexpr Endpoint UpdateUserStatus{"/user/updateUserStatus"};
inline constexpr Endpoint InsertUserLogin{"/history/insertUserLogin"};
inline constexpr Endpoint InsertUserAction{"/history/insertUserAction"};
inline constexpr Endpoint InsertUserAction2{"/history/insertUserAction2"};
inline constexpr Endpoint InsertUserAction2_2{"/history/insertUserAction2_2"};
inline constexpr Endpoint LoadAdStatus{"/user/loadAdStatus"};
inline constexpr Endpoint LoadAdStatusById{"/user/loadAdStatusById"};
inline constexpr Endpoint LoadIncentiveFlgResource{"/user/loadIncentiveFlgResource"};
// The constant and its path have different names here, so search for both when tracing a call.
inline constexpr Endpoint UtilFlags{"/user/checkUtil"};
inline constexpr Endpoint InsertUserItems{"/history/insertUserItems"};
inline constexpr Endpoint RequestPresentList{"/user/requestPresentList"};
inline constexpr Endpoint RequestPresentHistory{"/user/requestPresentHistory"};
inline constexpr Endpoint RequestPresentItem{"/user/requestPresentItem"};
// Capitals differ from path to path, as in LoadCurrentEvent here and insertEventUserScore below.
// Copy a path as it stands and do not even them out.
inline constexpr Endpoint LoadCurrentEvent{"/battle/LoadCurrentEvent"};
inline constexpr Endpoint LoadEventRewards{"/battle/LoadEventRewards"};
inline constexpr Endpoint LoadEventUserRank{"/battle/LoadEventUserRank"};
inline constexpr Endpoint InsertEventUserScore{"/battle/insertEventUserScore"};
inline constexpr Endpoint LoadUserStatusJoin{"/user/loadUserStatusJoin"};
inline constexpr Endpoint UpdateJoinStatus{"/user/updateJoinStatus"};
inline constexpr Endpoint DeviceLoadChangeCode{"/device/loadChangeCode"};
inline constexpr Endpoint DeviceExecuteDeviceChange{"/device/executeDeviceChange"};
inline constexpr Endpoint LoadProductInfo{"/user/loadProductInfo"};
// The four W paths end just like the four B paths further down and differ only in /battle_w
// against /battle_3. Mixing them up still compiles and posts to the other group.
inline constexpr Endpoint WLoadEventInfo{"/battle_w/loadEventInfo"};
inline constexpr Endpoint WLoadEventRewards{"/battle_w/loadEventRewards"};
inline constexpr Endpoint WLoadEventUserRank{"/battle_w/loadEventUserRank"};
inline constexpr Endpoint WInsertUserScore{"/battle_w/insertUserScore"};
inline constexpr Endpoint LoadBadgeRankingList{"/battle/loadBadgeRankingList"};
inline constexpr Endpoint UpdateUserScore2{"/battle/updateUserScore2"};
inline constexpr Endpoint LoadUserRank2{"/battle/loadUserRank2"};
inline constexpr Endpoint UpdateUserOuchiInfo{"/friend/updateUserOuchiInfo"};
inline constexpr Endpoint LoadUserOuchiInfo{"/friend/loadUserOuchiInfo"};
inline constexpr Endpoint LoadOuchiUserList{"/friend/loadOuchiUserList"};
inline constexpr Endpoint LoadNadeEsaRank{"/battle/loadNadeEsaRank"};
inline constexpr Endpoint LoadGaccaList{"/user/loadGaccaList"};
inline constexpr Endpoint BLoadEventInfo{"/battle_3/loadEventInfo"};
inline constexpr Endpoint BLoadEventRewards{"/battle_3/loadEventRewards"};
inline constexpr Endpoint BLoadEventUserRank{"/battle_3/loadEventUserRank"};
inline constexpr Endpoint BInsertUserScore{"/battle_3/insertUserScore"};
inline constexpr Endpoint RemoveAccount{"/user/RemoveAccount"};
inline constexpr Endpoint LoadAdTable{"/ad/loadAdTable"};
inline constexpr Endpoint Tweet{"/twitter/tweet"};
inline constexpr Endpoint SendMessage{"/line/sendMessage"};
// The path ends in 2 though the constant does not.
inline constexpr Endpoint LoadMstSale{"/user/loadMstSale2"};
inline constexpr Endpoint Referrer{"/InstallReferrer/Register"};

// A function because the last part is known only at the call. The slash before it is already
// there, so "abc" gives a path of /Purchase/abc, and the text is added without any escaping.
inline std::string Purchase(std::string_view add) { return AWSMain().append("/Purchase/").append(add); }

}  // namespace URL
