// UTF-8 text by character. A byte that belongs to no character counts as one, and decodes as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the character that starts at byte `at`, and moves `at` past it.
char32_t Next(std::string_view text, size_t& at);

std::u32string Decode(std::string_view text);
std::string Encode(char32_t character);
std::string Encode(std::u32string_view characters);

bool IsValid(std::string_view text);
size_t Length(std::string_view text);
// Up to `count` characters from character `first` on; empty past the end.
std::string Substring(std::string_view text, size_t first, size_t count = std::string_view::npos);
void RemoveLast(std::string& text);

}  // namespace engine::utf8
