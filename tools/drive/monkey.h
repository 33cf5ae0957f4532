// A player who does anything: taps, drags, keys, typing, absences and restarts, by turns in haste and at leisure. It
// prefers the buttons that it has pressed least and knows a good move when it sees one, which takes it deep into the
// game. It fails when the game throws, a board needs its watchdog, a screen cannot be left short of quitting, or the
// audit (audit.h) does. One seed and one save always give the same run; --verbose lists its events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drive/audit.h"
#include "drive/sight.h"
#include "engine/core/random.h"
#include "engine/scene/ref.h"

class MessageWindow;
class StageModeManager;

namespace drive {

class Driver;

class Monkey {
 public:
  struct Tally {
    std::string name;
    int count = 0;
    RECORD_FIELDS(name, count)
  };

  // What it carries across a restart. The tallies are sorted by name.
  struct Memory {
    int events = 0, starts = 0;
    int64_t seed = 0;  // the first start's, which replays the whole run
    Holdings holdings;
    std::vector<Tally> scenes, windows;  // The events in each.
    std::vector<Tally> targets;          // The taps on each.
    std::vector<Tally> exits;            // How often each button was the last before its scene ended.
    RECORD_FIELDS(events, starts, seed, holdings, scenes, windows, targets, exits)
  };

  Monkey(Driver& game, Memory& memory);

  // A run that comes back after a restart names itself if it dies before its first event.
  static void Resuming(const Memory& memory);

  // Gives the number of events made: fewer when the game has closed, or when the monkey wants it started again.
  int Run(int events);
  // Some seconds, hours or days.
  double Absence();
  // As JSON.
  std::string Report() const;

 private:
  enum class Mood { Frantic, Curious, Playing };

  void Observe();
  void EnterScene();
  bool Neglected(const std::string& scene);
  void RequireWayOut();
  void Act();

  void TapTarget();
  void TapAnywhere();
  void DragTarget();
  void Swipe();
  void Hold();
  void TurnWheel();
  void PressKey();
  void TypeText();
  void Linger();
  void Leave();
  void Interrupt();
  bool PressOn();
  bool PlayWell();

  bool OneIn(int count) { return random_.Range(0, count) == 0; }
  engine::Vec2 AnyPoint();
  engine::Vec2 ChooseTarget();
  float Appeal(const std::string& target);
  void Note(std::string event);
  void SayLastWords() const;

  Driver& game_;
  Memory& memory_;
  engine::RandomSource random_;
  Mood mood_ = Mood::Curious;
  std::string lastEvent_, lastButton_;

  engine::Ref<engine::Node> scene_;
  engine::Ref<StageModeManager> play_;
  engine::Refs<MessageWindow> windows_;
  std::string screen_;  // The scene and its open windows.
  int eventsInScene_ = 0, eventsOnScreen_ = 0;
  int plannedStay_ = 0;  // For that many events it shuns the scene's exits.
};

}  // namespace drive
