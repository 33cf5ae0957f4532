/*
 * Checks the text helpers at their edges: UTF-8 handled by character, strict number parsing, plain
 * number output, and form encoding.
 */
#include <gmock/gmock.h>

#include "engine/io/http.h"
#include "engine/text/number.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

TEST(Utf8, CountsCharactersNotBytes) {
  std::string text = "aéね🐈";
  EXPECT_EQ(utf8::Decode(text), U"aéね🐈");
  EXPECT_EQ(utf8::Encode(U"aéね🐈"), text);
  EXPECT_EQ(utf8::Substring(text, 1, 2), "éね");
  // The text has four characters, so a start of 9 lies past its end.
  EXPECT_EQ(utf8::Substring(text, 9), "");
  utf8::RemoveLast(text);
  EXPECT_EQ(text, "aéね");
}

TEST(Utf8, RefusesMalformedSequences) {
  // In order: a stray continuation byte, a cut sequence, an overlong slash, a surrogate, and a
  // value above U+10FFFF.
  for (const char* bad : {"\x80", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(utf8::IsValid(bad));
    EXPECT_EQ(utf8::Decode(std::string(bad) + "a").back(), U'a');
  }
  EXPECT_TRUE(utf8::IsValid("\uFFFD"));
}

TEST(Number, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(ParseInt(" +12 "), 12);
  // The last is one more than the largest int.
  for (const char* bad : {"", "1x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(bad)) << bad;
  for (const char* bad : {"nan", "inf", "1,5", "1e99"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
}

TEST(Number, FormatsPlainly) {
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
  EXPECT_EQ(FormatNumber(6e10), "60000000000");
}

TEST(Form, KeepsItsOrderAndEscapesSeparators) {
  EXPECT_EQ(EncodeForm({{"z", "a&b=c d+"}, {"a", "ね"}, {"e", ""}}), "z=a%26b%3Dc+d%2B&a=%E3%81%AD&e=");
  // Incomplete or non-hexadecimal escapes stay as they are.
  EXPECT_EQ(UnescapeUrl("%zz+%E3%81%AD%4"), "%zz ね%4");
}

}  // namespace
}  // namespace engine
