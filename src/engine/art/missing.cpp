/*
 * Keeps each message in a set for the program's life, and prints only when the insertion is new.
 */
#include "engine/art/missing.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace engine {

void ReportMissing(std::string_view kind, std::string_view name) {
  static std::set<std::string> reported;
  const auto [line, isNew] = reported.insert(fmt::format("missing {} {}\n", kind, name));
  if (isNew) std::fputs(line->c_str(), stderr);
}

}  // namespace engine
