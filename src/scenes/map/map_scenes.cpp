#include "core/background_loader.h"
#include "engine/ui/camera.h"
#include "engine/ui/particles.h"
#include "engine/ui/scroll_view.h"
#include "progression/dog.h"
#include "progression/stage_icon.h"
#include "progression/stage_map_manager.h"
#include "progression/touch_move.h"
#include "room/cat_manager.h"
#include "scenes/hub/hub.h"
#include "scenes/map/map.h"
#include "scenes/map/routes.h"
#include "scenes/room/figures.h"

namespace scenes {
namespace {

using engine::Vec3;
using kit::Vec2;

const Vec2 Screen{engine::ScreenWidth, engine::ScreenHeight};
constexpr int AboveCatFaces = 101;
// The map's panels: the cat that wanders it, the dog, and over both the stage numbers, which either may stand on.
constexpr int CatPanel = 1, DogPanel = 2, NumberPanel = 3, EffectsPanel = 3;

// Keeps a few tiles of the old map's ground under the view, however far it scrolls.
class EndlessGround : public engine::Component {
 public:
  void OnLateFrame() override {
    node().localPosition.y = std::fmod(scrolled->localPosition.y, StageMapManager::CopyOffsetY);
  }

  engine::Ref<engine::Node> scrolled;
};

// The view may pass beyond the picture's top and bottom edges under the bars, and there its sea goes on.
class SeaBeyond : public engine::Component {
 public:
  void OnLateFrame() override {
    const std::string& picture = node().Get<engine::Sprite>()->spriteName();
    if (picture == shown) return;
    shown = picture;
    for (const auto& strip : strips) {
      if (strip) strip->spriteName(picture.empty() ? "" : picture + "_sea");
    }
  }

  engine::Refs<engine::Sprite> strips;

 private:
  std::string shown;
};

void BuildSeaBeyond(engine::Sprite& background) {
  auto& sea = background.node().Add<SeaBeyond>();
  // Half the screen at the widest zoom that the map's width allows is more than any bar hides.
  const Vec2 strip{background.size.x, Screen.y / 2 * background.size.x / Screen.x};
  constexpr float Overlap = 2;  // so that no seam shows between the picture and the strip
  const float away = (background.size.y + strip.y) / 2 - Overlap;
  for (const float side : {-1.0f, 1.0f}) {
    auto& sprite = kit::View(background.node()).Sprite("", {0, side * away}, strip);
    sprite.depth = background.depth - 1;
    sea.strips.emplace_back(sprite);
  }
}

StageIcon& BuildStageIcon(kit::View holder, StageMapManager& map, Vec2 at) {
  const auto button = holder.PictureButton("", at, {96, 96});
  auto& icon = button.Add<StageIcon>();
  icon.stageMapManager = map;
  icon.prizeBase = button.Plate("round_plain", {0, 0}, {92, 92}).Hidden();
  icon.sprite = button.Icon("frame_6_1", {0, 0}, 88);
  icon.lockIcon = button.Sprite("frame_6_1_locked");
  icon.lockIcon->depth = AboveCatFaces;

  // On the face, so that they appear with it when a stage opens.
  const kit::View face = icon.sprite->node();
  const kit::View number = face.Panel("Number", NumberPanel);
  icon.number = number;
  icon.number->localScale = Vec3(0.88f);  // so that three digits fit the face
  // A picture leaves the number no face to stand on: it steps to the side, on a plate of its own that reads over any
  // cat. It stays level with every other icon's number, so that whatever the map's edge lets show of one shows of it;
  // a corner above would pass under the clouds that hang from the top bar.
  const kit::View aside = face.Group("NumberAside", {30, 0});
  aside.node().localScale = Vec3(0.9f);
  icon.numberAside = aside;
  icon.numberPlate = number.Plate("number_plate", {0, 0}, {42, 42}).Hidden().node().Get<engine::Sprite>();
  icon.numberPlate->depth = AboveCatFaces;
  for (auto* digit : {&icon.num1, &icon.num2, &icon.num3, &icon.num4}) {
    *digit = number.Sprite("num_0");
    (*digit)->depth = AboveCatFaces + 1;
  }
  icon.star1 = face.Sprite("star_0", {-25, -32});
  icon.star3 = face.Sprite("star_0", {25, -32});
  icon.star2 = face.Sprite("star_0", {0, -37});
  icon.star1->depth = icon.star2->depth = icon.star3->depth = AboveCatFaces;
  return icon;
}

// Returns the icons' holder.
kit::View BuildRoad(kit::View ground, StageMapManager& map, const Route& route) {
  const kit::View holder = ground.Group("Icons");
  holder.node().localScale = Vec3(route.iconScale);
  map.stageIconManager = holder.Add<StageIconManager>();
  for (const Vec2& at : route.icons) map.stageIconManager->stageIconList.emplace_back(BuildStageIcon(holder, map, at));
  const Vec2 first = route.icons.front() * route.iconScale;
  map.finger = BuildFingerHint(ground, first + Vec2(0, 62), first);
  map.stageParticle = BuildStarBurst(ground.Panel("Effects", EffectsPanel), {0, 0});
  return holder;
}

void BuildDog(kit::View ground, engine::Node& camera) {
  const kit::View root = ground.Panel("Dog", DogPanel);
  auto& dog = root.Add<Dog>();
  dog.stageIconCamera = camera.AddChild("DogStart", Vec2(60, 60));  // beside the icon in view, not on it
  // It hops from its feet, which are nearer to the icon than the place that it walks to.
  dog.animationLayer = root.Group("Hop", {-16, -44});
  dog.sprite = kit::View(*dog.animationLayer).Sprite("frame_6_9", {0, 28}, {64, 64});
}

}  // namespace

engine::Particles& BuildStarBurst(kit::View parent, Vec2 at) {
  auto& burst = parent.Group("StarBurst", at).Add<engine::Particles>();
  burst.spriteName = "star_on";
  burst.burst = 20;
  burst.lifetime = {0.7f, 1.1f};
  burst.speed = {140, 340};
  burst.startSize = {16, 34};
  burst.spin = {-300, 300};
  burst.endScale = 0.4f;
  burst.gravity = 240;
  burst.drag = 2;
  return burst;
}

void BuildWorldMapScene(engine::Node& root, const std::string& name) {
  const Route route = LoadRoute(name);
  const kit::View ground = kit::View(root).Panel("Map", kit::Layer::Screen);
  auto& map = ground.Add<StageMapManager>();
  auto& camera = root.AddChild("MapCamera").Add<engine::Camera>();
  camera.depth = -1;
  ground.node().Get<engine::Panel>()->camera = camera;

  map.touchMove = ground.Add<TouchMove>();
  map.touchMove->camera = camera;
  map.touchMove->view = {{-Screen.x / 2, MapOpenBottom}, {Screen.x / 2, MapOpenTop}};
  map.touchMove->background = ground.Sprite("", {0, 0}, route.size);
  map.backgroundLoader = map.touchMove->background->node().Add<BackgroundLoader>();
  BuildSeaBeyond(*map.touchMove->background);

  const kit::View holder = BuildRoad(ground, map, route);
  map.catIcon = BuildCat(holder.Panel("Cat", CatPanel));
  // It must not take the taps meant for the icons that it walks over.
  if (map.catIcon && map.catIcon->boxCollider) map.catIcon->boxCollider->enabled(false);
  BuildDog(ground, camera.node());
}

void BuildOldMapScene(engine::Node& root) {
  const Route route = LoadRoute("StageMapOld");
  const kit::View scene = kit::View(root).Panel("Map", kit::Layer::Screen);
  auto& map = scene.Add<StageMapManager>();
  const kit::View tiles = scene.Group("Ground");
  for (int i = -1; i <= 2; ++i) tiles.Sprite("bg_old", {0, route.size.y * i}, route.size + Vec2(0, 2));

  const kit::ListView road = scene.List({0, 0}, Screen);
  road.scroll().padding = 0;
  tiles.Add<EndlessGround>().scrolled = road;
  map.oldDraggablePanel = road.panel();
  // The view scrolls as far as its widgets reach: from the first screen up to this mark.
  road.Sprite("white", {0, 0}, Screen).color.a = 0;
  engine::Sprite& upper = road.Sprite("white", {0, 0}, {1, 1});
  upper.color.a = 0;
  map.oldDragUpper = upper.node();
  BuildRoad(road, map, route);
}

}  // namespace scenes
