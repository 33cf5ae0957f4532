// Keeps the account key, transfer codes and store receipts out of the log. What goes on the wire is not touched.
#pragma once

#include <string>
#include <string_view>

// The value of a form field as the log may show it.
std::string MaskField(std::string_view name, std::string_view value);
// A reply as the log may show it.
std::string MaskBody(std::string_view body);
