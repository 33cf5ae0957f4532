/*
 * Checks visits between devices: a list of houses yields a userId, and that id opens the room
 * behind it. The sample houses must agree with their rooms, and an uploaded room must reach other
 * devices but not its owner's own list.
 */
#include "server_test.h"

namespace server {
namespace {

using Friends = ServerTest;

TEST_F(Friends, EverySampleHouseCanBeVisited) {
  const auto houses = Post("/friend/loadOuchiUserList", {{"device_id", Register()}})["userList"];
  ASSERT_EQ(houses.size(), 12u);
  for (size_t i = 0; i < houses.size(); ++i) {
    const auto room =
        Post("/friend/loadUserOuchiInfo", {{"ouchi_user_id", std::to_string(houses[i]["userId"].As<int>())}});
    // The fallbacks -1 and -2 differ, so a cat missing from both replies fails.
    EXPECT_EQ(room["cats"][size_t{0}]["id"].As(-1), houses[i]["catId"].As(-2));
    EXPECT_EQ(room["house"]["id"].As(-1), houses[i]["bedId"].As(-2));
  }
  for (const char* nobody : {"77", "2000000000"}) {
    EXPECT_EQ(StatusOf("/friend/loadUserOuchiInfo", {{"ouchi_user_id", nobody}}), Status::NotFound);
  }
}

TEST_F(Friends, OthersSeeTheUploadedRoom) {
  const std::string host = Register({{"icon_id", "7"}, {"user_level", "3"}});
  // Cats come in pairs of id and s: 7 with 0, 7 with 60, and an empty place of -1 that the reply
  // leaves out. The floor gives no position and returns with -9999 for both.
  engine::HttpForm upload{{"device_id", host}, {"cats", "7_0_7_60_-1_-1"}, {"house", "3_-40_120"}, {"floor", "2"}};
  for (const char* kind : {"bowl", "dangle", "mat", "trimmer"}) upload.emplace_back(kind, "-1_-9999_-9999");
  for (const char* kind : {"curtain", "food", "toy", "wall", "window"}) upload.emplace_back(kind, "-1");
  Post("/friend/updateUserOuchiInfo", upload);
  Post("/user/updateUserStatus", StatusForm(host));  // names no cat and no bed

  EXPECT_EQ(Post("/friend/loadOuchiUserList", {{"device_id", host}})["userList"].size(), 12u);
  const auto house = Post("/friend/loadOuchiUserList", {{"device_id", Register()}})["userList"][size_t{0}];
  EXPECT_EQ(house["catId"].As<int>(), 7);
  EXPECT_EQ(house["bedId"].As<int>(), 3);
  EXPECT_EQ(
      PostForText("/friend/loadUserOuchiInfo", {{"ouchi_user_id", std::to_string(house["userId"].As<int>())}}),
      R"({"cats":[{"id":7,"s":0},{"id":7,"s":60}],"floor":{"id":2,"x":-9999,"y":-9999},"house":{"id":3,"x":-40,"y":120}})");
}

}  // namespace
}  // namespace server
