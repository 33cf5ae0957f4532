// Tells the server's history of something done in the room, and waits for no answer.
#pragma once

#include <initializer_list>

#include "core/global.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"

enum class RoomAction { Mix = 100, Farewell = 102, Visit = 103, FriendHeart = 104 };

// Takes up to three states.
inline void ReportRoomAction(RoomAction category, std::initializer_list<int> states) {
  constexpr const char* StateNames[] = {Post::ActionState01, Post::ActionState02, Post::ActionState03};
  FormPairList form{Post::DeviceID, Global::deviceId};
  for (size_t i = 0; i < states.size(); ++i) AddPair(form, StateNames[i], states.begin()[i]);
  AddPair(form, Post::ActionCategory, category);
  AddPair(form, Post::AppVerStr, Post::AppVer);
  JsonManager::Send(URL::InsertUserAction, form);
}
