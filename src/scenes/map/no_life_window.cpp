/*
 * Builds the window for a player who has run out of hearts, with ways to get more: buying them, or
 * the social buttons, which helpers from the services wire up. The component sits on the popup's
 * root and keeps references to the parts that change, such as the title and the button captions,
 * which start empty.
 */
#include "progression/no_life_window.h"

#include "core/message_window.h"
#include "scenes/map/map.h"
#include "scenes/services/services.h"

NoLifeWindow& scenes::BuildNoLifeWindow(engine::Node& parent) {
  auto popup = kit::Popup(parent, "NoLifeWindow", {420, 520});
  auto& noLife = popup.root().Add<NoLifeWindow>();
  noLife.noLifeWindow = popup.window();
  noLife.titleLabel = popup.Label({0, 196}, {}, kit::Heading.Tint(kit::Pink), {330, 72});

  const kit::View picture = popup.Plate("panel_inset", {0, 64}, {360, 170});
  kit::Pulse(picture.Icon("cat1_24", {0, 34}, 130).node(), 1.03f, 1.4f);
  // Five hearts, centred: 46 apart and 42 wide, from -92 to 92.
  for (int i = -2; i <= 2; ++i) picture.Icon("heart_empty", {46.0f * i, -52}, 42);

  const auto buy = popup.Button(kit::Gold, {0, -66}, {"ライフを回復", "Refill hearts"}, {300, 66});
  buy.Sends(noLife, "Life").Icon("add_life", {-140, 6}, 64);

  const auto tweet = popup.Button(kit::Blue, {0, -138}, {}, {200, 52}).Named("Tweet");
  noLife.tweetButtonLabel = tweet.label();
  AddTweetForLife(parent, tweet);
  AddTalkForLife(parent, popup.Button(kit::Go, {0, -198}, {}, {200, 52}));
  // Hangs below the window, whose bottom edge is at -260.
  const auto invite = popup.Button(kit::Blue, {0, -296}, {}, {200, 52}).Named("Invite");
  noLife.facebookButton = invite;
  noLife.facebookButtonLabel = invite.label();

  noLife.moreObject = popup.Group("More", {148, -170});
  BuildPromoIcon(*noLife.moreObject, {0, 0}, 64, false);
  // An empty node: nothing is drawn here, but the field has something to refer to.
  noLife.tapJoyObject = popup.Group("OfferWall");
  noLife.adIcon = popup.Group("AdIcon", {-148, -170});
  BuildPromoIcon(*noLife.adIcon, {0, 0}, 64);
  popup.CloseButton();
  return noLife;
}
