/*
 * Builds the records window: two tabs above one framed area where a record list and a trophy list
 * lie in the same place. RecordManager gets the shades, pages, scroll views and one hidden
 * template row per list, and a tap on a tab sends it that tab's name.
 */
#include "core/hub/record_manager.h"
#include "core/message_window.h"
#include "engine/ui/scroll_view.h"
#include "scenes/hub/hub.h"

namespace scenes {
namespace {

// Both lists share this size, and the inset frame adds 24 by 16 around it, making 396 by 436.
constexpr kit::Vec2 ListSize{372, 420};

// Returns the shade that dims it.
engine::Node& Tab(kit::View window, RecordManager& records, const char* japanese, const char* name, float x) {
  // The English name serves as node name, caption and SwitchTab's argument, so rewording it also
  // changes what the manager receives.
  const auto tab = window.PictureButton("tab_on", {x, 206}, {176, 48}).Named(name).Sends(records, "SwitchTab", name);
  engine::Sprite& shade = tab.Sprite("tab_off", {0, 2.5f}, {176, 53});  // its picture is the shorter one
  tab.Label({0, 0}, {japanese, name});
  return shade.node();
}

// Returns the hidden first row.
kit::View List(kit::View page, RecordManager& records, float rowHeight) {
  const kit::ListView list = page.List({0, 0}, ListSize);
  // Filled in call order: the record list first, then the trophy list.
  records.lists.emplace_back(list.scroll());
  // Centres the row at the list's top edge: with a height of 102, y is (420 - 102) / 2 = 159. The
  // plate is 6 shorter than the row, which leaves a gap between neighbours.
  return list.Plate("panel_card", {0, (ListSize.y - rowHeight) / 2}, {ListSize.x - 4, rowHeight - 6}).Hidden();
}

}  // namespace

MessageWindow& BuildRecordsWindow(engine::Node& parent) {
  auto popup = kit::Popup(parent, "RecordsWindow", {440, 560}, {"プレイ記録", "Records"});
  auto& records = popup.Add<RecordManager>();
  records.recordTabFilter = Tab(popup, records, "記録", "Record", -90);
  records.trophyTabFilter = Tab(popup, records, "トロフィー", "Trophy", 90);
  popup.Sprite("panel_inset", {0, -36}, ListSize + kit::Vec2(24, 16));

  records.recordWindow = popup.Group("RecordList", {-2, -36});
  // The assignment inside the call gives the manager the same height that shapes the template, so
  // the two can't drift apart.
  const kit::View record = List(*records.recordWindow, records, records.recordIndexHeight = 102);
  records.recordIndexOriginal = record.Add<RecordIndex>();
  records.recordIndexOriginal->icon = record.Icon("", {-134, 0}, 64);
  records.recordIndexOriginal->titleText = record.Label({-86, 22}, {}, kit::Note.Size(18).Left());
  records.recordIndexOriginal->valueText = record.Label({-86, -13}, {}, kit::Heading.Size(32).Left(), {250, 46});

  records.trophyWindow = popup.Group("TrophyList", {-2, -36});
  const kit::View trophy = List(*records.trophyWindow, records, records.trophyIndexHeight = 76);
  records.trophyIndexOriginal = trophy.Add<TrophyIndex>();
  records.trophyIndexOriginal->trophy = trophy.Icon("", {-134, 0}, 60);
  records.trophyIndexOriginal->titleText = trophy.Label({-86, 0}, {}, kit::Body.Size(24).Left());

  popup.CloseButton();
  return popup.window();
}

}  // namespace scenes
