/*
 * Checks how records declared with RECORD_FIELDS are written as JSON and read back. FromJson gives
 * an optional: it is empty for text that is no readable record, while a field that is missing or
 * does not fit normally just keeps its default. Strict changes that for one field, whose mistyped
 * value makes the whole record unreadable.
 */
#include "engine/io/json.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

struct Item {
  int id = -1;
  float weight = 0;
  RECORD_FIELDS(id, weight)
};

// The inherited fields come first in the output, and default_ is stored under the key "default",
// without its underscore.
struct Reply : Item {
  std::string name = "none";
  bool default_ = false;
  std::optional<std::vector<Item>> items;
  RECORD_FIELDS_AFTER(Item, name, default_, items)
};

TEST(Json, WritesAndReadsBackNestedRecords) {
  const std::string text = R"({"id":7,"weight":0.1,"name":"ねこ\"","default":true,"items":[{"id":2,"weight":1.5}]})";
  EXPECT_EQ(ToJson(FromJson<Reply>(text).value()), text);
}

TEST(Json, MissingAndMistypedFieldsKeepTheirDefaults) {
  // Keys match by case, so "ID" does not fill id. Numbers out of range count as mistyped:
  // 99999999999 does not fit an int, nor 1e300 a float.
  for (const char* text : {"{}", R"({"ID":1,"Name":"x"})", R"({"id":"1","name":1,"default":1,"items":{}})",
                           R"({"id":99999999999,"weight":1e300,"name":null,"items":null})"}) {
    EXPECT_EQ(ToJson(FromJson<Reply>(text).value()), ToJson(Reply{})) << text;
  }
  EXPECT_THAT(FromJson<Reply>(R"({"items":[]})")->items, testing::Optional(testing::IsEmpty()));
}

struct Answer {
  Strict<bool> yes;
  int count = 0;
  RECORD_FIELDS(yes, count)
};

struct Answers {
  std::optional<Answer> first;
  int count = 0;
  RECORD_FIELDS(first, count)
};

// Only a mistyped value is refused: then the record holding it, and nothing around it, reads as absent.
TEST(Json, AMistypedStrictFieldMakesItsRecordUnreadable) {
  // Here nullopt means that no Answer may be read at all, while a missing or null yes reads as
  // false.
  for (const auto& [text, yes] :
       std::vector<std::pair<std::string, std::optional<bool>>>{{R"({"count":2})", false},
                                                                {R"({"yes":null,"count":2})", false},
                                                                {R"({"yes":true,"count":2})", true},
                                                                {R"({"yes":1,"count":2})", std::nullopt},
                                                                {R"({"yes":"true","count":2})", std::nullopt},
                                                                {R"({"yes":{},"count":2})", std::nullopt}}) {
    SCOPED_TRACE(text);
    const auto answer = FromJson<Answer>(text);
    EXPECT_EQ(answer ? std::optional(answer->yes.value) : std::nullopt, yes);
    if (answer) {
      EXPECT_EQ(answer->count, 2);
    }
    const auto answers = FromJson<Answers>(R"({"count":3,"first":)" + text + "}").value();
    EXPECT_EQ(answers.count, 3);
    EXPECT_EQ(answers.first.has_value(), yes.has_value());
  }
  EXPECT_EQ(ToJson(Answer{{true}, 1}), R"({"yes":true,"count":1})");
}

TEST(Json, RubbishIsAbsent) {
  for (const char* text : {"", "{oops}", "[]", "{} {}", "{\"name\":\"\xff\"}"}) EXPECT_FALSE(FromJson<Reply>(text));
  // The unknown key holds 200000 nested arrays, which must neither exhaust the stack nor stop id,
  // which comes after them, from being read.
  const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"b\":0,\"id\":4}";
  EXPECT_EQ(FromJson<Reply>(deep).value().id, 4);
}

}  // namespace
}  // namespace engine
