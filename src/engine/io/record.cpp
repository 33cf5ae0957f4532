/*
 * Cuts one name per call off the front of the caller's view: "id, default_" gives "id", then
 * "default", then empty names.
 */
#include "engine/io/record.h"

#include "engine/text/strings.h"

namespace engine::detail {

std::string_view TakeFieldName(std::string_view& names) {
  const size_t comma = names.find(',');
  std::string_view name = Trim(names.substr(0, comma));
  names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

}  // namespace engine::detail
