// What the event windows, the rankings and the present box have in common.
#pragma once

#include "scenes/kit/kit.h"

class RankingRows;

namespace scenes {

inline constexpr float ListWidth = 396;

// A list in a sunken well, with the place of its first row.
struct Well {
  kit::View frame;
  kit::ListView list;
  kit::Vec2 firstRow;
};
Well BuildWell(const kit::View& parent, std::string name, kit::Vec2 at, float height, float rowPitch);

// A sleeping cat for a list with nothing in it; hidden.
kit::View BuildEmptyNote(const kit::View& parent, kit::Text text);

// A reward's picture on a tile, with its amount in the corner.
struct RewardTile {
  engine::Sprite& icon;
  engine::Label& count;
};
RewardTile BuildRewardTile(const kit::View& row, kit::Vec2 at);

// "Loading..." or an error, over an area whose touches the filter takes; hidden.
struct Notice {
  kit::View window, filter;
  engine::Label& text;
};
Notice BuildNotice(const kit::View& parent, kit::Vec2 at, kit::Vec2 area);

// A tab that its component lights or greys.
kit::ButtonView BuildTab(const kit::View& parent, kit::Vec2 at, std::string_view icon, kit::Text caption, float width,
                         kit::Look look = kit::Gold);
engine::Sprite& TabIcon(const kit::View& tab);

// `withStages` leaves room for a second line under the score.
RankingRows& BuildRankingList(const kit::View& parent, kit::Vec2 at, float height, bool withStages);

}  // namespace scenes
