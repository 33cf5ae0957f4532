// Each lesson, played as its finger shows.
#include "stage/tutorial.h"

#include "engine/draw/pictures.h"
#include "engine/ui/collider.h"
#include "engine/ui/survey.h"
#include "play.h"

namespace {

struct Lesson : Play {
  bool MessageUp() const { return play->tutorial->messageWindow->openFlag(); }
  auto Grabbable() const {
    return std::ranges::count_if(board->cells(), [](Block* block) { return block->catchForgive; });
  }
  void ExpectFreePlay() {
    EXPECT_FALSE(MessageUp());
    EXPECT_EQ(Grabbable(), std::ssize(board->cells()));
    for (Block* block : board->cells()) EXPECT_EQ(block->sprite->depth, 0);
  }
  // Where the finger's picture shows, in screen units from the bottom.
  static engine::Rect HandBounds(const engine::Node& finger) {
    for (const auto& seen : engine::SurveyWidgets()) {
      for (const engine::Node* at = &seen.component->node(); at; at = at->parent()) {
        if (at == &finger) return engine::ShownBounds(seen);
      }
    }
    ADD_FAILURE() << "no finger in sight";
    return {};
  }
  // Where the finger's picture is painted, as a test of a point in screen units from the bottom.
  static std::function<bool(engine::Vec2)> HandOver(const engine::Node& finger) {
    for (const auto& seen : engine::SurveyWidgets()) {
      for (const engine::Node* at = &seen.component->node(); at; at = at->parent()) {
        if (at != &finger) continue;
        const engine::Rect bounds = seen.component->Bounds();
        const int width = static_cast<int>(bounds.size().x), height = static_cast<int>(bounds.size().y);
        auto image =
            std::make_shared<engine::Image>(engine::Picture::Find("tutorial_finger")->Rasterise(width, height));
        return [=, fromScreen = seen.toScreen.Inverse()](engine::Vec2 point) {
          const engine::Vec2 local = fromScreen * point;
          const int column = static_cast<int>(std::floor(local.x - bounds.min.x));
          const int row = static_cast<int>(std::floor(bounds.max.y - local.y));
          return column >= 0 && column < width && row >= 0 && row < height && (image->Row(row)[column] >> 24) >= 0x80;
        };
      }
    }
    ADD_FAILURE() << "no finger in sight";
    return [](engine::Vec2) { return false; };
  }
  // The fingertip, not the hint, so that the two are held to agree.
  void FollowFinger(bool lineInSight = true) {
    ASSERT_TRUE(MessageUp());
    ASSERT_EQ(Grabbable(), 2);
    const engine::Node& finger = *play->tutorial->fingerList[0];
    const auto tip = [&] {
      const engine::Vec2 at = finger.LocalToWorld() * engine::Vec2(0, 36);
      return drive::Vec2(240 + at.x, 400 - at.y);
    };
    // The line the swap makes, which the lesson shows as much as the swap.
    const auto lined = board->LinedUpBy(*board->hintBlockA, *board->hintBlockB);
    // Two specials, or a rainbow, clear without a line.
    const bool plain = board->hintBlockA->Matches() && board->hintBlockB->Matches() &&
                       (board->hintBlockA->type == BlockType::Normal || board->hintBlockB->type == BlockType::Normal);
    if (plain) {
      EXPECT_GE(std::ssize(lined), 3) << "the swap lines nothing up";
    }
    std::vector<drive::Vec2> path;
    std::vector<std::function<bool(engine::Vec2)>> hands;
    for (int frame = 0; frame < 125; ++frame, game.Frames()) {
      path.push_back(tip());
      hands.push_back(HandOver(finger));
    }
    const auto jump = std::ranges::adjacent_find(path, [](auto a, auto b) { return glm::distance(a, b) > 20; });
    ASSERT_NE(jump, path.end());
    // All the way along, the hand leaves in sight both the block to move and the one to swap with.
    for (const drive::Vec2& block : {jump[1], jump[0]}) {
      const engine::Vec2 middle{block.x, 800 - block.y};
      EXPECT_EQ(std::ranges::count_if(hands, [&](const auto& over) { return over(middle); }), 0);
    }
    for (const Block* block : lineInSight ? lined : decltype(lined){}) {
      const engine::Vec2 middle = board->ScreenPosition(*block);
      EXPECT_EQ(std::ranges::count_if(hands, [&](const auto& over) { return over(middle); }), 0)
          << "the hand hides the line's block at " << block->indexX << ", " << block->indexY;
    }
    EXPECT_TRUE(board->hintBlockA->catchForgive && board->hintBlockB->catchForgive);

    const int moves = play->restTouch();
    game.Drag(jump[1], jump[0]);
    Settle();
    EXPECT_EQ(play->restTouch(), moves - 1);
  }
};

TEST_F(Lesson, GuidedSwapsMatchAndThenFreeTheBoard) {
  // The hand leaves the line in sight too, except on stage 3's middle two swaps, where the line runs through the
  // swap across its way and the screen's edge or the line takes every side of it.
  const struct {
    int stage, swaps;
    bool endsOnTap;
    std::vector<int> lineHidden = {};
  } lessons[] = {{1, 1, true}, {3, 4, false, {1, 2}}, {4, 2, false}, {5, 2, false},
                 {6, 1, true}, {10, 1, false},        {37, 1, false}};
  for (const auto& lesson : lessons) {
    SCOPED_TRACE(lesson.stage);
    Open(lesson.stage, lesson.stage - 1);
    SkipTalk();
    play->scoreStar1 = OutOfReach;
    for (int swap = 0; swap < lesson.swaps; ++swap)
      ASSERT_NO_FATAL_FAILURE(FollowFinger(std::ranges::find(lesson.lineHidden, swap) == lesson.lineHidden.end()));
    if (lesson.endsOnTap) {
      EXPECT_TRUE(MessageUp());
      game.Tap({240, 20});
    }
    ExpectFreePlay();
  }
}

TEST_F(Lesson, MessagesAndPicturesCloseOnATap) {
  for (int stage : {2, 7, 15, 451, 501, 526}) {
    SCOPED_TRACE(stage);
    Open(stage, stage - 1);
    EXPECT_TRUE(MessageUp());
    game.Tap({240, 20});
    EXPECT_FALSE(MessageUp());
    const int moves = play->restTouch();
    StartMove();
    EXPECT_EQ(play->restTouch(), moves - 1);
  }
}

TEST_F(Lesson, TheHammerIsLentAndMustBeUsed) {
  Open(8, 7);
  play->scoreStar1 = OutOfReach;
  EXPECT_EQ(player().hammerPoint, 1);
  Tap("Hammer");
  Tap("Hammer");
  EXPECT_TRUE(MessageUp());
  EXPECT_EQ(Grabbable(), 0);
  // The finger points at the item from just short of it.
  game.Frames(2);
  const engine::Rect hand = HandBounds(*play->tutorial->fingerList[0]);
  std::optional<engine::Rect> item;
  for (const auto& seen : engine::SurveyColliders()) {
    if (seen.component->node().name == "Hammer")
      item = engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
  }
  ASSERT_TRUE(item) << "no hammer in sight";
  const engine::Vec2 apart = glm::max(glm::max(item->min - hand.max, hand.min - item->max), engine::Vec2(0));
  EXPECT_LE(glm::length(apart), 20) << "the hand is " << apart.x << ", " << apart.y << " from the hammer";
  Tap("Hammer");
  game.Tap(Point(*board->GetNormalBlock().at(10)));
  game.Wait(3);
  EXPECT_EQ(player().hammerPoint, 0);
  ExpectFreePlay();
  game.Run("expect no object Hammer");
}

TEST_F(Lesson, ASwapThatWinsTheStageEndsIt) {
  Open(6, 5);
  Simplify();
  play->scoreStar1 = 1;
  Drag(*board->hintBlockA, *board->hintBlockB);
  game.Until([&] { return play->resultFlag; }, "the clear");
  game.Wait(1);
  EXPECT_FALSE(MessageUp());
}

TEST_F(Lesson, AClearedStageHasItsBriefingInstead) {
  player().stageStars.assign(2, 1);
  Load(2);
  game.Wait(1);
  game.Run("expect text Mission");
  ExpectFreePlay();
}

}  // namespace
