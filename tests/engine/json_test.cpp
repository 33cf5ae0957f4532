#include "engine/io/json.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

struct Item {
  int id = -1;
  float weight = 0;
  RECORD_FIELDS(id, weight)
};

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
  for (const char* text : {"{}", R"({"ID":1,"Name":"x"})", R"({"id":"1","name":1,"default":1,"items":{}})",
                           R"({"id":99999999999,"weight":1e300,"name":null,"items":null})"}) {
    EXPECT_EQ(ToJson(FromJson<Reply>(text).value()), ToJson(Reply{})) << text;
  }
  EXPECT_THAT(FromJson<Reply>(R"({"items":[]})")->items, testing::Optional(testing::IsEmpty()));
}

TEST(Json, RubbishIsAbsent) {
  for (const char* text : {"", "{oops}", "[]", "{} {}", "{\"name\":\"\xff\"}"}) EXPECT_FALSE(FromJson<Reply>(text));
  const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"b\":0,\"id\":4}";
  EXPECT_EQ(FromJson<Reply>(deep).value().id, 4);
}

}  // namespace
}  // namespace engine
