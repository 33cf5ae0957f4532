// Ads, sharing and the rest of what the phone offers, as they appear in the scenes. Each builder adds its component and
// builds and wires its windows under `parent`, which must stay active; its button goes under `buttonParent`.
#pragma once

#include "scenes/kit/kit.h"

class IconManager;
class LineSendMessageButtonCustom;
class MainManager;
class NormalTweetButton;
class RewardVideoButton;
class ScreenShotButton;
class TweetButtonCustom;

namespace scenes {

// A node that outlives its scene.
engine::Node& AddLasting(engine::Node& root, std::string name);

// What outlives scenes: the ads, the analytics, the notifications and the phone's dialogs.
void BuildLastingServices(engine::Node& root, MainManager& main);

// The hub's round button, shown while a video would give a life, with the offer and its heart gauge.
RewardVideoButton& BuildLifeVideo(engine::Node& parent, engine::Node& buttonParent, kit::Vec2 buttonAt);
// Makes a button play a video and send the message to the roulette when it has been watched.
RewardVideoButton& AddRouletteVideo(kit::ButtonView button, engine::Target roulette, std::string message);

// Makes a button share the component's `text`, which the caller sets along with its target and icons.
NormalTweetButton& AddShareButton(engine::Node& parent, kit::ButtonView button);
// Make a button tell friends of the game, for a life a day. They keep its caption themselves.
TweetButtonCustom& AddTweetForLife(engine::Node& parent, kit::ButtonView button);
LineSendMessageButtonCustom& AddTalkForLife(engine::Node& parent, kit::ButtonView button);

// The camera button and its preview. `frontPanel` is kept out of the photo.
ScreenShotButton& BuildScreenShot(engine::Node& parent, engine::Node& buttonParent, kit::Vec2 buttonAt,
                                  engine::Node& frontPanel);

// One of the maker's other apps as a square button. Without `download` it is the way to the maker's page.
IconManager& BuildPromoIcon(engine::Node& parent, kit::Vec2 at, float size, bool download = true);

}  // namespace scenes
