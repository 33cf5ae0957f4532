/*
 * Builds a cat's profile and the two popups that follow when a kitten leaves: a yes or no question
 * and a farewell scene between two houses. One CatStatusWindow holds the parts of all three. A
 * press on the farewell button asks it for the question, Yes asks it for the farewell, and the
 * opening of that popup starts the animation.
 */
#include "core/message_window.h"
#include "online/name_input_window.h"
#include "room/cage_manager.h"
#include "room/cat_status_window.h"
#include "scenes/online/online.h"
#include "scenes/room/figures.h"
#include "scenes/room/room.h"

namespace scenes {
namespace {

// Captions stand in one column and values in another, paired only by their heights: the counts at
// -26 and -80 match the captions there, so a row has to be moved in both.
void BuildFacts(const kit::Popup& popup, CatStatusWindow& profile) {
  const kit::View stage = popup.Group("Figure", {0, 132});
  stage.Sprite("glow", {0, -6}, {230, 150}).color = kit::Amber.WithAlpha(0.5f);
  stage.node().localScale = engine::Vec3(1.15f);
  profile.iconSprite = BuildCatIcon(stage);

  const auto caption = [&](float y, std::string_view icon) -> engine::Label& {
    popup.Icon(icon, {-134, y}, 36);
    return popup.Label({-110, y}, {}, kit::Body.Size(18).Left(), {84, 26});
  };
  const auto count = [&](float y) -> engine::Label& {
    return popup.Plate("panel_inset", {64, y}, {176, 42}).Label({0, 0}, {}, kit::Body.Size(22), {160, 30});
  };
  profile.catNameDesLabel = caption(32, "icon_cat");
  profile.strokeNumDesLabel = caption(-26, "icon_stroke");
  profile.eatNumDesLabel = caption(-80, "icon_food");
  profile.loveDesLabel = caption(-140, "icon_heart");

  const auto name =
      popup.PictureButton("field", {64, 32}, {176, 48}).Named("Name").Sends(profile, "OpenCatNameInputWindow");
  name.Icon("icon_pencil", {78, 14}, 32);
  profile.catNameLabel = name.Label({-4, 0}, {}, kit::Body, {144, 30});
  // The player types this name, so markup characters in it must show as plain text, and it has to
  // stay on one line of the field.
  profile.catNameLabel->wrap = profile.catNameLabel->markup = false;
  profile.noNameLabel = name.Label({-6, 0}, {}, kit::Note.Size(16), {144, 24});
  profile.strokeNumLabel = count(-26);
  profile.eatNumLabel = count(-80);
  profile.loveBarSprite = popup.Gauge({64, -140}, {176, 30}, kit::Pink);
  profile.loveMaxLabel = popup.Label({64, -139}, "MAX", kit::Bright.Size(20));

  const auto farewell = popup.Button(kit::Cancel, {0, -226}, {}, {260, 60}).Named("GoodBye");
  profile.desLabel = farewell.label();
  farewell.label().node().localPosition.x = -36;
  farewell.Icon("diamond", {54, 3}, 40);
  profile.numLabel = farewell.Label({92, 3}, {}, kit::Bright);
  profile.sellButton = farewell.Sends(profile, "OpenCheckWindow");
}

void BuildQuestion(kit::View parent, CatStatusWindow& profile) {
  const kit::Popup popup(parent, "FarewellQuestion", {400, 220});
  profile.checkWindow = popup.window();
  popup.Icon("block_8_1", {0, 132}, 92);
  popup.Message({0, 36}).fontSize = 22;
  popup.Button(kit::Cancel, {-88, -48}, {"いいえ", "No"}).Sends(popup.window(), "Close");
  popup.Button(kit::Go, {88, -48}, {"はい", "Yes"}).Sends(profile, "OepnGoodByeWindow");
}

void BuildFarewell(kit::View parent, CatStatusWindow& profile) {
  const kit::Popup popup(parent, "Farewell", {460, 340}, {"元気でね！", "Take care!"});
  profile.goodByeWindow = popup.window();
  popup.WhenOpened(profile, "StartGoodByeAnimation");
  popup.Sprite("farewell_lane", {0, -12});

  const auto house = [&](std::string_view sprite, float x) -> engine::Node& {
    engine::Sprite& picture = popup.Sprite(sprite, {x, -62});
    // Pivoted at the bottom, both houses stand on the line y = -62 whatever their heights.
    picture.pivot = engine::Pivot::Bottom;
    return picture.node();
  };
  profile.myHouseSprite = house("house_red", -140);
  profile.otherHouseSprite = house("house_blue", 140);

  // Moving and scaling are split over two nested nodes, so neither disturbs the other. The heart
  // is a child of the popup and does not follow the walker.
  const kit::View walker = popup.Group("Walker");
  profile.babyMove = walker;
  profile.babyScale = walker.Group("Size");
  profile.babySprite = BuildCatIcon(*profile.babyScale);
  profile.heartObject = kit::View(popup.Icon("heart", {0, 0}, 56).node()).Hidden();
  // The kitten starts at the red house, 22 above the ground line of -62, and comes out to 10 below
  // it. The second pair mirrors this in reverse at the blue house, over which the heart rises by
  // 72.
  profile.babyStartPosMy = {-140, -40};
  profile.babyEndPosMy = {-130, -72};
  profile.babyStartPosOther = {130, -72};
  profile.babyEndPosOther = {140, -40};
  profile.heartStartPos = {140, 20};
  profile.heartEndPos = {140, 92};
}

}  // namespace

void BuildProfile(kit::View parent, CageManager& cage) {
  const kit::Popup popup(parent, "Profile", {363, 440}, {"プロフィール", "Profile"}, {0, 20});
  auto& profile = popup.root().AddChild("Controller").Add<CatStatusWindow>();
  profile.catStatusWindow = popup.window();
  profile.titleLabel = popup.window().titleLabel;
  profile.catNameInputWindow = BuildNameWindow(parent, NameOf::Cat);
  cage.catStatusWindow = profile;

  // For a kitten the frame grows downward, to hold the farewell button.
  profile.background = popup.node().FindChild("panel")->Get<engine::Sprite>();
  // This keeps the top edge in place: 440 high with its top at 220, the frame ends at -220, and at
  // 520 it would end at -300. The farewell button reaches down to -256.
  profile.background->pivot = engine::Pivot::Top;
  profile.background->node().localPosition.y = 220;

  popup.CloseButton();
  BuildFacts(popup, profile);
  BuildQuestion(parent, profile);
  BuildFarewell(parent, profile);
}

}  // namespace scenes
