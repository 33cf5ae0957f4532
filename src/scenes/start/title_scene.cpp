/*
 * Builds the title screen under the given root: a manager for the title, a panel with the
 * background, the logo and the buttons, and the dialog that asks before quitting. The manager is
 * made first, because the start buttons send their message to it and the finished dialog is handed
 * to it at the end. The decoration is plain set-up that nothing refers to afterwards.
 */
#include "core/app_frame.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "foundation/resources.h"
#include "scenes/start/start.h"
#include "services/ads/ad_components.h"
#include "services/analytics/analytics_manager.h"

namespace scenes {
namespace {

using Halv::Android::AndroidButtonDialogQuit;

// The two answers take different ways: "No" closes the popup window itself, while "Yes" goes to
// the dialog component as "Positive". The popup is local, so the caller keeps only the component.
AndroidButtonDialogQuit& BuildQuitDialog(engine::Node& parent) {
  const kit::Popup popup(parent, "Quit", {400, 320}, {"ゲームの終了", "Quit"});
  auto& dialog = popup.root().Add<AndroidButtonDialogQuit>();
  dialog.window = popup.window();
  popup.Sprite("cat1_10", {0, 78});
  popup.Message({0, -8}, {"ゲームを終了しますか？", "Leave the island for now?"});
  popup.Button(kit::Cancel, {-90, -90}, {"いいえ", "No"}).Sends(popup.window(), "Close");
  popup.Button(kit::Go, {90, -90}, {"はい", "Yes"}).Sends(dialog, "Positive");
  return dialog;
}

void AddTwinkles(const kit::View& parent, kit::Vec2 at, kit::Vec2 area) {
  auto& twinkles = parent.Group("Twinkles", at).Add<engine::Particles>();
  twinkles.spriteName = "sparkle";
  twinkles.size = area;
  twinkles.rate = 5;
  twinkles.duration = 1;
  twinkles.loop = twinkles.playOnEnable = true;
  twinkles.lifetime = {0.8f, 1.4f};
  twinkles.startSize = {12, 26};
  twinkles.spin = {-60, 60};
  twinkles.endScale = 0.3f;
}

}  // namespace

void BuildTitleScene(engine::Node& root) {
  root.AddChild("Resources").Add<ResourcesManager>();
  auto& title = root.AddChild("TitleManager").Add<TitleManager>();
  title.node().Add<TitleAdOpner>();
  title.node().Add<Halv::Android::Analytics::AnalyticsPageView>();
  const kit::View screen = kit::View(root).Panel("Title", kit::Layer::Screen);

  screen.Sprite("title_background");
  AddTwinkles(screen, {0, -60}, {400, 50});
  // Stays ahead of Japanese(), which chooses the logo just below.
  MainManager::SeedLanguageSettings();
  const kit::View logo = screen.Group("Logo", {0, 240});
  logo.Sprite(MainManager::Japanese() ? "title_logo_jp" : "title_logo");
  // These twinkles are a child of the logo, unlike the first ones, and so belong to what Bob
  // moves.
  AddTwinkles(logo, {0, 0}, {420, 110});
  kit::Bob(logo, {0, 8}, 1.6f);

  // The prompt is a button too, but a tap anywhere starts.
  const auto anywhere = screen.PictureButton("", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight}).Named("Anywhere");
  const auto prompt = screen.PictureButton("bt_t_start", {0, -312}).Named("Start");
  kit::Pulse(prompt, 1.05f, 0.8f);
  // Both buttons get the same wiring, so a tap on the prompt does just what a tap beside it does.
  for (const auto& start : {anywhere, prompt}) start.Silent().Sends(title, "TouchToStart").Loads("StageSelect000");

  screen.RoundButton(kit::Blue, {190, -318}, "icon_ranking", {"ランキング", "Ranking"}, 72).Loads("Ranking");

  title.quitDialog = BuildQuitDialog(root);
}

}  // namespace scenes
