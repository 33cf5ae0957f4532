// Where the tours' fingers and messages stand against the windows they lead through and those they do not.
#include <algorithm>

#include "core/message_window.h"
#include "engine/ui/collider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"
#include "room_test.h"

namespace {

using Tour = RoomTest;

bool Under(const engine::Node& node, std::string_view holder) {
  for (const engine::Node* at = &node; at; at = at->parent()) {
    if (at->name == holder) return true;
  }
  return false;
}

// In the shown part of a popup, rather than on the dimmer behind it.
bool InWindow(const engine::Node& node, std::string_view popup) {
  for (const engine::Node* at = &node; at && at->parent(); at = at->parent()) {
    if (at->name == "Window" && at->parent()->name == popup) return true;
  }
  return false;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Where the tour's message shows, as the screen has it.
engine::Rect Bubble() {
  for (const auto& seen : engine::SurveyWidgets()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(seen.component);
    if (sprite && sprite->spriteName() == "bubble") return engine::ShownBounds(seen);
  }
  ADD_FAILURE() << "no message in sight";
  return {};
}

// The names of the controls, in the window or on the top bar, that lie under the message.
std::vector<std::string> CoveredControls(std::string_view window) {
  const engine::Rect bubble = Bubble();
  std::vector<std::string> covered;
  for (const auto& seen : engine::SurveyColliders()) {
    const engine::Node& node = seen.component->node();
    if (!InWindow(node, window) && !Under(node, "Header")) continue;
    const engine::Rect box =
        engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
    const engine::Rect shown{glm::max(box.min, seen.clip.min), glm::min(box.max, seen.clip.max)};
    if (engine::HasArea(shown) && Overlap(bubble, shown) && node.name != "Header") covered.push_back(node.name);
  }
  return covered;
}

class TourMessage : public RoomTest {
 protected:
  // Enters the room with its tour running, or the playground with the dress-up tour, and opens a window.
  void Open(const char* button, bool dressUp = false) {
    game.Run(dressUp ? "preference DressTutorialFlagKey 0" : "preference CatTutorialFlagKey 0");
    Enter(dressUp);
    game.Run(std::string("tap object ") + button);
    game.Wait(1);
  }
};

TEST_F(TourMessage, LeavesTheCatSelectFree) {
  game.Run("sql user update Tbl_User_Item set use_flag = 1 where category_id = 1");
  SaveData::instance->LoadUserCat();
  Open("CatCounter");
  game.Run("expect text Please tap the cat.");
  EXPECT_THAT(CoveredControls("Collection"), testing::IsEmpty());
}

TEST_F(TourMessage, LeavesTheShopsTabsFree) {
  game.Run("sql user update Tbl_User_Item set use_flag = -1 where category_id = 3");
  Open("FurnitureShopButton");
  game.Run("expect text Try to buy food bowl.");
  EXPECT_THAT(CoveredControls("FurnitureShop"), testing::IsEmpty());
}

TEST_F(TourMessage, LeavesTheGachaFree) {
  Open("GachaButton", true);
  game.Run("expect text free chance");
  EXPECT_THAT(CoveredControls("Gacha"), testing::IsEmpty());
}

// Whether the first of the tour's widgets is drawn after the last of the window's.
bool TourOver(std::string_view window) {
  int shown = -1, tour = -1, index = 0;
  for (const auto& seen : engine::SurveyWidgets()) {
    const engine::Node& node = seen.component->node();
    if (Under(node, window)) shown = index;
    if (Under(node, "Tour") && tour < 0) tour = index;
    ++index;
  }
  EXPECT_GE(tour, 0) << "no tour in sight";
  EXPECT_GE(shown, 0) << window << " is not in sight";
  return tour > shown;
}

TEST_F(Tour, AWindowThatTheTourDoesNotLeadThroughCoversIt) {
  game.Run("preference DressTutorialFlagKey 0");
  Enter();
  game.Run("expect text Dress up tutorial willl start.");
  game.Run("tap object FurnitureShopButton");
  game.Wait(1);
  EXPECT_FALSE(TourOver("FurnitureShop")) << "the tour is drawn over the shop";
}

// The bowl's step points into the room: the cat select, opened meanwhile, hides it rather than wearing its finger on a
// cat that the step does not mean.
TEST_F(Tour, AWindowThatTheStepIsNotAboutCoversIt) {
  game.Run("preference CatTutorialFlagKey 0");
  Enter();
  game.Run("expect text Do not forget to give food");
  game.Run("tap object CatCounter");
  game.Wait(1);
  game.Run("expect text Cat Select");
  EXPECT_FALSE(TourOver("Collection")) << "the bowl's finger is drawn over the cat select";
}

// The dress finger points at a part beneath the tabs: its hand lies on none of them, or a tap meant for the part would
// change the tab.
TEST_F(Tour, TheDressFingerOnAPartLeavesTheTabsFree) {
  game.Run("sql user insert into Tbl_User_Item values (17, 1, 1, '', 1, 0, 0, 0, 0)");
  SaveData::instance->SetDressList(DressType::head, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  data().gachaFree = 1;
  game.Run("preference DressTutorialFlagKey 4");
  Enter(true);
  game.Run("until text Dress up hamster");
  game.Run("follow");
  game.Run("until text Please select partd");
  game.Wait(0.5f);
  game.Run("tap object Wardrobe/Head");
  game.Run("until text longe press");
  game.Wait(0.5f);
  std::optional<engine::Rect> hand;
  for (const auto& seen : engine::SurveyWidgets()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(seen.component);
    if (sprite && sprite->spriteName() == "tutorial_finger" && Under(sprite->node(), "DressFinger")) {
      hand = engine::ShownBounds(seen);
    }
  }
  ASSERT_TRUE(hand) << "no dress finger in sight";
  std::vector<std::string> covered;
  for (const auto& seen : engine::SurveyColliders()) {
    const engine::Node& node = seen.component->node();
    if (!InWindow(node, "Wardrobe") || Under(node, "Grid")) continue;
    const engine::Rect box =
        engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
    if (Overlap(*hand, box)) covered.push_back(node.name);
  }
  EXPECT_THAT(covered, testing::IsEmpty());
}

// In the playground the first message stands under the button back to the room: the button shows whole, as a tap
// through the message reaches it.
TEST_F(Tour, TheDressMessageLeavesTheWayBackFree) {
  game.Run("preference DressTutorialFlagKey 0");
  Enter(true);
  game.Run("until text free chance");
  game.Wait(0.5f);
  const engine::Rect bubble = Bubble();
  bool found = false;
  for (const auto& seen : engine::SurveyColliders()) {
    if (seen.component->node().name != "Playground") continue;
    found = true;
    const engine::Rect box =
        engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
    EXPECT_FALSE(Overlap(bubble, box)) << "the message covers the button back to the room";
  }
  EXPECT_TRUE(found) << "no button back to the room";
}

}  // namespace
