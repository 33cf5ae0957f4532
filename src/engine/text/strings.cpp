/*
 * Cuts, joins, trims and encodes text byte by byte, with replacement built from a split and a
 * join.
 */
#include "engine/text/strings.h"

#include <fmt/format.h>

namespace engine {

// Empty pieces are kept, so "a,,b" gives "a", "" and "b". There is always at least one piece: an
// empty separator yields the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  for (size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += separator;
    text += pieces[i];
  }
  return text;
}

// Inserted text is not searched again, and an empty from changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(WhiteSpace);
  if (first == std::string_view::npos) return text.substr(0, 0);
  return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
  constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  std::string encoded;
  for (const char c : text) {
    if (Unreserved.find(c) != text.npos || keep.find(c) != text.npos) {
      encoded += c;
    } else {
      // Without the cast, a byte above 7F could be negative and print a minus sign.
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

}  // namespace engine
