/*
 * Finds rows in the ad table, builds the built-in table, and turns a table into preference text
 * and back. Write and Read both walk the two lists of member pointers below, so the order of those
 * lists is the stored format. An empty text reads back as the default table, which is therefore
 * also what a table without rows becomes after a round trip.
 */
#include "services/ads/ad_table.h"

#include "engine/io/settings.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"

namespace Halv {
namespace {

using Row = AdTable::Status;

// A member added, dropped or moved here or in the next list makes a text stored earlier read back
// wrongly, since fields are told apart only by their position.
constexpr int Row::*CachedNumbers[] = {&Row::id,      &Row::active,  &Row::state01, &Row::state02,
                                       &Row::state03, &Row::state04, &Row::state05};
constexpr std::string Row::*CachedTexts[] = {&Row::string01, &Row::string02, &Row::string03, &Row::string04,
                                             &Row::string05};
constexpr size_t FieldsPerRow = std::size(CachedNumbers) + std::size(CachedTexts);

}  // namespace

// The pointer leads into the list and holds only until the list changes.
const AdTable::Status* AdTable::Find(int id) const {
  for (const auto& row : list) {
    if (row && row->id == id) return &*row;
  }
  return nullptr;
}

// Id 1003 is row 3 for abroad. Not every row has such a twin: Find(1002) gives null here.
AdTableDefault::AdTableDefault() {
  using engine::settings::Text;
  const std::string link = Text("ads.promotion_link");
  status = eof = true;
  list = {
      Row{.id = 1, .active = 1, .state01 = 100},
      Row{.id = 1001, .active = 1, .state01 = 100},
      Row{.id = 2, .active = 1},
      Row{.id = 3, .state02 = 100, .string01 = link, .string02 = Text("ads.promotion_caption_jp")},
      Row{.id = 1003, .state02 = 100, .string01 = link, .string02 = Text("ads.promotion_caption_en")},
      Row{.id = 4, .active = 1, .state04 = 100, .string01 = link},
      Row{.id = 1004, .active = 1, .state04 = 100, .string01 = link},
      Row{.id = 8, .active = 1, .state01 = 22},
      Row{.id = 1008, .active = 1, .state01 = 20},
      Row{.id = 9, .active = 1, .state01 = 100},
      Row{.id = 10, .active = 1, .state02 = 100},
      Row{.id = 11, .active = 1, .state02 = 100},
      Row{.id = 12, .active = 1, .state04 = 100, .string01 = link},
      Row{.id = 15, .active = 1, .state01 = 10},
      Row{.id = 1015, .active = 1, .state01 = 10},
      Row{.id = 25, .active = 1, .state01 = 10},
      Row{.id = 1025, .active = 1, .state01 = 10},
      Row{.id = 26, .active = 1, .state04 = 100, .string01 = link},
  };
}

std::string AdTableCache::Write(const AdTable& table) {
  std::vector<std::string> fields;
  for (const auto& row : table.list) {
    if (!row) continue;
    for (const auto number : CachedNumbers) fields.push_back(std::to_string((*row).*number));
    for (const auto text : CachedTexts) fields.push_back((*row).*text);
  }
  return engine::Join(fields, ",");
}

AdTable AdTableCache::Read(const std::string& text) {
  if (text.empty()) return AdTableDefault();
  const std::vector<std::string> fields = engine::Split(text, ",");
  AdTable table;
  // Without Row{} the new optionals would be empty and the dereferences below invalid. The
  // division drops an incomplete last row: 30 fields give two rows and leave six unread.
  table.list.resize(fields.size() / FieldsPerRow, Row{});
  auto field = fields.begin();
  for (auto& row : table.list) {
    for (const auto number : CachedNumbers) (*row).*number = engine::ParseInt(*field++).value_or(0);
    for (const auto words : CachedTexts) (*row).*words = *field++;
  }
  return table;
}

}  // namespace Halv
