/*
 * Builds the popups that announce a player's progress: one for an unlocked item, and a pair for a
 * new level and for what that level opens. Each builder lays out the nodes and stores references
 * to the changing parts in a manager component, which it returns. Panel depths decide what is read
 * first: the filter lies lowest, then the level window, the news window and the unlock window.
 * Closing a level window sends messages on to the manager or the stage.
 */
#include "core/finger_prefs.h"
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "progression/level_up_manager.h"
#include "progression/unlock_manager.h"
#include "scenes/hub/hub.h"

namespace scenes {
namespace {

using Finger = FingerPrefs::FingerType;

// A row whose finger is Finger::Max opens something without a finger to show, as level 3 does.
constexpr struct {
  int level;
  const char *textJp, *textEn;
  const char *pictureJp, *pictureEn;
  Finger finger;
} LevelUnlocks[] = {
    {3, "おうちで子ねこが\n生まれるようになったよ！", "Your cats can now\nhave kittens!", "icon_mix", "icon_mix",
     Finger::Max},
    {4, "きせかえが解放されたよ！", "Dress-up is open!", "bt_dress_up", "bt_dress_up", Finger::Playground},
    {6, "イベントが解放されたよ！", "Events are open!", "event_jp", "event", Finger::NormalEvent},
    {9, "ウィークリーイベントが\n解放されたよ！", "Weekly events are open!", "event_w_jp", "event_w",
     Finger::WeeklyEvent},
    {11, "むずかしいステージが\n解放されたよ！", "Hard stages are open!", "difficult_jp", "difficult",
     Finger::Difficlt},
    {13, "みんなのおうちに\n遊びに行けるよ！", "You can now visit\nother players' homes!", "icon_visit", "icon_visit",
     Finger::Visit},
    {15, "バトルが解放されたよ！", "Battles are open!", "tx_battle_jp", "tx_battle", Finger::BattleEvent},
};

}  // namespace

// Returns the pulsing group rather than the window, so whatever a caller adds to it moves with the
// pulse while the rays spin apart from it. The sparkles scale with the size given: 220 spreads
// them over a radius of 99.
kit::View Spotlight(kit::View window, kit::Vec2 at, float size) {
  kit::Spin(window.Sprite("rays", at, kit::Vec2(size)).node());
  auto& sparkles = window.Group("Sparkles", at).Add<engine::Particles>();
  sparkles.spriteName = "sparkle";
  sparkles.playOnEnable = sparkles.loop = true;
  sparkles.rate = 7;
  sparkles.duration = 1;
  sparkles.radius = size * 0.45f;
  sparkles.lifetime = {0.6f, 1};
  sparkles.startSize = {14, 28};
  const kit::View prize = window.Group("Prize", at);
  kit::Pulse(prize);
  return prize;
}

UnlockManager& BuildUnlockWindow(engine::Node& parent) {
  auto popup = kit::Popup(parent, "UnlockWindow", {450, 460});
  // It is announced together with the ready window, and must be read first.
  popup.Depth(kit::Layer::Tutorial - 20);
  auto& unlock = popup.root().Add<UnlockManager>();
  unlock.unlockWindow = popup.window();
  const kit::View prize = Spotlight(popup, {0, 88}, 220);
  // Both icons share one place and size, so the base and the item's picture line up exactly.
  unlock.unlockItemBase = prize.Icon("", {0, 0}, 120);
  unlock.unlockItemSprite = prize.Icon("", {0, 0}, 120);
  unlock.unlockTitleSprite = popup.Plate("ribbon", {0, 224}, {340, 56}).Sprite("tx_unlock", {0, 4});
  unlock.unlockItemName = popup.Label({0, -30}, {}, kit::Heading.Tint(kit::Pink), {395, 40});
  unlock.unlockPowerText = popup.Label({0, -84});
  unlock.okButton = popup.Button(kit::Go, {0, -166}, "OK").Sends(popup.window(), "Close");
  // Starts hidden, to the right of the middle where OK stands.
  unlock.strokeButton = popup.Button(kit::Blue, {94, -166}, {"なでる", "Pat"}).Sends(unlock, "GoCage").Hidden();
  return unlock;
}

LevelUpManager& BuildLevelUpWindows(engine::Node& parent, engine::Target stage) {
  const kit::View root = kit::View(parent).Group("LevelUp");
  auto& levelUp = root.Add<LevelUpManager>();
  // Sits on the manager's own node; the unlock rows below send their finger key there.
  auto& fingers = root.Add<FingerPrefs>();
  // Ten below the level window's depth, so when shown it blocks what lies under the popups but not
  // their own buttons.
  levelUp.activeFalsePanel = root.Panel("Filter", kit::Layer::Tutorial - 50).Blocker("Blocker").Hidden();

  auto popup = kit::Popup(root, "LevelUpWindow", {400, 450}, {"レベルアップ！", "Level Up!"});
  popup.Depth(kit::Layer::Tutorial - 40).WhenClosed(levelUp, "CheckUnlock").WhenClosed(stage, "CloseLevelUpAnime");
  levelUp.levelUpWindow = popup.window();
  Spotlight(popup, {0, 104}, 180).Icon("icon_level", {0, 0}, 110);
  levelUp.levelText = popup.Label({0, 8}, {}, kit::Bright.Size(40).Tint(kit::Amber));
  const kit::View gift = popup.Plate("panel_card_gold", {-78, -68}, {156, 72});
  levelUp.itemSprite = gift.Icon("", {-38, 0}, 56);
  levelUp.itemNumText = gift.Label({30, 0}, {}, kit::Heading, {80, 40});
  // Every level refills hearts alike, so this card is fixed and the manager gets no reference to
  // it.
  const kit::View refill = popup.Plate("panel_card_gold", {84, -68}, {156, 72});
  refill.Icon("life", {-38, 0}, 56);
  refill.Label({30, 0}, {"全回復", "Full"}, kit::Heading.Size(22), {80, 40});
  // Goes to the manager and not straight to the window, unlike the OK of the news window.
  popup.Button(kit::Go, {0, -160}, "OK").Sends(levelUp, "Close");

  auto news = kit::Popup(root, "LevelUnlockWindow", {400, 420}, {"アンロック！", "Unlocked!"});
  news.Depth(kit::Layer::Tutorial - 30).WhenClosed(stage, "CloseLevelUpAnime");
  levelUp.levelUpUnlockWindow = news.window();
  levelUp.unlockItemSprite = Spotlight(news, {0, 70}, 210).Sprite("");
  // The picture is made without a size, so its node is scaled instead: one 100 units wide takes up
  // 170.
  levelUp.unlockItemSprite->node().localScale = engine::Vec3(1.7f);
  news.Message({0, -66}, {}, {350, 70}).fontSize = 22;
  news.Button(kit::Go, {0, -146}, "OK").Sends(news.window(), "Close");

  for (const auto& row : LevelUnlocks) {
    // The reference is used only within this pass, before the next emplace_back can move the
    // list's elements.
    auto& unlock = levelUp.levelUnlockList.emplace_back(
        LevelUpManager::LevelUnlock{row.level, row.textJp, row.textEn, row.pictureJp, row.pictureEn});
    // Leaves the receiver, method and parameter of such a row at their defaults.
    if (row.finger == Finger::Max) continue;
    unlock.sendObject = fingers.node();
    unlock.methodName = "SetFingerPrefsKey";
    // The enum's number travels as decimal text, so reordering FingerType changes the key that is
    // sent.
    unlock.stringParam = std::to_string(static_cast<int>(row.finger));
  }
  return levelUp;
}

}  // namespace scenes
