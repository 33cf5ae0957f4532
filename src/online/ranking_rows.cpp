/*
 * Shows a long ranking with a limited set of rows. CreateIndexList builds up to RankMax rows from
 * a template and keeps the caller's filler; after that, OnFrame moves rows that scroll out at one
 * end to the other and fills them with the next entry. The rows in the list therefore stand for
 * consecutive entries starting at topIndex.
 */
#include "online/ranking_rows.h"

#include <fmt/format.h>

#include <cctype>

#include "core/main_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "foundation/util/scene_nodes.h"

void RankingIndex::Show(int position, const std::string& name, const std::string& time, const std::string& value,
                        const std::string& countryCode) {
  playerName->text(name);
  rank->text(std::to_string(position + 1) + "th");
  date->text(time);
  point->text(value);
  country->text(countryCode);
  std::string flag = countryCode;
  // The cast matters: toupper is undefined for a negative char.
  for (char& letter : flag) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  countrySprite->spriteName(engine::Sprite::Exists(flag) ? flag : "");
  for (int place = 0; place < std::ssize(medals); ++place) medals[place]->SetActive(place == position);
}

std::string RankingRows::ReloadNote() {
  constexpr int Minutes = reloadTime / 60;
  return MainManager::Japanese() ? fmt::format("※ランキングは{}分毎に更新されます。", Minutes)
                                 : fmt::format("Updated every {} minutes.", Minutes);
}

std::string RankingRows::RankSuffix(int rank) {
  if (MainManager::Japanese()) {
    return fmt::format("の順位 : {}{}", rankingColor, rank > 0 ? std::to_string(rank) + "位" : "圏外");
  }
  return fmt::format(" : {}{}", rankingColor, rank > 0 ? std::to_string(rank) : "out of range");
}

void RankingRows::CreateIndexList(int entryCount, int ownRank, Fill filler) {
  for (RankingIndex* row : std::exchange(indexList, {})) Halvenor::Basic::SceneNode::Destroy(&row->node());
  entries = entryCount;
  selfRank = ownRank;
  fill = std::move(filler);
  topIndex = 0;
  for (int entry = 0; entry < std::min(entries, RankMax); ++entry) {
    Place(*indexList.emplace_back(indexOriginal->node().Copy().Get<RankingIndex>()), entry);
  }
  // Sized for all the entries, not just the rows built, and for one when there are none.
  extent->size.y = -indexHeight * static_cast<float>(std::max(entries, 1));
  emptyNote->SetActive(entries == 0);
  panel->ResetPosition();
  // Taken after the reset, so that OnFrame doesn't read the jump to the top as scrolling.
  oldPnaelPosition = panel->node().localPosition.y;
}

void RankingRows::Place(RankingIndex& row, int entry) {
  row.node().name = "Index_" + std::to_string(entry);
  row.node().localPosition.y = indexOriginal->node().localPosition.y + indexHeight * static_cast<float>(entry);
  row.node().SetActive(true);
  // Ranks count from 1, so an own rank of 0 or -1 marks no row.
  row.selfMark->SetActive(entry + 1 == selfRank);
  fill(row, entry);
}

void RankingRows::OnFrame() {
  const float y = panel->node().localPosition.y;
  const float moved = y - std::exchange(oldPnaelPosition, y);
  const int count = static_cast<int>(indexList.size());
  // A loop, because one frame can scroll past several rows. With topIndex 0 and 20 rows, the first
  // row is refilled with entry 20 and topIndex becomes 1. An empty list fails the entry check
  // before front is reached.
  while (moved > 0 && topIndex + count < entries && indexList.front()->node().position().y > limitTop->position().y) {
    indexList.push_back(indexList.front());
    indexList.pop_front();
    Place(*indexList.back(), topIndex++ + count);
  }
  // On the way back topIndex drops first: from 1 to 0, and the last row takes entry 0.
  while (moved < 0 && topIndex > 0 && indexList.back()->node().position().y < limitBottom->position().y) {
    indexList.push_front(indexList.back());
    indexList.pop_back();
    Place(*indexList.front(), --topIndex);
  }
}
