#include "bot/trials.h"

#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <span>
#include <system_error>

#include "board/block_manager.h"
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

// Takes trials until none is left.
void Work(const std::vector<Trial>& trials, std::atomic<std::size_t>& next, std::span<Result> results) {
  // Offline, because the threads of the network and the local server would not survive a fork.
  engine::http::Intercept([](const auto&, const auto&) { return engine::HttpReply{.status = 0}; });
  drive::Driver game({.options = {.settings = {"server.url=http://offline.invalid", "device.country=US"}}});
  game.Run("until scene Title");
  game.Wait(1);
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

  for (std::size_t i = next++; i < trials.size(); i = next++) {
    const Trial& trial = trials[i];
    const std::string name = fmt::format("{} {}, seed {}", trial.table, trial.stage, trial.seed);
    Await(Fork(name, [&] { results[i] = PlayOne(game, trial); }), name);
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

  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int i = 0; i < std::min<int>(workers, trials.size()); ++i) {
    children.push_back(Fork("worker", [&] { Work(trials, next.items[0], results.items); }));
  }
  for (const pid_t child : children) Await(child, "worker");
  return {results.items.begin(), results.items.end()};
}

}  // namespace bot
