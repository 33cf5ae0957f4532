/*
 * Posts whole forms to the server's upload, restore, history and dialog paths, then checks the
 * replies and the database behind them. A device's key comes from Register or from the deviceId
 * answered to a status upload with an empty key, and later requests carry it as device_id. What
 * the status and join paths take in is read back through the restore path. Refusals are judged by
 * comparing Database().Bytes() before and after, so a refused form that wrote anything fails the
 * test. Tests that depend on the time set a virtual wall clock first.
 */
#include <fmt/format.h>

#include "engine/text/strings.h"
#include "server/server_test.h"

namespace server {
namespace {

using testing::ElementsAre;

constexpr char StatusPath[] = "/user/updateUserStatus";
constexpr char JoinPath[] = "/user/updateJoinStatus";
constexpr char RestorePath[] = "/user/loadUserStatusJoin";

// In cat_state "&" parts the cats and "_" the fields of one cat. The first cat gives name タマ, then
// 10, 4, 0, 100, 0, number 1 and flag 0; the second has an empty name, so its text begins with
// "_". Negative numbers are legal in cats, house and h.
engine::HttpForm JoinForm(const std::string& key) {
  return {{"device_id", key},
          {"cat_state", "タマ_10_4_0_100_0_1_0&_0_0_1_95_60_7_-3"},
          {"house", "-20_35_1_0_1_-1"},
          {"wall", "1_0"},
          {"sale", "3_0_1_5_6_0_0_0_0_0"},
          {"h", "0_2_-1"},
          {"user_achieve", "3213"}};
}

TEST_F(ServerTest, AnEmptyKeyRegistersOnceAndTheKeyIsNotStored) {
  // An empty key restores nothing and gets a plain refusal in the body, not an error status.
  EXPECT_EQ(PostForText(RestorePath, {{"device_id", ""}}), R"({"status":false,"eof":true})");
  const auto first = Post(StatusPath, With(StatusForm(""), {{"user_name", "みけ"}, {"icon_id", "4"}}));
  const auto key = first["deviceId"].As<std::string>();
  const auto second = Post(StatusPath, StatusForm(key));

  EXPECT_EQ(first["isFirst"].As<int>(), 1);
  // The fallback of -1 differs from the expected 0, so a reply without the field cannot pass.
  EXPECT_EQ(second["isFirst"].As(-1), 0);
  EXPECT_EQ(second["user_id"].As<int>(), first["user_id"].As(-1));
  EXPECT_EQ(second["user_name"].As<std::string>(), "みけ");
  EXPECT_EQ(Database().First<int>("SELECT icon_id FROM account"), 4);
  EXPECT_NE(Register(), key);
  Post("/history/insertUserAction", {{"device_id", key}, {"action_category", "9"}});
  // Searched last, after the key has travelled through a status upload and a history report. An
  // empty key would be found at position 0, so this also proves that a key was dealt.
  EXPECT_EQ(Database().Bytes().find(key), std::string::npos);
}

// Under the driver every start deals the same keys, and one whose profile was lost asks for a key again.
TEST_F(ServerTest, ASeededServerStartedAgainDealsOnlyFreeKeys) {
  // The clock stands still so that both starts agree in time as well as in seed.
  engine::clock::UseVirtualWallClock(engine::DateTime{2025, 1, 1}.ToTicks());
  const engine::TemporaryFolder seeded;
  std::vector<std::string> keys;
  for (int start = 0; start < 2; ++start) {
    // The Service is a temporary that ends with this statement, so the second start opens the same
    // folder after the first has gone, with only the stored data carried over.
    const Reply reply = Service(seeded.path(), 7).Handle(StatusPath, engine::EncodeForm(StatusForm("")));
    ASSERT_EQ(reply.status, Status::Ok) << reply.body;
    keys.push_back(engine::JsonView::Parse(reply.body).value()["deviceId"].As<std::string>());
  }
  EXPECT_NE(keys[0], keys[1]);
}

TEST_F(ServerTest, AProfileFromAnotherServerKeepsItsKeyAndId) {
  const auto here = Post(StatusPath, StatusForm(""));
  const engine::TemporaryFolder elsewhere;
  const Reply reply =
      Service(elsewhere.path()).Handle(StatusPath, engine::EncodeForm(StatusForm(here["deviceId"].As<std::string>())));
  const auto there = engine::JsonView::Parse(reply.body).value();
  // The two sides have different fallbacks, so an id absent from both replies does not count as
  // equal.
  EXPECT_EQ(there["resistered_id"].As<std::string>(), here["resistered_id"].As<std::string>("none"));
}

// As the game sends it: one cat and a bed.
engine::HttpForm RoomForm(const std::string& key) {
  // One real pair and fourteen of "-1_-1" make fifteen pairs, or 30 numbers, the longest cats list
  // that the server takes.
  std::string cats = "5_100";
  for (int slot = 1; slot < 15; ++slot) cats += "_-1_-1";
  engine::HttpForm form{{"device_id", key}, {"cats", cats}};
  for (const char* field : {"bowl", "curtain", "dangle", "floor", "food", "mat", "toy", "trimmer", "wall", "window"})
    form.emplace_back(field, "-1");
  form.emplace_back("house", "2_10_20");
  return form;
}

TEST_F(ServerTest, UploadsComeBackInTheShapeOfTheRestore) {
  const std::string key = Register();
  Post(JoinPath, JoinForm(key));
  // Compared as text, so the order of the fields and whether a value is a number or a string count
  // too. The house "-20_35_1_0_1_-1" splits into h1x, h1y, h1f and the remaining h1Array, while h
  // and sale return as the strings they came as.
  EXPECT_EQ(PostForText(RestorePath, {{"device_id", key}}),
            R"({"userCats":[{"name":"タマ","st01":10,"st02":4,"st03":0,"st04":100,"st05":0,"no":1,"useFlag":0},)"
            R"({"name":"","st01":0,"st02":0,"st03":1,"st04":95,"st05":60,"no":7,"useFlag":-3}],)"
            R"("h1x":-20,"h1y":35,"h1f":1,"h1Array":[0,1,-1],"w1Array":[1,0],"dress":{"h":"0_2_-1"},)"
            R"("sale":"3_0_1_5_6_0_0_0_0_0","userAchieve":"3213","userEvent":"1","userDifficult":"",)"
            R"("userItems":"1_-1_0","status":true,"eof":true})");
}

TEST_F(ServerTest, MalformedFormsChangeNothing) {
  const std::string key = Register();
  Post(JoinPath, JoinForm(key));
  const std::string before = Database().Bytes();
  // The join form with wall "0_0" and user_achieve "-" mixes a good change with a bad one: the
  // stored wall is "1_0", so a form applied in part would show in the bytes.
  const std::pair<const char*, engine::HttpForm> cases[] = {
      {StatusPath, With(StatusForm(""), {{"user_state01", "many"}})},
      {StatusPath, With(StatusForm(key), {{"user_achieve", "3x"}})},
      {StatusPath, With(StatusForm(key), {{"user_name", std::string(65, 'n')}})},
      {StatusPath, With(StatusForm(key), {{"user_name", "\xff"}})},
      {StatusPath, StatusForm("abc")},
      {StatusPath, {{"device_id", key}}},
      {StatusPath, {{"device_id", ""}, {"delete_flg", "0"}}},
      {JoinPath, JoinForm("")},
      {JoinPath, With(JoinForm(key), {{"cat_state", "タマ_1_2"}})},
      {JoinPath, With(JoinForm(key), {{"house", "1_2"}})},
      {JoinPath, With(JoinForm(key), {{"wall", "0_0"}, {"user_achieve", "-"}})},
      {"/friend/updateUserOuchiInfo", {{"device_id", key}, {"cats", "1_100"}}},
      {"/history/insertUserAction2", {{"device_id", key}, {"action_state01", "1"}}},
      {"/no/such/path", {}},
  };
  for (const auto& [path, form] : cases) {
    EXPECT_THAT(static_cast<int>(StatusOf(path, form)), testing::AnyOf(400, 403, 404)) << engine::EncodeForm(form);
  }
  // One snapshot serves all the cases, since none may write. EXPECT_TRUE keeps a failure from
  // printing two whole databases, as EXPECT_EQ would.
  EXPECT_TRUE(Database().Bytes() == before);
}

// The longest that the game builds: a digit for each stage of the mode, and the items at their widest.
TEST_F(ServerTest, ProgressTextsAreKeptUpToTheLongestTheGameSendsAndRefusedPastIt) {
  const std::string key = Register();
  const std::tuple<std::string_view, const char*, size_t, const char*> cases[] = {
      {StatusPath, "user_achieve", 550, "userAchieve"},     {StatusPath, "user_event", 50, "userEvent"},
      {StatusPath, "user_difficult", 100, "userDifficult"}, {StatusPath, "user_items", 10'791, "userItems"},
      {JoinPath, "user_achieve", 550, "userAchieve"},
  };
  // One character too many goes first and must leave the bytes alone; the longest text then has to
  // come back whole. Both paths feed userAchieve, so the limit of 550 is tried through each.
  for (const auto& [path, field, longest, restored] : cases) {
    const engine::HttpForm form = path == StatusPath ? StatusForm(key) : JoinForm(key);
    const std::string before = Database().Bytes();
    EXPECT_EQ(StatusOf(path, With(form, {{field, std::string(longest + 1, '1')}})), Status::BadRequest) << field;
    EXPECT_TRUE(Database().Bytes() == before) << field;
    PostForText(path, With(form, {{field, std::string(longest, '1')}}));
    EXPECT_EQ(Post(RestorePath, {{"device_id", key}})[restored].As<std::string>(), std::string(longest, '1')) << field;
  }
}

// The lists of numbers that the game builds at their longest: each number as wide as a number can be.
TEST_F(ServerTest, ListsOfNumbersAreKeptUpToTheLongestTheGameSendsAndRefusedPastIt) {
  const std::string key = Register();
  const auto numbers = [](size_t count) {
    std::vector<std::string> list(count, "-2147483648");
    return engine::Join(list, "_");
  };
  const std::tuple<std::string_view, const char*, size_t> cases[] = {
      {JoinPath, "trimmer", 16},
      {JoinPath, "wall", 16},
      {JoinPath, "t", 10},
      {"/friend/updateUserOuchiInfo", "cats", 30},
      {"/friend/updateUserOuchiInfo", "house", 3},
  };
  for (const auto& [path, field, longest] : cases) {
    const engine::HttpForm form = path == JoinPath ? JoinForm(key) : RoomForm(key);
    const std::string before = Database().Bytes();
    // The two texts break different limits: "_1" adds one number to a list already full, and "0"
    // turns the last number into -21474836480, beyond 32 bits.
    for (const std::string& tooLong : {numbers(longest) + "_1", numbers(longest) + "0"}) {
      EXPECT_EQ(StatusOf(path, With(form, {{field, tooLong}})), Status::BadRequest) << field;
    }
    EXPECT_TRUE(Database().Bytes() == before) << field;
    PostForText(path, With(form, {{field, numbers(longest)}}));
    // The query selects by field alone, and both forms carry a house and a wall, so one matching
    // row among several is enough.
    EXPECT_THAT(Database().Query<std::string>("SELECT value FROM backup WHERE field = ?", field),
                testing::Contains(numbers(longest)))
        << field;
  }
}

// The game reports numbers alone, in at most twenty fields with short names.
TEST_F(ServerTest, AReportLongerThanTheGameSendsIsRefused) {
  const std::string key = Register();
  engine::HttpForm longest{{"device_id", key}, {"action_category", "-2147483648"}};
  // Two fields are there already, so the loop adds state01 to state18 and stops at twenty. The
  // state19 tried below is then the twenty-first.
  for (int i = 1; longest.size() < 20; ++i) longest.emplace_back(fmt::format("state{:02}", i), "2147483647");
  const std::string before = Database().Bytes();
  // Each form breaks one rule: a field too many, a value of twelve characters where -2147483648
  // has eleven, a value that is no number, and a name one character longer than action_category.
  const engine::HttpForm refused[] = {
      With(longest, {{"state19", "1"}}),
      With(longest, {{"action_category", "214748364700"}}),
      With(longest, {{"action_category", "1x"}}),
      {{"device_id", key}, {"action_category_", "1"}},
  };
  for (const engine::HttpForm& form : refused) {
    EXPECT_EQ(StatusOf("/history/insertUserAction", form), Status::BadRequest) << engine::EncodeForm(form);
  }
  EXPECT_TRUE(Database().Bytes() == before);
  PostForText("/history/insertUserAction", longest);
  EXPECT_THAT(Database().Query<int>("SELECT COUNT(*) FROM history"), ElementsAre(1));
}

TEST_F(ServerTest, ADeviceThatMustReloadCannotOverwriteTheCopy) {
  const std::string key = Register();
  // Without a WHERE this marks every device, which here is just the one registered above.
  Database().Execute("UPDATE device SET delete_flg = 1");
  EXPECT_EQ(Post(StatusPath, With(StatusForm(key), {{"user_achieve", ""}}))["delete_flg"].As<int>(), 1);
  EXPECT_EQ(StatusOf(JoinPath, JoinForm(key)), Status::Conflict);

  // Sending delete_flg 0 with the key alone lifts the mark. The restore then still holds "321",
  // which shows that the empty user_achieve sent while marked was answered but not stored.
  EXPECT_EQ(Post(StatusPath, {{"device_id", key}, {"delete_flg", "0"}})["delete_flg"].As(-1), 0);
  EXPECT_EQ(Post(RestorePath, {{"device_id", key}})["userAchieve"].As<std::string>(), "321");
}

TEST_F(ServerTest, AnAcquisitionIsEchoedEvenWithoutAnAccount) {
  EXPECT_EQ(
      PostForText("/history/insertUserAction2",
                  {{"device_id", ""}, {"action_state01", "1"}, {"action_state02", "22"}, {"action_state03", "0"}}),
      R"({"action_state01":1,"action_state02":22,"action_state03":0,"user_state01":0})");
}

TEST_F(ServerTest, LoginsAddUpByDay) {
  engine::clock::UseVirtualWallClock(engine::DateTime{2025, 1, 1}.ToTicks());
  const engine::HttpForm login{
      {"device_id", Register()}, {"total_playtime", "60"}, {"user_value01", "5"}, {"user_value02", "1"}};
  for (int i = 0; i < 3; ++i) {
    Post("/history/insertUserLogin", login);
    // The logins fall at 0:00 and 13:00 on the first day and at 2:00 on the next, 26 hours in.
    // With 5 strokes each, in user_value01, the days add up to 10 and 5.
    engine::clock::Skip(13 * 3600);
  }
  EXPECT_THAT(Database().Query<int>("SELECT strokes FROM daily_play ORDER BY day"), ElementsAre(10, 5));
}

TEST_F(ServerTest, DialogMessagesGoByDisplayPointAndCountry) {
  // Asked for dispType 4, only id 3 remains: id 1 is switched off by activeFlg 0 and id 2 has
  // another dispType. A message without activeFlg counts as active.
  engine::WriteFile(folder.path() / "offers/dialog_messages.json",
                    R"([{"id":1,"dispType":4,"activeFlg":0},{"id":2,"dispType":0},
                        {"id":3,"dispType":4,"japanese":{"title":"和"},"english":{"title":"en"}}])");
  for (const auto& [country, title] : {std::pair{"jp", "和"}, {"us", "en"}}) {
    const auto list =
        Post("/user/loadIncentiveFlgResource", {{"country_code", country}, {"disp_type", "4"}})["incentive_list"];
    // An assertion, as list[0] below needs an entry.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["title"].As<std::string>(), title);
  }
}

}  // namespace
}  // namespace server
