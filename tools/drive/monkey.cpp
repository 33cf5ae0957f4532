#include "drive/monkey.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <tuple>

#include "core/message_window.h"
#include "drive/driver.h"
#include "drive/move_choice.h"
#include "engine/io/json.h"
#include "engine/io/log.h"
#include "engine/scene/world.h"
#include "engine/ui/text_field.h"
#include "stage/stage_mode_manager.h"

namespace drive {
namespace {

namespace world = engine::world;
using engine::Node;
using Tally = Monkey::Tally;

constexpr int MoodEvents = 60;
constexpr int LongestWait = 120;  // frames
constexpr int EventsPerStart = 3000;
// Several times the longest stay that has been seen in a sound game.
constexpr int LongestOnScreen = 2500, LongestInScene = 20'000;
// Quitting is no way out: a stay this long before it was a dead end.
constexpr int LongestBeforeQuitting = LongestOnScreen / 4;

constexpr std::string_view WaysOn[] = {"Play", "OK", "Onward"};
constexpr const char* TypedTexts[] = {
    "Mochi",        "ねこ",         "123456789", " ",
    "a_b&c'\"%s{}", "[ff0000]x[-]", "é\n★",      "a name that is far too long for any field that the game has"};

// Written before each event, and said if the game dies during it: by a signal, or at a sanitizer's report.
char lastWords[640];
std::atomic<size_t> lastWordsSize = 0;
std::atomic_flag told;
struct sigaction previousActions[NSIG];

void Tell() {
  if (!told.test_and_set()) std::ignore = write(STDERR_FILENO, lastWords, lastWordsSize);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  Tell();
  sigaction(signal, &previousActions[signal], nullptr);
  // A fault recurs on return and meets the handler before this one; a signal that was sent must be sent again.
  if (info->si_code <= 0) raise(signal);
}

extern "C" [[gnu::weak]] void __sanitizer_set_death_callback(void (*callback)());

void ListenForDeath() {
  static bool listening = false;
  if (std::exchange(listening, true)) return;
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    sigaction(signal, &action, &previousActions[signal]);
  }
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(Tell);
}

void Say(const Monkey::Memory& memory, std::string_view event, std::string_view screen) {
  lastWordsSize = 0;
  constexpr size_t Room = sizeof lastWords - 1;  // leaving a byte for the line's end
  const size_t size = fmt::format_to_n(lastWords, Room, "the game died at the monkey's event {} of seed {} ({}) on {}",
                                       memory.events, memory.seed, event, screen)
                          .size;
  lastWords[std::min(size, Room)] = '\n';
  lastWordsSize = std::min(size, Room) + 1;
}

int& CountOf(std::vector<Tally>& tallies, const std::string& name) {
  const auto at = std::ranges::lower_bound(tallies, name, {}, &Tally::name);
  return (at != tallies.end() && at->name == name ? at : tallies.insert(at, {name}))->count;
}

// Without digits, so that the cells of a board or the rows of a list count as one thing.
std::string NameOf(const Node& node, int ancestors) {
  std::string name = node.name;
  std::erase_if(name, [](char c) { return c >= '0' && c <= '9'; });
  return node.parent() && ancestors > 0 ? NameOf(*node.parent(), ancestors - 1) + "/" + name : name;
}

std::string NameOf(const MessageWindow& window) { return NameOf(window.node(), 1); }

}  // namespace

Monkey::Monkey(Driver& game, Memory& memory)
    : game_(game), memory_(memory), random_(engine::RandomSource(game.setup.seed).Next() + memory.events) {
  if (memory.starts++ == 0) {
    memory.seed = game.setup.seed;
  } else {
    game.setup.seed = static_cast<int64_t>(random_.Next() >> 16);  // Or every start would deal the same boards.
  }
}

int Monkey::Run(int events) {
  ListenForDeath();
  // A start between two events is slow, and a death during it is told too.
  lastEvent_ = "a start";
  SayLastWords();
  game_.Start();
  const int first = memory_.events;
  // Once the monkey is done a death is not its own; but the close and the start of a restart still are.
  struct Hush {
    ~Hush() {
      if (!restarting) lastWordsSize = 0;
    }
    bool restarting = false;
  } hush;
  try {
    Observe();
    for (bool restart = false; memory_.events - first < events && !restart && !game_.closed();) {
      ++memory_.events;
      Act();
      if (game_.closed()) {
        if (eventsOnScreen_ > LongestBeforeQuitting) throw Failure("only quitting leaves this screen");
        CountOf(memory_.targets, lastButton_) += EventsPerStart;  // Starts are slow.
        break;
      }
      Observe();
      RequireWayOut();
      // A restart must not rescue the monkey from a dead end.
      restart = eventsOnScreen_ < MoodEvents && eventsInScene_ < EventsPerStart && OneIn(EventsPerStart);
    }
  } catch (const std::exception& failure) {
    const std::string shot = fmt::format("monkey-{}.png", memory_.events);
    if (!game_.closed()) game_.Run("shot " + shot);
    throw Failure(
        fmt::format("event {} ({}) on {}: {}; see {}", memory_.events, lastEvent_, screen_, failure.what(), shot));
  }
  if (memory_.events - first < events) {
    hush.restarting = true;
    lastEvent_ = "a restart";
    SayLastWords();
  }
  return memory_.events - first;
}

double Monkey::Absence() {
  constexpr int Longest[] = {5, 5, 1500, 1500, 15 * 3600, 2 * 86400, 9 * 86400};
  return random_.Range(0, Longest[random_.Range(0, std::size(Longest))]);
}

std::string Monkey::Report() const {
  const auto reached = [](const std::vector<Tally>& tallies) {
    engine::Json counts = engine::Json::Object();
    for (const auto& [name, count] : tallies) {
      if (count > 0) counts.Set(name, count);
    }
    return counts;
  };
  std::vector<std::string> unopened;
  for (const auto& [name, count] : memory_.windows) {
    if (count == 0) unopened.push_back(name);
  }
  return engine::Json::Object({{"events", memory_.events},
                               {"starts", memory_.starts},
                               {"stages", memory_.holdings.stages},
                               {"cats", memory_.holdings.cats},
                               {"targets", std::ranges::count_if(memory_.targets, &Tally::count)},
                               {"scenes", reached(memory_.scenes)},
                               {"windows", reached(memory_.windows)},
                               {"unopened", unopened}})
      .Text();
}

void Monkey::Observe() {
  if (scene_ != world::Roots()[1]) EnterScene();
  std::string screen = world::ActiveSceneName();
  ++CountOf(memory_.scenes, screen);
  for (MessageWindow* window : windows_) {
    if (!window || !window->window || !window->window->activeInHierarchy()) continue;
    ++CountOf(memory_.windows, NameOf(*window));
    screen += " + " + NameOf(*window);
  }
  if (std::exchange(screen_, screen) != screen) eventsOnScreen_ = 0;

  Audit(memory_.holdings);
  if (play_ && play_->blockManager->watchdogCount > 0) throw Failure("the board needed its watchdog");
}

void Monkey::EnterScene() {
  scene_ = world::Roots()[1];
  if (!lastButton_.empty()) ++CountOf(memory_.exits, std::exchange(lastButton_, {}));
  play_ = world::FindFirst<StageModeManager>();
  windows_ = world::FindAll<MessageWindow>(engine::Search::All);
  for (const MessageWindow* window : windows_) CountOf(memory_.windows, NameOf(*window));
  eventsInScene_ = eventsOnScreen_ = 0;
  plannedStay_ = Neglected(world::ActiveSceneName()) ? random_.Range(0, 20 * static_cast<int>(windows_.size())) : 0;
  if (play_ && !OneIn(3)) mood_ = Mood::Playing;
}

bool Monkey::Neglected(const std::string& scene) { return 4 * CountOf(memory_.scenes, scene) <= memory_.events; }

void Monkey::RequireWayOut() {
  if (++eventsOnScreen_ > LongestOnScreen) throw Failure("no input leaves this screen");
  if (++eventsInScene_ > LongestInScene) throw Failure("no input leaves this scene");
}

void Monkey::Act() {
  struct Habit {
    int weight;
    void (Monkey::*act)();
  };
  static constexpr Habit Habits[] = {
      {655, &Monkey::TapTarget}, {70, &Monkey::TapAnywhere}, {70, &Monkey::DragTarget}, {70, &Monkey::Swipe},
      {35, &Monkey::Hold},       {40, &Monkey::TurnWheel},   {35, &Monkey::PressKey},   {15, &Monkey::Linger},
      {7, &Monkey::Leave},       {3, &Monkey::Interrupt},
  };

  if (OneIn(mood_ == Mood::Playing && play_ ? 4 * MoodEvents : MoodEvents))
    mood_ = static_cast<Mood>(random_.Range(0, 3));
  // Between stages it is easily distracted.
  if (mood_ == Mood::Playing && !OneIn(play_ ? 20 : 2) && (PlayWell() || PressOn())) return;
  if (engine::TextField::Selected() && !OneIn(3)) return TypeText();

  int draw = random_.Range(0, 1000);
  const Habit& habit = *std::ranges::find_if(Habits, [&](const Habit& one) { return (draw -= one.weight) < 0; });
  (this->*habit.act)();
  if (mood_ != Mood::Frantic && !game_.closed()) game_.Frames(random_.Range(0, 16));
}

void Monkey::TapTarget() {
  const Vec2 point = ChooseTarget();
  Note(fmt::format("tap {:.0f} {:.0f}, {}", point.x, point.y, lastEvent_));
  // As quick as a touch can be, and now and then twice.
  for (int taps = OneIn(10) ? 2 : 1; taps > 0 && !game_.closed(); --taps) game_.Hold(point, 0);
}

void Monkey::TapAnywhere() {
  const Vec2 point = AnyPoint();
  Note(fmt::format("tap {} {}", point.x, point.y));
  game_.Tap(point);
}

// About as far as the next cell of a board.
void Monkey::DragTarget() {
  const Vec2 from = ChooseTarget();
  const float reach = random_.Range(-70.0f, 70.0f);
  const Vec2 to = from + (OneIn(2) ? Vec2(reach, 0) : Vec2(0, reach));
  Note(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}, {}", from.x, from.y, to.x, to.y, lastEvent_));
  game_.Drag(from, to, 0.05f);
}

// It may end outside the window.
void Monkey::Swipe() {
  const Vec2 from = AnyPoint(), to = AnyPoint() * 1.2f - Vec2(48, 80);
  Note(fmt::format("drag {} {} {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
  game_.Drag(from, to, random_.Range(0.0f, 0.2f));
}

void Monkey::Hold() {
  const Vec2 point = ChooseTarget();
  Note(fmt::format("hold {:.0f} {:.0f}, {}", point.x, point.y, lastEvent_));
  game_.Hold(point, random_.Range(0.2f, 1.0f));
}

void Monkey::TurnWheel() {
  const Vec2 point = AnyPoint();
  const int notches = random_.Range(-12, 8);
  Note(fmt::format("wheel {} {} {}", point.x, point.y, notches));
  game_.Wheel(point, static_cast<float>(notches));
}

void Monkey::PressKey() {
  constexpr const char* Keys[] = {"back", "back", "back", "back", "menu", "enter", "backspace"};
  if (eventsInScene_ < plannedStay_ && screen_ == world::ActiveSceneName() && !OneIn(5)) return TapTarget();
  Note(fmt::format("key {}", Keys[random_.Range(0, std::size(Keys))]));
  game_.Run(lastEvent_);
}

void Monkey::TypeText() {
  const char* text = TypedTexts[random_.Range(0, std::size(TypedTexts))];
  Note(fmt::format("type {}", text));
  game_.Type(text);
}

void Monkey::Linger() {
  Note(fmt::format("wait {}", random_.Range(1, 4)));
  game_.Run(lastEvent_);
}

void Monkey::Leave() {
  Note(fmt::format("away {}", Absence()));
  game_.Run(lastEvent_);
}

// A key or a pause while the finger is down.
void Monkey::Interrupt() {
  const Vec2 point = ChooseTarget();
  Note(fmt::format("press {:.0f} {:.0f}, {}", point.x, point.y, lastEvent_));
  game_.Press(point);
  if (!game_.closed()) OneIn(2) ? PressKey() : Leave();
  game_.Release(point);
}

// Heads for the room or the next stage; false when something else wants a tap.
bool Monkey::PressOn() {
  const std::string nextStage = fmt::format("{:03}", memory_.holdings.stages + 1);
  const bool onMap = world::ActiveSceneName() == "StageSelect000";
  const bool toStage = play_ || (onMap && Neglected("Stage"));
  const bool toRoom = onMap && !toStage && Neglected("Cage");
  if (!toStage && !toRoom) return false;
  for (const Target& target : Targets()) {
    const std::string& name = target.node->name;
    if (toRoom ? name != "SceneMove" : name != nextStage && std::ranges::count(WaysOn, name) == 0) continue;
    Note(fmt::format("tap {:.0f} {:.0f}, {}", target.point.x, target.point.y, name));
    game_.Tap(target.point);
    if (!game_.closed()) game_.Frames(20);
    return true;
  }
  return false;
}

// Lets the board settle and makes a good move, if it can.
bool Monkey::PlayWell() {
  const auto playing = [&] { return play_ && !play_->resultFlag && !play_->blockManager->stopFlag; };
  for (int frames = 0; frames < LongestWait && playing() && !play_->blockManager->Settled(); ++frames) game_.Frames();
  const bool covered = screen_ != world::ActiveSceneName() && screen_.find("Lesson") == std::string::npos;
  const auto move = playing() && !covered && play_->blockManager->Settled() ? ChooseMove(*play_) : std::nullopt;
  if (!move) return false;
  const BlockManager& board = *play_->blockManager;
  const Vec2 from = Flipped(board.ScreenPosition(*move->first)), to = Flipped(board.ScreenPosition(*move->second));
  Note(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
  game_.Drag(from, to, 0.05f);
  return true;
}

Vec2 Monkey::AnyPoint() {
  const int x = random_.Range(0, 480);
  return Vec2(x, random_.Range(0, 800));
}

// The less a thing has been touched, the likelier it is; things of one name share their chance. Leaves the name in
// `lastEvent_`.
Vec2 Monkey::ChooseTarget() {
  const std::vector<Target> targets = Targets();
  std::vector<std::string> names;
  for (const Target& target : targets) names.push_back(world::ActiveSceneName() + ":" + NameOf(*target.node, 3));

  std::optional<size_t> chosen;
  float total = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    const float alike = static_cast<float>(std::ranges::count(names, names[i]));
    const float weight = (targets[i].listens ? 1 : 0.5f) * Appeal(names[i]) / std::sqrt(alike);
    if (random_.Range(0.0f, total += weight) < weight) chosen = i;
  }
  lastEvent_ = chosen ? names[*chosen] : "nothing";
  if (!chosen) return AnyPoint();
  ++CountOf(memory_.targets, names[*chosen]);
  if (targets[*chosen].listens) lastButton_ = names[*chosen];
  return targets[*chosen].point;
}

float Monkey::Appeal(const std::string& target) {
  // A beginner may remove the account; a long game is worth more to the rest of the run.
  if (memory_.holdings.stages > 5 && target.find("Removal/Confirm") != std::string::npos && target.ends_with("Yes"))
    return 0;
  const int touches = CountOf(memory_.targets, target);
  const bool exit = 4 * CountOf(memory_.exits, target) > touches;
  return (!exit ? 1 : eventsInScene_ < plannedStay_ ? 0.05f : 4) / static_cast<float>(1 + touches);
}

void Monkey::Note(std::string event) {
  lastEvent_ = std::move(event);
  engine::LogInfo("monkey {} on {}: {}", memory_.events, screen_, lastEvent_);
  SayLastWords();
}

void Monkey::SayLastWords() const { Say(memory_, lastEvent_, screen_); }

void Monkey::Resuming(const Memory& memory) {
  if (memory.starts == 0) return;
  ListenForDeath();
  Say(memory, "a restart", "the way back");
}

}  // namespace drive
