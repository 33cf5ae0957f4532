/*
 * Runs a stage as a loop of look, act and step: each pass answers the present state with at most
 * one tap, drag or hammer use, then runs a frame and looks again until the result or continue
 * window opens. Talks and notices come before moves, and moves before a lesson's message. The time
 * of the last move that counted is shared state: it paces timed stages and tells when to give up.
 * Failures leave as exceptions.
 */
#include "drive/autoplay.h"

#include "core/message_window.h"
#include "drive/driver.h"
#include "drive/move_choice.h"
#include "drive/sight.h"
#include "engine/scene/world.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/talk_event.h"
#include "stage/time_gauge.h"
#include "stage/tutorial.h"

namespace drive {
namespace {

constexpr double SecondsPerTimedMove = 2.5;  // a brisk player's pace
constexpr double Patience = 240;             // seconds without a move; a long cascade or a clear's show takes far less
constexpr float WindowSeconds = 0.6f;
constexpr Vec2 EmptySpot{240, 20};

class Player {
 public:
  Player(Driver& game, StageModeManager& play) : game_(game), play_(play), board_(play.blockManager) {}

  Outcome Play() {
    while (!play_->resultWindow->node().activeSelf() && !play_->continueWindow->openFlag()) {
      if (engine::clock::RealTime() - lastMove_ > Patience) GiveUp();
      Act();
      game_.Frames();
    }
    const bool won = play_->starTotal > 0;
    // A win is judged by stars alone. The moves left are held at 0 or more, so a count of -1 is
    // reported as 0.
    return {.won = won,
            .score = play_->score->currentValue,
            .movesLeft = won ? std::max(play_->restTouchClear, 0) : 0,
            .stars = play_->starTotal,
            .stalemate = board_->stalemateFlag};
  }

 private:
  // Tells a board that is stuck from one that is still scoring.
  [[noreturn]] void GiveUp() {
    // The score is read before and after two seconds of game time: a rise means that scoring still
    // goes on, an equal score that the board is stuck.
    const int score = play_->score->currentValue;
    game_.Wait(2);
    throw Failure(play_->score->currentValue > score ? "a cascade does not end" : "the stage takes no move");
  }

  void Act() {
    if (play_->talkEvent->node().activeSelf()) return Dismiss();
    // Once the result is decided the bot keeps its hands off, and the loop runs frames until the
    // window opens.
    if (play_->resultFlag) return;
    if (play_->specialCatWindow->openFlag() || board_->stalemateFlag) return Dismiss();
    if (!ReadyToSwap()) return;
    if (const auto move = ChooseMove(*play_); move && !LessonAwaitsTap()) return Swap(*move->first, *move->second);
    if (play_->tutorial->messageWindow->openFlag()) AnswerLesson();
  }

  bool ReadyToSwap() {
    // The exchange stores this look and yields the one before, so looks of busy, calm, calm give
    // false, false, true. It must run at every look, which is why it stands first in the test.
    const bool calm = board_->Settled() && !board_->stopFlag && !board_->swapEndFlag &&
                      !board_->missionWindowWindow->activeInHierarchy();
    // The turn's end may start something in the frame after it, such as a lesson's next step.
    if (!std::exchange(wasCalm_, calm) || !calm) return false;
    return !play_->timeGauge->Timed() || engine::clock::RealTime() - lastMove_ >= SecondsPerTimedMove;
  }

  int Catchable() const {
    return static_cast<int>(std::ranges::count_if(board_->cells(), [](Block* cell) { return cell->catchForgive; }));
  }

  // A lesson that guides a swap leaves only that pair free.
  bool LessonAwaitsTap() const { return play_->tutorial->messageWindow->openFlag() && Catchable() != 2; }

  void AnswerLesson() {
    game_.Wait(WindowSeconds);
    const auto hammer = Catchable() == 0 ? FindObject("Hammer") : std::nullopt;
    if (!hammer || play_->tutorial->gimmickTutorial->activeSelf()) return game_.Tap(EmptySpot);

    game_.Tap(*hammer);
    game_.Wait(WindowSeconds);
    // The hammer goes to the middle block of the list: of 5 blocks, the one at index 2. An empty
    // list makes at() throw.
    const engine::Refs<Block> blocks = board_->GetNormalBlock();
    game_.Tap(Point(*blocks.at(blocks.size() / 2)));
    game_.Wait(3);
  }

  void Dismiss() {
    game_.Wait(WindowSeconds);
    for (const char* button : {"OK", "Close"}) {
      if (const auto point = FindObject(button)) return game_.Tap(*point);
    }
  }

  Vec2 Point(const Block& cell) const { return Flipped(board_->ScreenPosition(cell)); }

  void Swap(const Block& from, const Block& to) {
    const int movesBefore = play_->restTouch();
    game_.Drag(Point(from), Point(to), 0.05f);
    // Forces two fresh calm looks before the next swap.
    wasCalm_ = false;
    // The count also falls on a stage without a limit.
    if (play_->restTouch() != movesBefore) lastMove_ = engine::clock::RealTime();
  }

  Driver& game_;
  engine::Ref<StageModeManager> play_;
  engine::Ref<BlockManager> board_;
  double lastMove_ = engine::clock::RealTime();
  bool wasCalm_ = false;
};

}  // namespace

Outcome Autoplay(Driver& game) {
  game.Frames();
  StageModeManager* play = engine::world::FindFirst<StageModeManager>();
  if (!play) throw Failure("no stage is being played");
  return Player(game, *play).Play();
}

}  // namespace drive
