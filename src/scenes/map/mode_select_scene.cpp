/*
 * Builds the mode select: a backdrop with two bobbing pictures and a menu that leads to the
 * stages, the ranking or the records. The manager is added first, because the menu's window is
 * handed to it and the ranking button sends to it.
 */
#include "core/message_window.h"
#include "foundation/resources.h"
#include "progression/mode_select_manager.h"
#include "scenes/hub/hub.h"
#include "scenes/map/map.h"

void scenes::BuildModeSelectScene(engine::Node& root) {
  const kit::View screen = kit::View(root).Group("ModeSelect");
  screen.Add<ResourcesManager>();
  auto& modes = screen.Add<ModeSelectManager>();
  screen.Sprite("backdrop");
  kit::Bob(screen.Sprite("cat1", {-90, -310}).node(), {0, 3});
  kit::Bob(screen.Sprite("frame_6_9", {90, -310}).node(), {0, 5}, 0.5f);

  auto popup = kit::Popup(root, "Menu", {380, 380}, {"メニュー", "Menu"}, {0, 50});
  modes.window = popup.Dim(0).window();
  // The caption moves right to make room for the icon, which covers -133 to -83 of a button that
  // starts at -150.
  const auto choice = [&](kit::Look look, float y, const char* icon, kit::Text caption) {
    const auto button = popup.Button(look, {0, y}, std::move(caption), {300, 76});
    button.Icon(icon, {-108, 4}, 50);
    button.label().node().localPosition.x = 20;
    return button;
  };
  choice(kit::Go, 86, "icon_map", {"ステージ", "Stages"}).Loads("StageSelect000");
  choice(kit::Blue, -8, "icon_ranking", {"ランキング", "Ranking"}).Sends(modes, "SetRankingToTitle").Loads("Ranking");
  choice(kit::Blue, -102, "icon_trophy", {"プレイ記録", "Records"}).Sends(BuildRecordsWindow(root), "Open");
}
