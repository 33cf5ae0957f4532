// The dress parts. Each list is mirrored twice: in a row for each part, and in a text of the record.
#include "core/data/save_data.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "foundation/net/post.h"
#include "room/dress_up.h"

namespace {

// Member pointers to what belongs to one dress type, so that the same code serves all four.
struct DressKind {
  std::vector<int> SaveData::*list;
  std::string SaveData::Data::*text;
  ItemCategory category;
  const char* formField;
};

// KindOf uses the enum value as the index, so the order here must stay that of DressType.
constexpr DressKind Kinds[] = {
    {&SaveData::headDressList, &SaveData::Data::headDress, ItemCategory::Head, Post::DressHead},
    {&SaveData::clothesDressList, &SaveData::Data::clothesDress, ItemCategory::Clothes, Post::DressClothes},
    {&SaveData::faceDressList, &SaveData::Data::faceDress, ItemCategory::Face, Post::DressFace},
    {&SaveData::tailDressList, &SaveData::Data::tailDress, ItemCategory::Tail, Post::DressTail},
};

const DressKind* KindOf(DressType type) {
  // A negative value turns into a huge index, so it gives null just as Max does.
  const auto index = static_cast<size_t>(type);
  return index < std::size(Kinds) ? &Kinds[index] : nullptr;
}

// A piece that is no number counts as not owned.
std::vector<int> ParseDressList(DressType type, const std::string& text) {
  std::vector<int> list;
  for (const std::string& piece : engine::Split(text, "_")) list.push_back(engine::ParseInt(piece).value_or(0));
  // Pads with zeros but never shortens. With room for five parts, "2_-1" becomes 2, -1, 0, 0, 0,
  // while a longer text keeps its extra entries.
  list.resize(std::max<size_t>(list.size(), DressUp::GetTypeMaxNum(type)));
  return list;
}

}  // namespace

const std::vector<int>& SaveData::GetDressList(DressType type) const {
  // Static, so that the reference returned for an unknown type stays valid.
  static const std::vector<int> none;
  const DressKind* kind = KindOf(type);
  return kind ? this->*kind->list : none;
}

void SaveData::SetDressList(DressType type, std::vector<int> dressList) {
  if (const DressKind* kind = KindOf(type)) this->*kind->list = std::move(dressList);
}

int SaveData::GetDress(DressType type, int itemNo) const {
  const auto& list = GetDressList(type);
  return itemNo >= 1 && itemNo <= std::ssize(list) ? list[itemNo - 1] : 0;
}

int SaveData::GetUseDress(DressType type) const {
  const auto& list = GetDressList(type);
  // The first negative entry is the worn part, and its position plus one is its number: 2, 0, -3
  // gives 3. Zero means that nothing is worn.
  const auto worn = std::ranges::find_if(list, [](int entry) { return entry < 0; });
  return worn == list.end() ? 0 : static_cast<int>(worn - list.begin()) + 1;
}

int SaveData::GetDressUseNum() const {
  return static_cast<int>(std::ranges::count_if(AllDressTypes, [&](DressType type) { return CheckDressUse(type); }));
}

bool SaveData::CheckDressHaveOnce(DressType type) const {
  return std::ranges::any_of(GetDressList(type), [](int entry) { return entry != 0; });
}

void SaveData::GetDressItem(DressType type, int itemNo) {
  // An unknown type has an empty list and so leaves here, which is why KindOf needs no null check
  // below. SetDress relies on the same test.
  if (itemNo < 1 || itemNo > std::ssize(GetDressList(type))) return;
  int& entry = (this->*KindOf(type)->list)[itemNo - 1];
  // Counts away from zero, so a worn part stays worn: 2 becomes 3, and -2 becomes -3.
  entry += entry < 0 ? -1 : 1;
  StoreDressEntry(type, itemNo);
  SaveDressList(type);
}

void SaveData::SetDress(DressType type, int itemNo, UseFlag useFlag) {
  if (itemNo < 1 || itemNo > std::ssize(GetDressList(type))) return;
  std::vector<int>& list = this->*KindOf(type)->list;
  // Before a part is put on, whatever is worn comes off and its row is stored, which keeps one
  // worn part per type. The part itself may be among them; its sign is set again below.
  for (int other = 1; useFlag == UseFlag::Use && other <= std::ssize(list); ++other) {
    if (list[other - 1] >= 0) continue;
    list[other - 1] = -list[other - 1];
    StoreDressEntry(type, other);
  }
  const int pieces = std::abs(list[itemNo - 1]);
  // The flag's value serves as the factor: with 3 pieces, Use gives -3, Have gives 3 and None
  // gives 0.
  list[itemNo - 1] = static_cast<int>(useFlag) * pieces;
  SaveDressDatabase(type, itemNo, pieces, useFlag);
  SaveDressList(type);
}

void SaveData::StoreDressEntry(DressType type, int itemNo) {
  const int entry = GetDress(type, itemNo);
  // The list packs two facts into one number and the row keeps them apart: -3 is stored as 3
  // pieces with the flag Use.
  SaveDressDatabase(type, itemNo, std::abs(entry), entry < 0 ? UseFlag::Use : UseFlag::Have);
}

void SaveData::SaveDressDatabase(DressType type, int itemNo, int itemNum, UseFlag useFlag) {
  const DressKind* kind = KindOf(type);
  if (!kind) return;
  // Only the number is carried over. In a dress row -1 means worn, not owned as ItemUseFlag would
  // have it.
  const auto flag = static_cast<ORMAccess::UseFlagType>(useFlag);
  if (oRMAccess->GetDataItemList(kind->category, itemNo).empty()) {
    oRMAccess->InsertDataItem(kind->category, itemNo, itemNum, 0, 0, 0, 0, flag);
  } else {
    oRMAccess->UpdateDataItem(kind->category, itemNo, flag, itemNum);
  }
}

void SaveData::SaveDressList(DressType type) {
  std::vector<std::string> pieces;
  for (const int entry : GetDressList(type)) pieces.push_back(std::to_string(entry));
  // An empty list leaves the text as it was. The list is also empty for an unknown type, so KindOf
  // is not null here.
  if (!pieces.empty()) data.*KindOf(type)->text = engine::Join(pieces, "_");
}

void SaveData::LoadDressList(DressType type) {
  if (const DressKind* kind = KindOf(type)) SetDressList(type, ParseDressList(type, data.*kind->text));
}

void SaveData::RestoreDressList(DressType type, const std::string& dressData) {
  SetDressList(type, ParseDressList(type, dressData));
  // An empty text clears only the list in memory; the rows and the record's text are left alone.
  if (dressData.empty()) return;
  for (int itemNo = 1; itemNo <= std::ssize(GetDressList(type)); ++itemNo) {
    if (GetDress(type, itemNo) != 0) StoreDressEntry(type, itemNo);
  }
  SaveDressList(type);
}

void SaveData::SaveServerDressList(FormPairList& paramsRef) const {
  // With no part of any type owned, no field is added. One owned part is enough for all four to be
  // added, even those whose text is empty.
  if (std::ranges::none_of(AllDressTypes, [&](DressType type) { return CheckDressHaveOnce(type); })) return;
  for (const DressKind& kind : Kinds) {
    const std::string& text = data.*kind.text;
    // Cuts trailing separators, so "1_0__" is sent as "1_0". When nothing but separators is found,
    // npos + 1 wraps to 0 and the text is empty.
    AddPair(paramsRef, kind.formField, text.substr(0, text.find_last_not_of('_') + 1));
  }
}
