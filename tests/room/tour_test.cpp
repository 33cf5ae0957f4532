// Where the tours' fingers and messages stand against the windows they lead through and those they do not.
#include <algorithm>

#include "core/message_window.h"
#include "engine/draw/pictures.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"
#include "engine/ui/widget_tween.h"
#include "room_test.h"
#include "scenes/kit/kit.h"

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
    // The top bar's board only takes the taps that miss its counters.
    if (engine::HasArea(shown) && Overlap(bubble, shown) && node.name != "Header" && node.name != "bar_wood")
      covered.push_back(node.name);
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

// The top bar, the floor and the body of a list take the taps that miss everything on them.
bool Backdrop(const engine::Node& node) {
  return node.name == "Header" || node.name == "BareFloor" || node.name == "Content";
}

// Within a tour's finger, which for a part moves into the wardrobe's list.
bool InFinger(const engine::Node& node) { return Under(node, "TourFinger") || Under(node, "DressFinger"); }

// The controls and words that the shown tour hand lies on, in the window the step is about or, without one, anywhere
// outside the tour: all but the control it points at and that control's own words.
std::vector<std::string> UnderTheHand(std::string_view window) {
  const auto widgets = engine::SurveyWidgets();
  std::vector<const engine::Seen<engine::Widget>*> hands;
  for (const auto& seen : widgets) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(seen.component);
    if (sprite && sprite->spriteName() == "tutorial_finger" && InFinger(sprite->node())) hands.push_back(&seen);
  }
  if (hands.size() != 1) return {fmt::format("{} hands in sight", hands.size())};
  // Where the hand is painted, a point a unit, on the screen, at either end of its bob.
  const engine::Seen<engine::Widget>& hand = *hands.front();
  const engine::Rect picture = hand.component->Bounds();
  const int width = static_cast<int>(picture.size().x), height = static_cast<int>(picture.size().y);
  const engine::Image image = engine::Picture::Find("tutorial_finger")->Rasterise(width, height);
  engine::Node& drawn = hand.component->node();
  const engine::Vec3 now = drawn.localPosition;
  const auto* bob = drawn.Get<engine::PositionTween>();
  std::vector<std::vector<engine::Vec2>> paints;
  for (const engine::Vec3& end : bob ? std::vector{bob->from, bob->to} : std::vector{now}) {
    drawn.localPosition = end;
    const engine::Affine toScreen = engine::NodeToScreen(drawn);
    auto& paint = paints.emplace_back();
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        if ((image.Row(row)[column] >> 24) < 0x80) continue;
        paint.push_back(toScreen * engine::Vec2(picture.min.x + column + 0.5f, picture.max.y - row - 0.5f));
      }
    }
  }
  drawn.localPosition = now;
  // A sliver under the edge of the hand, a twentieth at most of a control or of one letter's square, leaves it whole to
  // the eye; a line is read letter by letter, so that share of its whole length is too much.
  const float pixel = std::abs(hand.toScreen.Determinant());
  const auto painted = [&](const engine::Rect& box, float whole) {
    return engine::HasArea(box) && std::ranges::any_of(paints, [&](const auto& paint) {
             return std::ranges::count_if(paint, [&](engine::Vec2 spot) { return box.Contains(spot); }) * pixel >
                    whole / 20;
           });
  };
  // The scene's fingers point 56 above their node, which holds the hand that holds the picture.
  const engine::Node& finger = *hand.component->node().parent()->parent();
  const engine::Vec2 at = engine::NodeToScreen(finger) * engine::Vec2(0, 56);

  const auto colliders = engine::SurveyColliders();
  const engine::Node* target = nullptr;
  engine::Rect targetBox{};
  for (auto seen = colliders.rbegin(); seen != colliders.rend() && !target; ++seen) {
    if (!engine::Covers(*seen, at)) continue;
    target = &seen->component->node();
    targetBox = engine::Enclose(seen->toScreen, engine::Rect::Around(seen->component->center, seen->component->size));
  }
  const auto counts = [&](const engine::Node& node, std::string_view within) {
    if (InFinger(node) || (!within.empty() && !InWindow(node, within))) return false;
    for (const engine::Node* above = &node; above; above = above->parent()) {
      if (above == target) return false;
    }
    return true;
  };
  std::vector<std::string> under;
  const auto leaves = [&](const engine::Rect& room, std::ptrdiff_t spared) {
    return std::ranges::any_of(paints, [&](const auto& paint) {
      return std::ranges::count_if(paint, [&](engine::Vec2 spot) { return !room.Contains(spot); }) > spared;
    });
  };
  // It shows whole, at either end of its bob.
  if (leaves({engine::Vec2(0), engine::Vec2(engine::ScreenWidth, engine::ScreenHeight)}, 0))
    under.push_back("the screen's edge");
  // Pointing at something on a window's paper, the hand keeps to the paper, off the frame's wood and what lies beyond;
  // at what stands on the frame, as its close button does, it keeps to the window, off what the window covers,
  // but for as far as that control stands out.
  if (const engine::Sprite* frame = target && !window.empty() ? kit::FrameAround(*target) : nullptr) {
    constexpr float Wood = 11;  // as the frame's picture draws it
    const engine::Rect bounds = frame->Bounds();
    const engine::Affine toScreen = engine::NodeToScreen(frame->node());
    const engine::Rect paper =
        engine::Enclose(toScreen, engine::Rect::Around(bounds.center(), bounds.size() - 2 * Wood));
    const engine::Rect frameBox = engine::Enclose(toScreen, bounds);
    const engine::Rect whole{glm::min(frameBox.min, targetBox.min), glm::max(frameBox.max, targetBox.max)};
    const bool onPaper = paper.Contains(targetBox.min) && paper.Contains(targetBox.max);
    if (onPaper && leaves(paper, std::ssize(paints.front()) / 20)) under.push_back("the frame");
    if (!onPaper && leaves(whole, std::ssize(paints.front()) / 20)) under.push_back("beyond the window");
  }
  for (const auto& seen : colliders) {
    const engine::Node& node = seen.component->node();
    const engine::Rect box =
        engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
    const engine::Rect shown{glm::max(box.min, seen.clip.min), glm::min(box.max, seen.clip.max)};
    if (counts(node, window) && !Backdrop(node) && painted(shown, shown.size().x * shown.size().y)) {
      under.push_back(node.name);
    }
  }
  // Words anywhere count, as they show through a window's dimmer, unless a picture drawn over them hides them.
  const auto covered = [&](auto seen, engine::Vec2 at) {
    return std::any_of(std::next(seen), widgets.end(), [&](const auto& over) {
      return over.alpha > 0.9f && !dynamic_cast<const engine::Label*>(over.component) &&
             !InFinger(over.component->node()) && engine::ShownBounds(over).Contains(at);
    });
  };
  for (auto seen = widgets.begin(); seen != widgets.end(); ++seen) {
    const auto* label = dynamic_cast<const engine::Label*>(seen->component);
    if (!label || label->PlainText().empty() || !counts(label->node(), {})) continue;
    for (const engine::Rect& line : label->PrintedLines()) {
      const engine::Rect box = engine::Enclose(seen->toScreen, line);
      const engine::Rect shown{glm::max(box.min, seen->clip.min), glm::min(box.max, seen->clip.max)};
      if (!covered(seen, shown.center()) && painted(shown, box.size().y * box.size().y)) {
        under.push_back(fmt::format("\"{}\"", label->PlainText()));
        break;
      }
    }
  }
  return under;
}

// Each tour by the taps it asks for, in either language: at each step the hand lies beside what it points at, on none
// of its neighbours and none of the words around it.
class TourHand : public RoomTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    engine::Prefs().SetInt(MainManager::settingLanguageKey, GetParam());
    engine::Prefs().SetInt(MainManager::settingButtonLanguageKey, GetParam());
  }

  void Step(std::string_view name, std::string_view window = {}) {
    game.Wait(1);
    EXPECT_THAT(UnderTheHand(window), testing::IsEmpty()) << "at " << name;
    // The message, where there is one, is legible and lies on none of the controls in sight.
    for (const auto& seen : engine::SurveyWidgets()) {
      const auto* label = dynamic_cast<const engine::Label*>(seen.component);
      if (!label || label->PlainText().empty() || !Under(label->node(), "Tour")) continue;
      EXPECT_GE(label->fontSize * std::sqrt(std::abs(seen.toScreen.Determinant())), 14) << "at " << name;
      EXPECT_THAT(CoveredControls(window), testing::IsEmpty()) << "at " << name;
    }
  }
  void Next(std::string_view name, std::string_view window = {}, float wait = 0) {
    game.Run("follow");
    game.Wait(wait);
    Step(name, window);
  }
};

// As a new player comes home: with the first stage's cat only, not yet in the room, and none of the furniture to come.
TEST_P(TourHand, RoomTour) {
  game.Run(
      "sql user delete from Tbl_User_Item where (category_id = 1 and item_id <> 1) or category_id = 4 "
      "or category_id between 11 and 16");
  game.Run("sql user update Tbl_User_Item set use_flag = -1 where category_id in (1, 3)");
  SaveData::instance->LoadUserCat();
  game.Run("preference CatTutorialFlagKey 0");
  Enter();
  Step("the cat counter");
  Next("the cat", "Collection");
  Next("the cat select's close button", "Collection");
  Next("the shop's sign");
  Next("the bowls' tab", "FurnitureShop");
  Next("the first bowl", "FurnitureShop");
  Next("the shop's close button", "FurnitureShop");
  Next("the bowl");
}

TEST_P(TourHand, DressUpTour) {
  game.Run("sql user insert into Tbl_User_Item values (17, 1, 1, '', 1, 0, 0, 0, 0)");
  SaveData::instance->SetDressList(DressType::head, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  game.Run("preference DressTutorialFlagKey 0");
  Enter();
  Step("the playground's button");
  Next("the gacha's sign", {}, 2);
  Next("the free draw", "Gacha");
  Next("the gacha's close button", "Gacha", 8);
  Next("the dress counter");
  Next("the head's tab", "Wardrobe");
  Next("the hat", "Wardrobe");
  Next("the wardrobe's close button", "Wardrobe");
}

// A part in the list's top row, away from its ends: every side of it holds a tab or another part, so the hand must lie
// on some control, but turned down among the parts it leaves every word whole.
TEST_P(TourHand, DressUpTourToAPartAmidTheList) {
  data().gachaFree = 1;
  SaveData::instance->SetDressList(DressType::face, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  game.Run("preference DressTutorialFlagKey 0");
  Enter();
  game.Wait(1);
  // The dress counter, the face's tab, the moustache.
  for (const float wait : {3.0f, 1.0f, 1.0f}) {
    game.Run("follow");
    game.Wait(wait);
  }
  std::vector<std::string> words;
  std::ranges::copy_if(UnderTheHand("Wardrobe"), std::back_inserter(words),
                       [](const std::string& under) { return under.starts_with('"'); });
  EXPECT_THAT(words, testing::IsEmpty()) << "at the moustache";
}

INSTANTIATE_TEST_SUITE_P(, TourHand, testing::Values(MainManager::languageEnglish, MainManager::languageJapanese),
                         [](const auto& language) {
                           return language.param == MainManager::languageJapanese ? "Japanese" : "English";
                         });

}  // namespace
