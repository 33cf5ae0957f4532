#include "bot/trials.h"

#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <span>
#include <system_error>

#include "board/block_manager.h"
#include "core/data/save_data.h"
#include "drive/driver.h"
#include "engine/core/random.h"
#include "engine/io/http.h"
#include "engine/scene/world.h"
#include "progression/tables/stage_table.h"
#include "progression/world_manager.h"

namespace bot {
namespace {

using Mode = WorldManager::Mode;

struct Table {
  std::string_view name;
  Mode mode;
  int eventDataNo = 0;
};

constexpr Table Tables[] = {
    {"normal", Mode::Normal},    {"difficult", Mode::Difficult},    {"event0", Mode::Event1, 0},
    {"event1", Mode::Event1, 1}, {"event2", Mode::Event1, 2},       {"event3", Mode::Event1, 3},
    {"event4", Mode::Event1, 4}, {"sunday", Mode::Saturday_Sunday}, {"monday", Mode::Monday},
    {"tuesday", Mode::Tuesday},  {"wednesday", Mode::Wednesday},    {"thursday", Mode::Thursday},
    {"friday", Mode::Friday},
};

// Values that forked processes share with their parent.
template <class T>
class Shared {
 public:
  explicit Shared(std::size_t count) {
    void* memory = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
    items = {static_cast<T*>(memory), count};
    std::uninitialized_value_construct(items.begin(), items.end());
  }
  ~Shared() { munmap(items.data(), items.size_bytes()); }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  std::span<T> items;
};

// The child leaves without destructors, which would tear down what it shares with its parent.
template <class Work>
pid_t Fork(std::string_view what, Work work) {
  const pid_t child = fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (child > 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    work();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", what, error.what());
  }
  _exit(0);
}

void Await(pid_t child, std::string_view what) {
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) fmt::print(stderr, "{}: ended by signal {}\n", what, WTERMSIG(status));
}

void EnterWorld(std::string_view name) {
  const Table& table = *std::ranges::find(Tables, name, &Table::name);
  WorldManager::worldMode = table.mode;
  StageData::OldMapEventFlag(table.mode == Mode::Event1);
  Event1StageData::EventDataNo = table.eventDataNo;
}

// As a player who meets the stage for the first time.
Result PlayOne(drive::Driver& game, const Trial& trial) {
  constexpr std::uint64_t StagesPerSeed = 1000;
  EnterWorld(trial.table);
  WorldManager::GetStageStars()->assign(trial.stage - 1, 1);
  WorldManager::SetStageNumber(trial.stage);
  engine::random::Seed(engine::RandomSource(trial.seed * StagesPerSeed + trial.stage).Next());
  const double start = engine::clock::RealTime();
  game.Run("load Stage");
  const drive::Outcome outcome = drive::Autoplay(game);
  if (engine::world::FindFirst<BlockManager>()->watchdogCount > 0) throw drive::Failure("the board got stuck");
  return {.outcome = outcome, .gameSeconds = engine::clock::RealTime() - start};
}

// Trials of one stage, each from the same saved game. One that breaks leaves the rest unplayed, and so broken too.
void PlayBatch(drive::Driver& game, std::span<const Trial> trials, std::span<Result> results) {
  const SaveData::Data saved = SaveData::instance->data;
  for (std::size_t i = 0; i < trials.size(); ++i) {
    game.Run("load Idle");  // The last play's scene draws a number as it goes.
    SaveData::instance->data = saved;
    try {
      results[i] = PlayOne(game, trials[i]);
    } catch (const drive::Failure& failure) {
      throw drive::Failure(fmt::format("seed {}: {}", trials[i].seed, failure.what()));
    }
  }
}

// Where each batch begins, and last where they all end. A fork costs nearly as much as a play, so a stage's trials
// share one, unless that would leave workers idle.
std::vector<std::size_t> BatchStarts(const std::vector<Trial>& trials, int workers) {
  const std::size_t largest = std::max<std::size_t>(trials.size() / workers, 1);
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < trials.size(); ++i) {
    const Trial& first = trials[starts.back()];
    if (trials[i].stage != first.stage || trials[i].table != first.table || i - starts.back() == largest) {
      starts.push_back(i);
    }
  }
  starts.push_back(trials.size());
  return starts;
}

// The plays share one database. A cat won in one of them would change the draws of those that follow.
void OwnEveryCat() {
  for (int cat = 1; cat <= SaveData::catKindMax; ++cat) {
    SaveData::instance->oRMAccess->InsertDataItem(ORMAccess::CategoryType::Cat, cat, 0, 0, 0, 0, 0,
                                                  ORMAccess::UseFlagType::Waiting);
  }
}

// Takes batches until none is left.
void Work(std::span<const Trial> trials, const std::vector<std::size_t>& starts, std::atomic<std::size_t>& next,
          std::span<Result> results) {
  // Offline, because the threads of the network and the local server would not survive a fork.
  engine::http::Intercept([](const auto&, const auto&) { return engine::HttpReply{.status = 0}; });
  drive::Driver game({.options = {.settings = {"server.url=http://offline.invalid", "device.country=US"}}});
  game.Run("until scene Title");
  game.Wait(1);
  OwnEveryCat();
  // Reads the tables and the pictures' sizes once, for all the plays to inherit.
  for (const Table& table : Tables) {
    EnterWorld(table.name);
    WorldManager::GetStageData();
  }
  EnterWorld("normal");
  WorldManager::SetStageNumber(1);
  game.Run("load Stage");
  game.Frames(2);
  engine::world::RegisterScene("Idle", [](engine::Node&) {});
  game.Run("load Idle");

  for (std::size_t batch = next++; batch + 1 < starts.size(); batch = next++) {
    const std::size_t first = starts[batch], count = starts[batch + 1] - first;
    const std::string name = fmt::format("{} {}", trials[first].table, trials[first].stage);
    Await(Fork(name, [&] { PlayBatch(game, trials.subspan(first, count), results.subspan(first, count)); }), name);
  }
}

}  // namespace

const std::vector<std::string>& TableNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Table& table : Tables) all.emplace_back(table.name);
    return all;
  }();
  return names;
}

int StageCount(std::string_view table) { return static_cast<int>(stage_table::Load(table).size()); }

std::vector<Result> Play(const std::vector<Trial>& trials, int workers) {
  if (trials.empty()) return {};
  Shared<std::atomic<std::size_t>> next(1);
  Shared<Result> results(trials.size());
  // Until a play says otherwise.
  std::ranges::fill(results.items, Result{.broken = true});

  const std::vector<std::size_t> starts = BatchStarts(trials, workers);
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int i = 0; i < std::min<int>(workers, starts.size() - 1); ++i) {
    children.push_back(Fork("worker", [&] { Work(trials, starts, next.items[0], results.items); }));
  }
  for (const pid_t child : children) Await(child, "worker");
  return {results.items.begin(), results.items.end()};
}

}  // namespace bot
