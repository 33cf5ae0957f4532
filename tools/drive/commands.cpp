/*
 * Turns a line of text into an action on the game. The line is matched against a table of names in
 * order, the rest of it is cut into as many words as the entry's pattern has, and the entry's
 * function runs with those words. It leaves its answer in the call, or throws to report failure.
 * Commands that look for something share one lookup by kind, which starts the game first. The
 * date, seed, hostile and opener commands work the other way: they fill the setup and refuse once
 * the game runs.
 */
#include "drive/commands.h"

#include <fmt/core.h>

#include <map>

#include "core/data/database_manager.h"
#include "core/data/orm_access.h"
#include "core/data/save_data.h"
#include "drive/autoplay.h"
#include "drive/campaign.h"
#include "drive/driver.h"
#include "drive/hints.h"
#include "drive/sight.h"
#include "engine/io/database.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "engine/ui/renderer.h"

namespace drive {
namespace {

// A command being carried out: what is left of its line, and its answer.
struct Call {
  Driver& game;
  std::vector<std::string> words;  // One for each word of the command's pattern; the last takes the rest of the line.
  // Stays as it is for a command with nothing to report; the others put JSON here.
  std::string answer = "ok";

  // Both limits are allowed values. Text that does not parse and a number out of range fail with
  // the same message.
  double Number(size_t at, double min = -1e6, double max = 1e6) const {
    const auto number = engine::ParseDouble(words[at]);
    if (!number || *number < min || *number > max) throw Failure(fmt::format("\"{}\" is no fit number", words[at]));
    return *number;
  }
  float Seconds(size_t at) const { return static_cast<float>(Number(at, 0)); }
  // Takes two words in a row, so a drag reads its start from words 0 and 1 and its end from words
  // 2 and 3.
  Vec2 Point(size_t at) const { return Vec2(Number(at), Number(at + 1)); }
  // The start copies the setup into the running game, so a later change to these values would do
  // nothing and is refused instead.
  void BeforeStart() const {
    if (game.started()) throw Failure("the game is running; put this first, or right after a restart");
  }
};

using Finder = std::optional<Vec2> (*)(std::string_view);

const std::map<std::string, Finder, std::less<>> Finders = {
    {"text", FindText}, {"sprite", FindSprite}, {"object", FindObject}};

// For the commands whose words are KIND WHAT.
std::optional<Vec2> Find(const Call& call) {
  const auto finder = Finders.find(call.words[0]);
  // The kind is checked before the start, so a misspelt one fails without launching the game.
  if (finder == Finders.end()) throw Failure(fmt::format("\"{}\" is not text, sprite or object", call.words[0]));
  call.game.Start();
  return finder->second(call.words[1]);
}

std::string Sought(const Call& call) { return fmt::format("{} \"{}\"", call.words[0], call.words[1]); }

// Looks once and does not wait; a script that must wait uses one of the until commands first.
Vec2 Require(const Call& call) {
  if (const auto point = Find(call)) return *point;
  throw Failure(fmt::format("no {} in sight in the scene {}", Sought(call), engine::world::ActiveSceneName()));
}

// The first word decides the meaning. In "tap text Play now" it is a kind, and "Play now" is
// sought; in "tap 240 400" it is not, and both words are read as numbers. A misspelt kind is
// therefore reported as an unfit number.
void Tap(Call& call) { call.game.Tap(Finders.contains(call.words[0]) ? Require(call) : call.Point(0)); }

void ExpectNone(Call& call) {
  if (Find(call)) throw Failure(fmt::format("the {} is in sight", Sought(call)));
}

void ExpectWhole(Call& call) {
  // Comes first so that a thing that is absent fails as not in sight, before the question of what
  // covers it.
  Require(call);
  if (const auto hidden = WhatHides(call.words[0], call.words[1])) throw Failure(*hidden);
}

void ExpectFitted(Call& call) {
  call.game.Start();
  // An empty text means that nothing is wrong; otherwise the text is itself the message of the
  // failure.
  if (const std::string crowded = Crowding(call.words[0]); !crowded.empty()) throw Failure(crowded);
}

void ExpectLaidOut(Call& call) {
  call.game.Start();
  if (const std::string wrong = Misprinting(call.words[0]); !wrong.empty()) throw Failure(wrong);
}

void UntilScene(Call& call) {
  call.game.Until([&] { return engine::world::ActiveSceneName() == call.words[0]; }, "the scene " + call.words[0]);
}

void ExpectScene(Call& call) {
  call.game.Start();
  const std::string& scene = engine::world::ActiveSceneName();
  if (scene != call.words[0]) throw Failure("the scene is " + scene);
}

void Load(Call& call) {
  call.game.Start();
  const auto load = engine::world::LoadScene(call.words[0]);
  // The load goes on over the frames that this wait runs, so the command returns after the scene
  // is there, or fails when the wait runs out.
  call.game.Until([&] { return load->done; }, "the scene " + call.words[0]);
}

void PressKey(Call& call) {
  using engine::Key;
  static const std::map<std::string, Key> Keys = {
      {"back", Key::Back}, {"menu", Key::Menu}, {"enter", Key::Enter}, {"backspace", Key::Backspace}};
  const auto key = Keys.find(call.words[0]);
  if (key == Keys.end()) throw Failure(fmt::format("there is no key \"{}\"", call.words[0]));
  call.game.Key(key->second);
}

void Shot(Call& call) {
  static engine::Renderer renderer;  // Kept, so that each picture is rasterised once.
  call.game.Start();
  if (!renderer.Capture().SavePng(call.words[0])) throw Failure("cannot write " + call.words[0]);
}

void Dump(Call& call) {
  call.game.Start();
  call.answer = engine::Json::Object({{"scene", engine::world::ActiveSceneName()}, {"widgets", Look()}}).Text();
}

void Set(Call& call) {
  engine::settings::Set(call.words[0], call.words[1]);
  // Kept in the options as well, in the form "name=value", because the start builds the app from
  // those options.
  call.game.setup.options.settings.push_back(call.words[0] + "=" + call.words[1]);
}

void SetDate(Call& call) {
  call.BeforeStart();
  const auto date = engine::DateTime::Parse(call.words[0]);
  if (!date) throw Failure(fmt::format("\"{}\" is not a date", call.words[0]));
  call.game.setup.date = date->ToTicks();
}

void SetSeed(Call& call) {
  call.BeforeStart();
  // The upper limit is below 2 to the power 53, about 9.007e15, so a double holds each whole
  // number in the range exactly. A fraction is cut off.
  call.game.setup.seed = static_cast<int64_t>(call.Number(0, 0, 1e15));
}

void SetHostile(Call& call) {
  call.BeforeStart();
  call.game.setup.hostile = true;
}

void UseOpener(Call& call) {
  call.BeforeStart();
  call.game.setup.opener = call.words[0];
}

void NameStretch(Call& call) {
  // The stopwatch is made at the start, so the start must come before the test. Without timings
  // asked for, the command does nothing and still answers ok.
  call.game.Start();
  if (call.game.stopwatch) call.game.stopwatch->stretch = call.words[0] == "-" ? "" : call.words[0];
}

void SetPreference(Call& call) {
  // This command does not start the game, so it points the engine at the profile's folder itself
  // before it touches the preferences.
  engine::SetDataFolder(app::DataFolderOf(call.game.setup.options));
  const std::string &key = call.words[0], &value = call.words[1];
  // The narrowest type is tried first: "5" is stored as an integer, "0.5" as a float, and "five"
  // as text. Were the float tried first, whole numbers would be stored as floats.
  if (const auto integer = engine::ParseInt(value)) {
    engine::Prefs().SetInt(key, *integer);
  } else if (const auto real = engine::ParseFloat(value)) {
    engine::Prefs().SetFloat(key, *real);
  } else {
    engine::Prefs().SetString(key, value);
  }
  if (!engine::Prefs().Save()) throw Failure("cannot write the preferences");
}

void Offer(Call& call) {
  const std::string& name = call.words[0];
  // An offer can only replace one that the assets already have, so a mistyped name fails here and
  // leaves no file behind.
  if (!engine::ReadAsset("server/" + name + ".json")) throw Failure(fmt::format("there is no offer \"{}\"", name));
  if (!engine::JsonView::Parse(call.words[1])) throw Failure("the offer is not JSON");
  if (!engine::WriteFile(call.game.DataFolder() / "server/offers" / (name + ".json"), call.words[1])) {
    throw Failure("cannot write the offer");
  }
}

// The first column of each row.
std::vector<std::string> Query(const Call& call) {
  static const std::map<std::string, std::string> Files = {{"user", "DB/user.bytes"}, {"server", "server/server.db"}};
  const auto file = Files.find(call.words[0]);
  // An unknown name and a file that is not there yet get the same message. The command does not
  // start the game, so a script that needs a database made by the game must start it before
  // asking.
  if (file == Files.end() || !std::filesystem::exists(call.game.DataFolder() / file->second)) {
    throw Failure(fmt::format("there is no database \"{}\"", call.words[0]));
  }
  // The game holds its save alone, so the question goes through the game's own connection.
  if (call.words[0] == "user" && SaveData::instance && SaveData::instance->oRMAccess &&
      SaveData::instance->oRMAccess->dbManager) {
    return SaveData::instance->oRMAccess->dbManager->Query<std::string>(call.words[1]);
  }
  // Reached for the server's database, and for the user's while the game has no connection to it.
  // The connection made here lasts for this one statement.
  return engine::Database(call.game.DataFolder() / file->second).Query<std::string>(call.words[1]);
}

void ExpectSql(Call& call) {
  // Exactly one row holding 1 passes. No rows fail, and so do two rows of 1 each.
  if (const auto rows = Query(call); rows != std::vector<std::string>{"1"}) {
    throw Failure("the query gave " + engine::ToJson(rows));
  }
}

void Repeat(Call& call) {
  for (int left = static_cast<int>(call.Number(0, 0)); left > 0; --left) {
    // The text is cut at each semicolon, with no regard for quotes or nesting. "repeat 2 repeat 3
    // frames 1; wait 1" becomes "repeat 3 frames 1" and "wait 1", both done twice. The answers of
    // the inner commands are dropped, and the first failure ends the whole repeat.
    for (const std::string& command : engine::Split(call.words[1], ";")) call.game.Run(command);
  }
}

struct Command {
  std::string_view name;
  std::string_view pattern;
  // A plain function pointer, which lambdas without captures convert to; this lets the table be
  // constexpr.
  void (*run)(Call&);
  std::string_view help;
};

// A name comes before any name that begins it. KIND is text, sprite or object.
constexpr Command Commands[] = {
    {"wait", "SECONDS", [](Call& c) { c.game.Wait(c.Seconds(0)); }, "let game time pass"},
    {"frames", "COUNT", [](Call& c) { c.game.Frames(static_cast<int>(c.Number(0, 0))); }, "the same, by frames"},
    {"repeat", "COUNT COMMANDS", Repeat, "commands of this table, with ; between them"},
    {"until scene", "NAME", UntilScene, "wait for a scene; each until fails after 60 s of game time"},
    {"until no", "KIND WHAT", [](Call& c) { c.game.Until([&] { return !Find(c); }, "the end of " + Sought(c)); },
     "wait until it is out of sight"},
    {"until", "KIND WHAT", [](Call& c) { c.game.Until([&] { return Find(c).has_value(); }, Sought(c)); },
     "wait until it is in sight; KIND is text, sprite or object"},
    {"expect scene", "NAME", ExpectScene, "fail in any other scene"},
    {"expect sql", "DATABASE QUERY", ExpectSql, "fail unless the query gives 1"},
    {"expect fitted", "OBJECT", ExpectFitted,
     "fail unless each such button keeps its words well inside, outline and all, at 14 units or more"},
    {"expect laid out", "OBJECT", ExpectLaidOut,
     "fail unless each text in it keeps its own lines, at 14 units or more, clear of other texts and buttons"},
    {"expect no", "KIND WHAT", ExpectNone, "fail if it is in sight"},
    {"expect whole", "KIND WHAT", ExpectWhole,
     "fail unless all of it is on the screen, with nothing of a nearer camera (a map's bars) over it"},
    {"expect", "KIND WHAT", [](Call& c) { Require(c); }, "fail unless it is in sight"},
    {"tap", "X|KIND Y|WHAT", Tap, "a real touch, so whatever covers the place gets it"},
    {"drag", "X1 Y1 X2 Y2", [](Call& c) { c.game.Drag(c.Point(0), c.Point(2)); }, "in a quarter of a second"},
    {"hints", "MOVES", [](Call& c) { FollowHints(c.game, static_cast<int>(c.Number(0, 0))); },
     "make the moves that the board hints at; fewer if the play ends"},
    {"combo", "", [](Call& c) { PlayCombo(c.game); }, "make a rainbow and a bomb of the hinted pair, and swap them"},
    {"autoplay", "", [](Call& c) { c.answer = engine::ToJson(Autoplay(c.game)); },
     "let the bot play the stage until its result or its continue offer"},
    {"play", "", [](Call& c) { PlayReadyStage(c.game); },
     "from a ready window, one play by the bot and back to the map"},
    {"clear", "STAGE",
     [](Call& c) { c.answer = engine::ToJson(ClearStages(c.game, static_cast<int>(c.Number(0, 1)))); },
     "from the map, win every stage up to that one; answers the number of plays"},
    {"choose", "OBJECT", [](Call& c) { Choose(c.game, c.words[0]); },
     "tap a button once it can be reached, answering OK to notices"},
    {"follow", "", [](Call& c) { FollowFinger(c.game); }, "tap where a tour's finger points"},
    {"dismiss", "", [](Call& c) { DismissWindows(c.game); }, "tap OK or Close until no window is left"},
    {"hold", "X Y SECONDS", [](Call& c) { c.game.Hold(c.Point(0), c.Seconds(2)); }, "a long touch"},
    {"press", "X Y", [](Call& c) { c.game.Press(c.Point(0)); }, "put the finger down"},
    {"move", "X Y", [](Call& c) { c.game.Move(c.Point(0)); }, "move it, in one frame"},
    {"release", "X Y", [](Call& c) { c.game.Release(c.Point(0)); }, "lift it"},
    {"wheel", "X Y NOTCHES", [](Call& c) { c.game.Wheel(c.Point(0), static_cast<float>(c.Number(2))); },
     "turn the mouse wheel; positive is away"},
    {"type", "TEXT", [](Call& c) { c.game.Type(c.words[0]); }, "into the field that has the keyboard"},
    {"key", "NAME", PressKey, "back, menu, enter or backspace"},
    {"away", "SECONDS", [](Call& c) { c.game.Away(c.Number(0, 0, 1e10)); }, "pause, move the wall clock, resume"},
    {"shot", "FILE.png", Shot, "save a picture of the screen"},
    {"dump", "", Dump, "list all that is in sight, as JSON"},
    {"stretch", "NAME", NameStretch, "with --timings: name the frames to come and play them in real time; - ends it"},
    {"load", "SCENE", Load, "go straight to a scene"},
    {"set", "SETTING VALUE", Set, "change a setting; most are read at the start, so put it first"},
    {"date", "YYYY-MM-DDThh:mm:ss", SetDate, "as --date; before the start only"},
    {"seed", "N", SetSeed, "as --seed; before the start only"},
    {"hostile", "", SetHostile, "have the server drop, delay, refuse and garble replies; before the start only"},
    {"opener", "PROGRAM", UseOpener,
     "hand links to this program, as the game hands them to xdg-open; before the start only"},
    {"preference", "KEY VALUE", SetPreference, "store an integer, a float or a text"},
    {"offer", "NAME JSON", Offer, "have the local server offer this in place of assets/server/NAME.json"},
    {"sql", "DATABASE STATEMENT", [](Call& c) { c.answer = engine::ToJson(Query(c)); },
     "on the database user or server; answers the first column of each row"},
};

std::vector<std::string> WordsFor(const Command& command, std::string_view rest) {
  // The pattern's spaces set the number of words: "KIND WHAT" has one space and takes two, and an
  // empty pattern takes none. A pattern must therefore keep single spaces between its words.
  const size_t count = command.pattern.empty() ? 0 : std::ranges::count(command.pattern, ' ') + 1;
  std::vector<std::string> words;
  while (words.size() < count && !(rest = engine::Trim(rest)).empty()) {
    // Each word but the last ends at the next space. For two words, " text Play now" gives "text"
    // and then "Play now" with its space kept.
    words.emplace_back(words.size() + 1 < count ? rest.substr(0, rest.find(' ')) : rest);
    rest.remove_prefix(words.back().size());
  }
  // Catches too few words, and also anything left after a command that takes none, such as "combo
  // now".
  if (words.size() != count || !rest.empty()) throw Failure(fmt::format("usage: {} {}", command.name, command.pattern));
  return words;
}

}  // namespace

std::string RunCommand(Driver& driver, std::string_view line) {
  line = engine::Trim(line);
  for (const Command& command : Commands) {
    // The name must be the whole line or be followed by a space, so "waits 3" is not taken for
    // "wait". "until scene Title" also fits "until", which is why the longer name must be met
    // first.
    if (line != command.name && !line.starts_with(fmt::format("{} ", command.name))) continue;
    Call call{driver, WordsFor(command, line.substr(command.name.size()))};
    command.run(call);
    return call.answer;
  }
  throw Failure(fmt::format("there is no command \"{}\"", line));
}

std::string CommandHelp() {
  std::string help;
  for (const Command& command : Commands) {
    // Name and pattern are padded to 28 characters to line up the help; a longer pair pushes its
    // help to the right.
    help += fmt::format("  {:<28}{}\n", fmt::format("{} {}", command.name, command.pattern), command.help);
  }
  return help;
}

}  // namespace drive
