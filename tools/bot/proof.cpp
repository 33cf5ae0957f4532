/*
 * Keeps a list of the stages not yet won and shrinks it by playing them: first with each stage's
 * recorded seed, then with rounds of fresh seeds for those that remain. Each win removes its stage
 * from the list and stores its seed, which a refresh writes back to the file. A broken play stops
 * further rounds and makes the proof fail.
 */
#include "bot/proof.h"

#include <fmt/format.h>

#include <map>
#include <sstream>

#include "bot/trials.h"
#include "engine/io/files.h"

namespace bot {
namespace {

// The search widens round by round, since nearly every stage falls in the first few.
constexpr int SeedsByRound[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

// By table, a seed for each stage.
using Seeds = std::map<std::string, std::vector<int>>;

// A line a table: its name, then its seeds in stage order.
Seeds ReadSeeds(const std::filesystem::path& file) {
  // A file that cannot be read counts as empty. The heading that FormatSeeds writes adds nothing,
  // since its second word is no number.
  Seeds seeds;
  std::istringstream lines(engine::ReadFile(file).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string table;
    words >> table;
    for (int seed = 0; words >> seed;) seeds[table].push_back(seed);
  }
  // Fits each list to the table's present length: with three stages, "5 9" becomes 5, 9, 0. The 0
  // is then tried like a recorded seed.
  for (const std::string& table : TableNames()) seeds[table].resize(StageCount(table), 0);
  return seeds;
}

std::string FormatSeeds(const Seeds& seeds) {
  std::string text = "# A winning seed for each stage. Written by felimoor-bot --prove THIS_FILE --refresh.\n";
  for (const std::string& table : TableNames()) text += fmt::format("{} {}\n", table, fmt::join(seeds.at(table), " "));
  return text;
}

class Proof {
 public:
  Proof(Seeds recorded, int workers) : seeds(std::move(recorded)), workers_(workers) {
    for (const std::string& table : TableNames()) {
      for (int stage = 0; const int seed : seeds[table]) unwon.push_back({table, ++stage, seed});
    }
  }

  // Passes a copy, because Try erases from unwon while it walks through its trials.
  void TryRecordedSeeds() { Try(std::vector(unwon)); }

  void TrySeeds(int first, int count) {
    std::vector<Trial> trials;
    for (const Trial& stage : unwon) {
      // Downwards, so that the lowest winner is the one kept.
      for (int seed = first + count - 1; seed >= first; --seed) trials.push_back({stage.table, stage.stage, seed});
    }
    Try(trials);
  }

  Seeds seeds;
  std::vector<Trial> unwon;
  int brokenPlays = 0;

 private:
  void Try(const std::vector<Trial>& trials) {
    const std::vector<Result> results = Play(trials, workers_);
    for (std::size_t i = 0; i < trials.size(); ++i) {
      const Trial& trial = trials[i];
      brokenPlays += results[i].broken;
      if (!results[i].outcome.won) continue;
      // A later win overwrites an earlier one. In the round of seeds 7 down to 4, wins by 7 and 5
      // leave 5.
      seeds[trial.table][trial.stage - 1] = trial.seed;
      std::erase_if(unwon,
                    [&](const Trial& other) { return other.table == trial.table && other.stage == trial.stage; });
    }
  }

  int workers_;
};

}  // namespace

bool ProveEveryStage(const std::filesystem::path& seedFile, bool refresh, int workers) {
  Proof proof(ReadSeeds(seedFile), workers);
  const std::size_t total = proof.unwon.size();
  proof.TryRecordedSeeds();
  // Counts the stages that their recorded seed did not win.
  const std::size_t spoilt = proof.unwon.size();
  for (const int count : SeedsByRound) {
    // Starting at its own size, each round follows on from the last without overlap: 1, then 2 to
    // 3, then 4 to 7, up to 512 to 1023.
    if (proof.brokenPlays == 0) proof.TrySeeds(count, count);
  }

  for (const Trial& stage : proof.unwon) fmt::print("not won: {} {}\n", stage.table, stage.stage);
  fmt::print("{} of {} stages won, {} by their recorded seed; {} plays broke\n", total - proof.unwon.size(), total,
             total - spoilt, proof.brokenPlays);
  // Writes even if some stages remain unwon; those keep the seed they had.
  if (refresh && !engine::WriteFile(seedFile, FormatSeeds(proof.seeds))) return false;
  if (!refresh && spoilt > proof.unwon.size()) fmt::print("run this with --refresh to make it quick again\n");
  return total > 0 && proof.unwon.empty() && proof.brokenPlays == 0;
}

}  // namespace bot
