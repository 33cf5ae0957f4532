/*
 * Turns the command line into one of two jobs: proving that every stage can be won, or surveying
 * chosen stages of one table. A survey expands its stage list into trials, has them played in
 * parallel and prints CSV, by stage or by play. The exit status is 0 when the job succeeds; in a
 * survey only broken plays spoil it, not lost ones.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <span>
#include <thread>

#include "bot/proof.h"
#include "bot/trials.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"

namespace {

struct Options {
  std::string table = "normal";
  std::string stages;
  int plays = 20;
  int seed = 1;
  // hardware_concurrency may return 0 when it cannot tell, and at least one worker is needed.
  int workers = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  bool each = false;
  std::string seedFile;
  bool refresh = false;
};

// "1-3,7" is 1, 2, 3 and 7.
std::vector<int> ParseStages(const std::string& list, int total) {
  std::vector<int> stages;
  for (const std::string& piece : engine::Split(list.empty() ? fmt::format("1-{}", total) : list, ",")) {
    // A single number has no dash, so front and back are the same piece and "7" becomes the range
    // 7 to 7.
    const std::vector<std::string> ends = engine::Split(piece, "-");
    const auto first = engine::ParseInt(ends.front()), last = engine::ParseInt(ends.back());
    // The tests for missing numbers come before those that dereference them. "1-2-3", "5-2" and
    // "0" are all refused.
    if (ends.size() > 2 || !first || !last || *first < 1 || *first > *last || *last > total) {
      throw std::invalid_argument(fmt::format("\"{}\" is no stage or range within 1-{}", piece, total));
    }
    // Order and repeats are kept: "1-3,2" gives 1, 2, 3, 2.
    for (int stage = *first; stage <= *last; ++stage) stages.push_back(stage);
  }
  return stages;
}

// 0 of none.
int Median(std::vector<int> values) {
  std::ranges::sort(values);
  // Of an even number this takes the upper of the middle two: 3, 5, 8, 9 gives 8.
  return values.empty() ? 0 : values[values.size() / 2];
}

void PrintStage(const bot::Trial& trial, std::span<const bot::Result> plays) {
  std::vector<int> scores, movesLeft;
  for (const bot::Result& play : plays) {
    // Lost plays count among the plays but stay out of both medians, so scores.size() is also the
    // number of wins.
    if (!play.outcome.won) continue;
    scores.push_back(play.outcome.score);
    movesLeft.push_back(play.outcome.movesLeft);
  }
  fmt::print("{},{},{},{},{},{}\n", trial.table, trial.stage, plays.size(), scores.size(), Median(scores),
             Median(movesLeft));
}

void PrintPlay(const bot::Trial& trial, const bot::Result& play) {
  const drive::Outcome& outcome = play.outcome;
  fmt::print("{},{},{},{:d},{},{},{},{:d},{:d},{:.1f}\n", trial.table, trial.stage, trial.seed, outcome.won,
             outcome.score, outcome.movesLeft, outcome.stars, outcome.stalemate, play.broken, play.gameSeconds);
}

bool Survey(const Options& options) {
  std::vector<bot::Trial> trials;
  for (const int stage : ParseStages(options.stages, bot::StageCount(options.table))) {
    // Every stage gets the same seeds, and its plays lie side by side. With 20 plays from seed 1,
    // the first stage takes trials 0 to 19 with seeds 1 to 20.
    for (int i = 0; i < options.plays; ++i) trials.push_back({options.table, stage, options.seed + i});
  }
  const std::vector<bot::Result> results = bot::Play(trials, options.workers);

  if (options.each) {
    fmt::print("table,stage,seed,won,score,moves_left,stars,stalemate,broken,game_seconds\n");
    for (std::size_t i = 0; i < trials.size(); ++i) PrintPlay(trials[i], results[i]);
  } else {
    fmt::print("table,stage,plays,wins,median_score,median_moves_left\n");
    // Results come in the order of the trials, so each step of options.plays lands on the next
    // stage's first play.
    for (std::size_t i = 0; i < trials.size(); i += options.plays) {
      PrintStage(trials[i], std::span(results).subspan(i, options.plays));
    }
  }
  return std::ranges::none_of(results, &bot::Result::broken);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App commandLine("Plays Felimoor's stages by real touches and prints CSV. Medians are those of the wins.",
                       "felimoor-bot");
  commandLine.add_option("--table", options.table, "Default: normal")->check(CLI::IsMember(bot::TableNames()));
  commandLine.add_option("--stages", options.stages, "Such as 1-50,77 (default: all)");
  // The lower limit matters to Survey, whose loop over stages advances by this number.
  commandLine.add_option("--plays", options.plays, "For each stage (default: 20)")->check(CLI::Range(1, 100'000));
  // The largest seed with the most plays reaches 1,000,099,999, which still fits an int.
  commandLine.add_option("--seed", options.seed, "Of a stage's first play; the next ones count up (default: 1)")
      ->check(CLI::Range(0, 1'000'000'000));
  commandLine.add_option("--jobs", options.workers, "Plays at a time (default: one a core)")
      ->check(CLI::Range(1, 1024));
  commandLine.add_flag("--each", options.each, "A row for each play instead of each stage");
  auto* prove = commandLine.add_option("--prove", options.seedFile, "Win every stage once, by the seeds in this file");
  commandLine.add_flag("--refresh", options.refresh, "And write the seeds that won back to it")->needs(prove);
  CLI11_PARSE(commandLine, argc, argv);

  try {
    // The option converts to true when it was given. The table, stages, plays, seed and each
    // options then have no effect.
    const bool sound =
        *prove ? bot::ProveEveryStage(options.seedFile, options.refresh, options.workers) : Survey(options);
    return sound ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "felimoor-bot: {}\n", error.what());
    return 1;
  }
}
