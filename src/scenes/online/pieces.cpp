/*
 * Shared parts for the online windows: sunken lists, reward tiles, notices, tabs, and the ranking
 * list put together from some of them. The builders make their nodes under the view they are given
 * and return references to what a component will fill later, so many texts and pictures start out
 * empty. The ranking list gets one hidden row as a pattern, placed where the first row belongs.
 */
#include "scenes/online/pieces.h"

#include "engine/ui/scroll_view.h"
#include "online/ranking_rows.h"

namespace scenes {
namespace {

using kit::Vec2;

RankingIndex& BuildRankingRow(const kit::View& list, Vec2 at, bool withStages) {
  constexpr Vec2 Size{ListWidth - 8, 84};
  const kit::View row = list.Plate("panel_card", at, Size).Hidden();
  auto& index = row.Add<RankingIndex>();
  index.selfMark = row.Sprite("panel_card_gold", {0, 0}, Size).node();

  // The first three wear a medal in place of the paw.
  const kit::View place = row.Group("Place", {-152, 0});
  place.Icon("icon_paw", {0, 14}, 26).color.a = 0.35f;
  for (const char* medal : {"icon_medal_1", "icon_medal_2", "icon_medal_3"}) {
    index.medals.emplace_back(place.Icon(medal, {0, 13}, 44).node());
  }
  index.rank = place.Label({0, -20}, {}, kit::Body, {64, 26});

  index.playerName = row.Label({-110, 17}, {}, kit::Body.Left(), {186, 28});
  index.countrySprite = row.Icon("", {-94, -17}, {32, 23});
  index.country = row.Label({-73, -17}, {}, kit::Note.Size(14).Left(), {28, 20});
  index.date = row.Label({-42, -17}, {}, kit::Note.Size(14).Left(), {140, 20});
  index.point = row.Label({182, withStages ? 15 : 12}, {}, kit::Body.Size(24).Tint(kit::Pink).Right(), {104, 32});
  index.stage = row.Label({182, -17}, {}, kit::Note.Size(14).Right(), {84, 20});
  // Keeps a text such as a player's name on one line and shows markup signs in it as plain
  // characters. It runs last, so that it reaches the labels made above.
  for (engine::Label* label : row.node().GetAllInChildren<engine::Label>(engine::Search::All)) {
    label->wrap = label->markup = false;
  }
  return index;
}

}  // namespace

Well BuildWell(const kit::View& parent, std::string name, Vec2 at, float height, float rowPitch) {
  const kit::View frame = parent.Group(std::move(name), at);
  frame.Sprite("panel_inset", {0, 0}, {ListWidth + 8, height + 12});
  // The list is centred on the frame, so its top edge is at height / 2 and the first row's centre
  // half a pitch lower. A height of 432 with a pitch of 100 would give 166, and the row's top at
  // 216.
  return {frame, frame.List({0, 0}, {ListWidth, height}), {0, (height - rowPitch) / 2}};
}

kit::View BuildEmptyNote(const kit::View& parent, kit::Text text) {
  const kit::View note = parent.Group("Empty").Hidden();
  kit::Pulse(note.Sprite("cat1_10", {0, 36}).node(), 1.04f, 1.4f);
  note.Label({0, -42}, std::move(text), kit::Body.Tint(kit::Latte), {340, 0});
  return note;
}

RewardTile BuildRewardTile(const kit::View& row, Vec2 at) {
  const kit::View tile = row.Group("Reward", at);
  tile.Sprite("glow", {0, 0}, {96, 96}).color = kit::Color::Hex(0xffd970);
  engine::Sprite& icon = tile.Group("Picture", {0, 3}).Icon("", {0, 0}, 72);
  return {icon, tile.Label({44, -28}, {}, kit::Bright.Right())};
}

Notice BuildNotice(const kit::View& parent, Vec2 at, Vec2 area) {
  const kit::View window = parent.Panel("Notice", 3).Hidden();
  window.node().localPosition = {at, 0};
  const kit::View filter = window.Group("TouchFillter");
  filter.Add<engine::BoxCollider>(area);
  const kit::View plate = window.Plate("panel_dark", {0, 0}, {280, 92});
  kit::Sway(plate.Icon("icon_paw", {-98, 0}, 40).node(), 14, 0.5f);
  return {window, filter, plate.Label({22, 0}, {}, kit::Bright, {190, 40})};
}

kit::ButtonView BuildTab(const kit::View& parent, Vec2 at, std::string_view icon, kit::Text caption, float width,
                         kit::Look look) {
  const kit::ButtonView tab = parent.Button(look, at, std::move(caption), {width, 46});
  // The icon sits 26 from the left edge, at x -62 for a width of 176. TabIcon looks it up by this
  // name, so the two must agree.
  tab.Icon(icon, {26 - width / 2, 3}, 30).node().name = "Icon";
  tab.label().node().localPosition.x = 14;
  tab.label().size.x = width - 54;
  return tab;
}

engine::Sprite& TabIcon(const kit::View& tab) { return *tab.node().FindChild("Icon")->Get<engine::Sprite>(); }

RankingRows& BuildRankingList(const kit::View& parent, Vec2 at, float height, bool withStages) {
  // BuildWell takes the pitch as a length, so the step that RankingRows counts by is negated.
  constexpr float Pitch = -RankingRows::indexHeight;
  const Well well = BuildWell(parent, "Ranks", at, height, Pitch);
  auto& rows = well.frame.Add<RankingRows>();
  rows.panel = well.list.scroll();
  // The limits lie one pitch beyond the list's edges. A row one pitch high and centred on either
  // is wholly out of view, with half a pitch to spare.
  rows.limitTop = well.frame.Group("LimitTop", {0, height / 2 + Pitch});
  rows.limitBottom = well.frame.Group("LimitBottom", {0, -height / 2 - Pitch});
  // An unseen strip that hangs from the list's top edge. With its pivot at the top, a greater
  // height reaches downwards only and leaves the first row in place.
  rows.extent = well.list.Sprite("white", {0, height / 2}, {1, 1});
  rows.extent->pivot = kit::Pivot::Top;
  rows.extent->color.a = 0;
  rows.indexOriginal = BuildRankingRow(well.list, well.firstRow, withStages);
  rows.emptyNote = BuildEmptyNote(well.frame, {"まだ記録がありません", "Nobody is here yet."});
  return rows;
}

}  // namespace scenes
