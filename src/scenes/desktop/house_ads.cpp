// The desktop has no ad network, so its ads are the island's own posters.
#include "device/ads.h"
#include "engine/ui/frame_animator.h"
#include "engine/ui/widget_tween.h"
#include "scenes/desktop/overlay.h"
#include "services/ads/ad_components.h"

namespace scenes {
namespace {

using kit::Vec2;

// Also the time of one run of the chase, so the cats cross the picture once per film.
constexpr float VideoSeconds = 5;
// Shared by both full-screen ads; the ad mark takes its height from here to stay in line with the
// button.
constexpr Vec2 CloseAt{202, 362};

void AddAdMark(const kit::View& parent, Vec2 at, float width = 64) {
  parent.Plate("panel_dark", at, {width, 30})
      .Label({0, 0}, {"広告", "AD"}, kit::Body.Size(15).Tint(engine::White), {width, 24});
}

// Runs the film's timeline: the progress bar, the seconds left, and the end card.
class Playback : public engine::Component {
 public:
  // BuildRewardedVideo fills in all of these. OnFrame uses them unchecked, so they must be set
  // before the first frame.
  engine::Ref<engine::Sprite> bar;
  engine::Ref<engine::Label> secondsLeft;
  engine::Ref<engine::Node> whilePlaying, endCard;

  // Decides the reward as well as the end of the film. The time played is never set back, so once
  // true it stays true.
  bool finished() const { return played_ >= VideoSeconds; }

  // The check at the top and the one after the time is added let the switch to the end card happen
  // once, in the frame that crosses VideoSeconds.
  void OnFrame() override {
    if (finished()) return;
    // Unscaled, so the film goes on even when the game's time scale is 0.
    played_ += engine::clock::UnscaledDelta();
    bar->fillAmount = engine::Clamp01(played_ / VideoSeconds);
    // Rounded up, so that a second counts until it is used up: at 0.1 played it reads 5, at 4.2 it
    // reads 1, and 0 comes only with the end.
    secondsLeft->text(std::to_string(engine::Truncate(std::ceil(VideoSeconds - played_))));
    if (!finished()) return;
    whilePlaying->SetActive(false);
    endCard->SetActive(true);
    engine::tween::ScaleFrom(endCard, engine::Vec3(0.5f), {.time = 0.4f, .ease = engine::Ease::OutBack});
  }

 private:
  float played_ = 0;
};

// The game never takes its banner down, and most scenes have buttons where it lies. So it shows only in a scene that
// has left that strip free.
class BannerSlot : public engine::Component {
 public:
  // A child of the node that carries this component. Were it the same node, hiding the banner
  // would also stop the check that brings it back.
  engine::Ref<engine::Node> banner;

  // Asked anew every frame, because the banner's node outlives scenes and the current layout
  // changes under it. Without a layout the banner stays hidden.
  void OnLateFrame() override {
    const BannerAdBalance* layout = BannerAdBalance::current;
    banner->SetActive(layout && !layout->success);
  }
};

// Three cats chase a ball of yarn across the picture, again and again.
void AddChase(const kit::View& picture, float ground) {
  // One tween moves the whole group, 980 units a run. The picture reaches 210 to either side. At
  // the start the ball's left edge is at 252, and at the end the last cat's right edge is at -258,
  // so the jump back to the start happens out of sight.
  const kit::View chase = picture.Group("Chase");
  auto& run = chase.Add<engine::PositionTween>();
  run.from = {300, ground, 0};
  run.to = {-680, ground, 0};
  run.duration = VideoSeconds;
  run.style = engine::WidgetTween::Style::Loop;
  // Puts the group at the start at once, so that it is not seen in the middle of the picture
  // before the tween first moves it.
  chase.node().localPosition = run.from;

  const kit::View ball = chase.Group("Ball", {-20, -26});
  kit::Bob(ball, {0, 46}, 0.35f);
  kit::Spin(ball.Icon("ball_1", {0, 0}, 56).node(), 0.8f);
  Vec2 at{100, 0};
  for (const std::string cat : {"cat1", "cat2", "cat3"}) {
    engine::Sprite& sprite = chase.Sprite(cat + "_6", at, Vec2(132));
    auto& legs = sprite.node().Add<engine::FrameAnimator>();
    legs.sprite = sprite;
    // The cat's place in the row also sets its frame time: 0.1125, 0.1285 and 0.1445 for x of 100,
    // 228 and 356. Their legs therefore do not move in step.
    legs.clips = {{"run", {cat + "_6", cat + "_7"}, 0.1f + at.x / 8000}};
    at += Vec2(128, -10);
  }
}

}  // namespace

// Overlay::OnEnable reads stopsTime to halt the clock, so the flag has to be set before that runs.
engine::Node& BuildInterstitial(engine::Action closed) {
  const engine::BuildScope scope;
  Overlay& overlay = Overlay::Open("Interstitial", 1);
  // A phone would pause the game here, and a stage's clock may be running behind it.
  overlay.stopsTime = true;
  // The back key, the button and the cross all use this one action. Whichever comes first closes
  // the ad, and `closed` runs once.
  overlay.onBack = overlay.Closing(std::move(closed));

  const kit::View screen(overlay.node());
  screen.Sprite("backdrop", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight});
  kit::Spin(screen.Sprite("rays", {0, 20}, Vec2(620)).node(), 30);
  screen.Label({0, 240}, {"ちょっとひと休み", "Time for a catnap"}, kit::Bright.Size(40), {440, 0});
  screen.Icon("bed_1", {0, -50}, {320, 220});
  kit::Pulse(screen.Sprite("cat2_10", {0, -6}, Vec2(220)).node(), 1.03f, 1.4f);
  screen.Plate("panel_card", {0, -215}, {400, 92})
      .Label({0, 2}, {"のびをして、お水をひと口。\nにゃんこは待っていてくれるよ。",
                      "Stretch, and have a sip of water.\nThe cats will wait for you."});
  screen.Button(kit::Go, {0, -320}, {"ゲームにもどる", "Back to the game"}, {260, 60}).Does(overlay.onBack);
  AddAdMark(screen, {-194, CloseAt.y});
  screen.PictureButton("button_close", CloseAt).Named("Close").Does(overlay.onBack);
  return overlay.node();
}

// The back key, the cross and the Collect button share one closing action. It asks Playback at the
// moment of closing, so leaving early reports false and leaving from the end card reports true.
engine::Node& BuildRewardedVideo(std::function<void(bool watched)> closed) {
  const engine::BuildScope scope;
  Overlay& overlay = Overlay::Open("RewardedVideo", 1);
  const kit::View screen(overlay.node());
  auto& playback = screen.Add<Playback>();
  overlay.onBack = overlay.Closing([closed, playback = engine::Ref(playback)] { closed(playback->finished()); });

  screen.Sprite("backdrop", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight});
  screen.Label({0, 286}, {"まてまて～！", "The great yarn chase"}, kit::Bright.Size(34), {440, 0});
  constexpr Vec2 filmSize{420, 330}, filmAt{0, 60};
  screen.Sprite("panel", filmAt - Vec2(0, 3), filmSize + Vec2(32, 38));
  // The film needs a panel of its own to be clipped. The floor reaches down to -372 and the cats
  // run in from beyond the sides, while only 420 x 330 may show.
  const kit::View film = screen.Panel("Film", 1);
  film.node().localPosition = {filmAt, 0};
  film.node().Get<engine::Panel>()->clipSize = filmSize;
  film.Sprite("wall_1", {0, 86}, {filmSize.x, 158});
  film.Sprite("floor_1", {0, -182}, {filmSize.x, 380});
  AddChase(film, -60);

  const kit::View playing = screen.Group("Playing", {0, -190});
  playback.whilePlaying = playing;
  playback.bar = playing.Gauge({-26, 0}, {340, 26});
  playback.secondsLeft = playing.Plate("round_gold", {182, 0}, Vec2(52)).Label({0, 3}, {}, kit::Bright);
  playing.Label({0, -66}, {"最後まで見るとごほうびがもらえるよ", "Watch to the end for your reward"},
                kit::Bright.Size(20), {440, 0});

  // Hidden until Playback swaps it with the "Playing" group. The Collect button lies on it, so it
  // cannot be pressed before the film is over.
  const kit::View endCard = screen.Group("EndCard", {0, -240}).Hidden();
  playback.endCard = endCard;
  endCard.Label({0, 56}, {"見てくれてありがとう！", "Thanks for watching!"}, kit::Bright.Size(26));
  endCard.Button(kit::Go, {0, -20}, {"受け取る", "Collect"}, {220, 64}).Does(overlay.onBack);

  AddAdMark(screen, {-194, CloseAt.y});
  screen.PictureButton("button_close", CloseAt).Named("Close").Does(overlay.onBack);
  return overlay.node();
}

// The panel lies one below Layer::Device, where the first overlay opens, so dialogs and
// full-screen ads cover the banner.
engine::Node& BuildBanner() {
  const engine::BuildScope scope;
  constexpr Vec2 size{device::BannerView::Width, device::BannerView::Height};
  engine::Node& node = engine::world::NewNode("Banner");
  node.KeepAcrossScenes();
  node.Add<engine::Panel>(kit::Layer::Device - 1);

  // Puts the banner's lower edge on the screen's: a height of 50 on a screen of 800 would give a
  // centre of -375 and an edge at -400.
  const kit::View banner = kit::View(node).Plate("panel_card_gold", {0, (size.y - engine::ScreenHeight) / 2}, size);
  banner.Hidden().Add<engine::BoxCollider>(size);
  // On the outer node, which stays active. The plate itself starts hidden, and BannerSlot decides
  // in each late frame whether it shows.
  node.Add<BannerSlot>().banner = banner;
  kit::Sway(banner.Icon("cat_face", {-130, 2}, 38).node(), 8);
  banner.Label({-4, 2}, {"今日もなでてあげよう", "Stroked a cat today?"}, kit::Body.Size(18), {196, 30});
  AddAdMark(banner, {126, 2}, 48);
  return node;
}

}  // namespace scenes
