/*
 * Converts between UTF-8 and code points, taking the sequence length from the lead byte's leading
 * ones.
 */
#include "engine/art/utf8.h"

#include <bit>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int length = std::countl_one(lead);
    char32_t code = lead & 0x7f >> length;
    int read = 1;
    // E2 82 AC gathers 2, then 0x82, then 0x20AC. A byte that does not continue the sequence is
    // left for the next round.
    for (; read < length && i < text.size() && (text[i] & 0xc0) == 0x80; ++read) code = code << 6 | (text[i++] & 0x3f);
    const bool whole = length == 0 || (length >= 2 && length <= 4 && read == length && code <= 0x10ffff);
    decoded += whole ? code : U'\ufffd';
  }
  return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (char32_t code : text) {
    const int trailing = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    // For U+20AC trailing is 2: 0xff80 >> 2 ends in E0, and with the top bits 2 makes E2.
    encoded += char(trailing ? 0xff80 >> trailing | code >> 6 * trailing : code);
    for (int i = trailing - 1; i >= 0; --i) encoded += char(0x80 | (code >> 6 * i & 0x3f));
  }
  return encoded;
}

}  // namespace engine
