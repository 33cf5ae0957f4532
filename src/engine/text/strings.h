// Everyday operations on texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Empty pieces are kept, so an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Without the ASCII white space at either end.
std::string_view Trim(std::string_view text);
// Every byte as "%XX", but for RFC 3986's unreserved characters and those to keep.
std::string PercentEncode(std::string_view text, std::string_view keep = "");

}  // namespace engine
