// Standard Base64, without line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);
// Absent when the text is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);
