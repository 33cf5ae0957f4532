#pragma once

#include <string_view>

namespace engine {

// Writes "missing KIND NAME" to standard error, once for each kind and name.
void ReportMissing(std::string_view kind, std::string_view name);

}  // namespace engine
