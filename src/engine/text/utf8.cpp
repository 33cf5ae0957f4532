/*
 * Reads and writes UTF-8 one character at a time. Next does the decoding, and the functions that
 * count, cut or check text step through it, so they agree on where characters start even in
 * damaged text. Encode goes the other way and writes U+FFFD in place of a code that is no
 * character.
 */
#include "engine/text/utf8.h"

#include <bit>

namespace engine::utf8 {
namespace {

bool IsCharacter(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

// The byte at which the character `count` places after byte `at` starts.
size_t Skip(std::string_view text, size_t at, size_t count) {
  // Running out of text ends the walk early, so a count of npos simply means "to the end".
  for (; count > 0 && at < text.size(); --count) Next(text, at);
  return at;
}

}  // namespace

// `at` must lie inside the text, since the lead byte is read unchecked. On failure `at` has moved
// by one byte only, so decoding resumes at the very next byte.
char32_t Next(std::string_view text, size_t& at) {
  static constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[at++]);
  const size_t length = std::countl_one(lead);
  if (length == 0) return lead;
  // A length of 1 is a continuation byte without a lead. The size check keeps a character cut off
  // by the end of the text from being read past it.
  if (length == 1 || length > 4 || at + length - 1 > text.size()) return ReplacementCharacter;
  char32_t code = lead & (0x7F >> length);
  for (const unsigned char byte : text.substr(at, length - 1)) {
    if ((byte & 0xC0) != 0x80) return ReplacementCharacter;
    code = code << 6 | (byte & 0x3F);
  }
  // Refuses codes written longer than needed: C0 80 decodes to 0, below the 0x80 that two bytes
  // must reach.
  if (code < SmallestOfLength[length] || !IsCharacter(code)) return ReplacementCharacter;
  at += length - 1;
  return code;
}

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  for (size_t at = 0; at < text.size();) characters += Next(text, at);
  return characters;
}

std::string Encode(char32_t character) {
  if (!IsCharacter(character)) character = ReplacementCharacter;
  if (character < 0x80) return std::string(1, static_cast<char>(character));
  const size_t length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
  std::string bytes(length, '\0');
  for (size_t i = length - 1; i > 0; --i, character >>= 6) bytes[i] = static_cast<char>(0x80 | (character & 0x3F));
  // The low byte of the shifted mask is the length marker: 0xFF00 >> 2 ends in C0, and >> 3 in E0.
  bytes[0] = static_cast<char>(0xFF00 >> length | character);
  return bytes;
}

std::string Encode(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) text += Encode(character);
  return text;
}

bool IsValid(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    // A U+FFFD that really stands in the text takes three bytes, so a step of one byte tells a
    // failure from it.
    if (Next(text, at) == ReplacementCharacter && at == start + 1) return false;
  }
  return true;
}

size_t Length(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) Next(text, at);
  return count;
}

std::string Substring(std::string_view text, size_t first, size_t count) {
  const size_t start = Skip(text, 0, first);
  return std::string(text.substr(start, Skip(text, start, count) - start));
}

void RemoveLast(std::string& text) {
  if (!text.empty()) text.resize(Skip(text, 0, Length(text) - 1));
}

}  // namespace engine::utf8
