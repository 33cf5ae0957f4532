// What goes on around the result's panel: the island closes over the board, and the room's cats come to watch.
#include "core/window.h"
#include "engine/ui/particles.h"
#include "room/cage_manager.h"
#include "room/cat_manager.h"
#include "scenes/room/figures.h"
#include "scenes/stage/stage.h"
#include "stage/result_window.h"
#include "stage/stage_mode_manager.h"
#include "stage/star_manager.h"

namespace scenes {
namespace {

namespace tween = engine::tween;
using engine::Ease;
using engine::Ref;
using engine::Vec3;
using Motion = CatManager::MotionType;

// One cat is the least and five the most; at a pitch of 92 five cats reach from -184 to 184.
constexpr int MostCats = 5;
constexpr float CatPitch = 92, CatsY = -290;
constexpr float HopHeight = 36, HopSeconds = 0.18f, HopStagger = 0.07f;
constexpr float StarFallSeconds = 0.43f;  // until a star's bounce first strikes its place
constexpr kit::Color Dusk = kit::Color::Hex(0x6f74a8);

// Follows the play instead of being told what happens: it reads the outcome from the logo's
// picture, its fading from the logo's alpha and the landing of stars from the StarManager's list.
// The outcome is read once, in OnStart, so the logo must have its final picture by then.
class ResultShow : public engine::Component {
 public:
  void OnStart() override {
    lost = play->resultLogo->spriteName() == "efect_5";
    // A battle can end without a loss and still not be won, so it needs battleWin as well before
    // the confetti falls.
    confetti->SetActive(!lost && (!StageModeManager::BattleFlag || play->battleWin));
    rays->node().SetActive(!lost);
    GatherCats();
  }

  void OnFrame() override {
    // The logo's alpha drives the island and the rays, so they appear together with it; values
    // above 1 are cut off.
    const float fade = std::min(play->resultLogo->color.a, 1.0f);
    // Dusk takes over from the shade of the banner before it.
    island->color = lost ? Dusk.WithAlpha(std::max(fade, 0.6f)) : engine::White.WithAlpha(fade);
    rays->color.a = fade;

    // Waits for one star at a time: landed is the index of the next one, and time counts only
    // while that star is switched on. CheerStar moves on to the next and starts the time from
    // zero.
    const auto& stars = play->starManager->starList;
    if (landed < std::ssize(stars) && stars[landed]->node().activeSelf()) {
      falling += engine::clock::Delta();
      if (falling >= StarFallSeconds) CheerStar(stars[landed]->node());
    }
  }

  // BuildResultShow fills these before the component starts.
  Ref<StageModeManager> play;
  Ref<engine::Sprite> island, rays, ring;
  Ref<engine::Node> confetti;
  Ref<engine::Particles> stardust;
  engine::Refs<engine::Particles> fireworks;
  engine::Refs<CatManager> cats;

 private:
  // Shares the places among the cats the room has, five at most. With an empty room the count is
  // still 1, and the branch below then calls ChangeCatCage without an index into the empty list.
  void GatherCats() {
    const auto owned = CageManager::GetCageCatsShuffle(0);
    // Before the room has any, the island's own cat comes.
    const int count = std::clamp(static_cast<int>(owned.size()), 1, MostCats);
    // Drops the cats that aren't needed. Their places stay hidden, and CheerStar then makes only
    // the visible ones hop.
    cats.resize(count);
    for (int i = 0; i < count; ++i) {
      CatManager& cat = *cats[i];
      // The place is moved here and the cat inside it hops, so the entrance and a hop can run
      // together without fighting over one position.
      engine::Node& place = *cat.node().parent();
      // Centres the row for any count: three cats stand at -92, 0 and 92, two at -46 and 46.
      place.localPosition.x = (i - (count - 1) / 2.0f) * CatPitch;
      place.SetActive(true);
      owned.empty() ? cat.ChangeCatCage() : cat.ChangeCatCage(owned[i]);
      cat.SetDefaultScale();
      // After a loss they all share one motion; otherwise two motions alternate along the row.
      cat.ChangeMotion(lost ? Motion::Down : i % 2 == 0 ? Motion::Stroke : Motion::Tail);
      cat.SetDirection(-place.localPosition.x);
      // Each cat rises from 80 below the screen's lower edge to its place, 0.1 seconds after the
      // one before it.
      tween::MoveFrom(place, tween::Y(-engine::ScreenHeight / 2 - 80),
                      {.time = 0.6f, .delay = 0.3f + 0.1f * i, .ease = Ease::OutBack});
    }
  }

  void CheerStar(const engine::Node& star) {
    falling = 0;
    ++landed;
    stardust->node().position(star.position());
    stardust->Play();
    ring->node().position(star.position());
    ring->node().localScale = Vec3(0.3f);
    ring->node().SetActive(true);
    tween::ScaleTo(ring, Vec3(1), {.time = 0.3f, .ease = Ease::OutQuad, .onComplete = [ring = ring] {
                                     ring->node().SetActive(false);
                                   }});
    tween::MoveFrom(play->resultWindow->window, tween::Y(-8), {.time = 0.4f, .ease = Ease::OutBounce});
    // The hop runs along the row as a wave; the fifth cat starts 0.28 seconds after the first.
    for (int i = 0; i < std::ssize(cats); ++i) Hop(cats[i]->node(), HopStagger * i);
    // The count has already gone up, so with three stars in the list this returns after the first
    // two and the fireworks go off at the third.
    if (landed < std::ssize(play->starManager->starList)) return;
    for (engine::Particles* firework : fireworks) firework->Play();
  }

  // Two moves make one hop, the second waiting until the first is over. With a delay of 0.14 the
  // cat is at the top at 0.32 and down again at 0.50. It lands at 0, the cat's resting height
  // inside its place.
  static void Hop(engine::Node& cat, float delay) {
    tween::MoveTo(cat, tween::Y(HopHeight), {.time = HopSeconds, .delay = delay, .ease = Ease::OutQuad});
    tween::MoveTo(cat, tween::Y(0), {.time = HopSeconds, .delay = delay + HopSeconds, .ease = Ease::InQuad});
  }

  bool lost = false;
  int landed = 0;
  float falling = 0;
};

}  // namespace

void BuildResultShow(kit::View behind, kit::View front, StageModeManager& play, std::string_view scenery) {
  auto& show = behind.Add<ResultShow>();
  show.play = play;
  show.island = behind.Sprite(scenery);
  show.rays = behind.Sprite("rays", {0, 130}, {900, 900});
  // Both start invisible, so nothing flashes up before OnFrame takes over their alpha.
  show.island->color.a = show.rays->color.a = 0;
  kit::Spin(show.rays->node(), 30);
  show.confetti = AddConfetti(behind).Hidden();
  // How many cats will come is known only when the show starts, so the full number is built hidden
  // and GatherCats uses what it needs.
  for (int i = 0; i < MostCats; ++i) show.cats.push_back(BuildCatIcon(behind.Group("Cat", {0, CatsY}).Hidden()));

  show.ring = front.Sprite("blast_ring", {0, 0}, {240, 240});
  show.ring->node().SetActive(false);
  show.stardust = AddBurst(front, {0, 0}, "star_on", 12, 380);
  // All three stars are greeted from both corners of the beach.
  for (float side : {-1, 1}) {
    engine::Particles& firework = AddBurst(front, {side * 230, -330}, "star_on", 22, 1300);
    // The two corners mirror each other around 90 degrees: the left one fires between 58 and 86,
    // the right one between 94 and 122.
    firework.direction = kit::Vec2(-14, 14) + (90 + side * 18);
    firework.lifetime = {1.2f, 1.9f};
    firework.startSize = {22, 44};
    firework.gravity = 520;
    show.fireworks.push_back(firework);
  }
}

}  // namespace scenes
