// The save against a kill, a full disk and a damaged file. Each start of the game is a process forked from the test.
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include "core/data/save_data.h"
#include "core/game_test.h"
#include "drive/audit.h"
#include "drive/autoplay.h"
#include "engine/io/mishap.h"
#include "progression/world_manager.h"
#include "shop/buy_diamond_window.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class NothingLost : public testing::Test {
 protected:
  using Play = std::function<void(drive::Driver&)>;

  // A message on the title would stay over a stage that is loaded directly.
  void SetUp() override { engine::WriteFile(profile.path() / "server/offers/dialog_messages.json", "[]"); }

  // The child ends without destructors, and so saves only what `play` has it save.
  pid_t Launch(const Play& play, int seed = 1) {
    std::fflush(nullptr);
    if (const pid_t child = fork()) return child;
    try {
      drive::Driver game({.options = {.dataFolder = profile.path(), .settings = {"device.country=US"}}, .seed = seed});
      game.Run("until scene Title");
      game.Wait(1);
      play(game);
      std::fflush(nullptr);
      _exit(HasFailure());
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}\n", error.what());
      _exit(1);
    }
  }

  static int Await(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  void RunGame(const Play& play) { EXPECT_EQ(Await(Launch(play)), 0); }

  // Without reaping it, so that its status can still be read.
  static bool HasEnded(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
  }

  static void WinNextStage(drive::Driver& game) {
    WorldManager::SetStageNumber(WorldManager::GetStageStarsCount() + 1);
    game.Run("load Stage");
    drive::Autoplay(game);
    game.Wait(10);
  }

  int Stored(const std::string& query) { return engine::Database(save).First<int>(query).value_or(0); }
  int StoredStars() { return Stored("SELECT sum(Stage_Data) FROM Tbl_Stage WHERE Game_Mode = 0"); }
  int StoredCats() { return Stored("SELECT count(*) FROM Tbl_User_Item WHERE category_id = 1"); }

  engine::TemporaryFolder profile;
  const fs::path save = profile.path() / "DB/user.bytes", preferences = profile.path() / "preferences.json";
};

// FELIMOOR_KILLS=200 makes it the long run. Every other kill comes just after a write has begun.
TEST_F(NothingLost, ToAKillAtAnyMoment) {
  struct Told {
    std::atomic<int> stars, cats, rounds;
  };
  Told& told = *new (mmap(nullptr, sizeof(Told), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Told{};
  const Play play = [&](drive::Driver& game) {
    for (;; ++told.rounds) {
      const drive::Holdings held = drive::CurrentHoldings();
      if (held.stars < told.stars || held.cats < told.cats)
        throw drive::Failure("the game starts with less than it had");
      told.stars = held.stars;
      told.cats = held.cats;
      if (told.rounds % 3 == 0) WinNextStage(game);
      if (told.rounds % 3 == 1) BuyDiamondWindow::GetItem(shop::Category::Cat, 1 + told.rounds % 19, 1, 0, false);
      if (told.rounds % 3 == 2) game.Run("load StageSelect000");
      game.Away(86400);
      game.Wait(1);
    }
  };

  const char* asked = std::getenv("FELIMOOR_KILLS");
  const int kills = asked ? std::atoi(asked) : 12;
  std::mt19937 random(std::random_device{}());
  // A commit shows as a new time on the save's log; preferences are written through a draft.
  const auto lastWrite = [&] {
    std::error_code absent;
    return std::pair(fs::last_write_time(save.string() + "-wal", absent), fs::exists(preferences.string() + ".new"));
  };
  int atWrites = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const int goal = told.rounds + kill % 3;  // However slow the machine is, the play gets on.
    const pid_t child = Launch(play, kill);
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    const auto waitFor = [&](const auto& condition) {
      while (!condition() && !HasEnded(child) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100us);
      return condition();
    };
    waitFor([&] { return told.rounds >= goal; });
    std::this_thread::sleep_for(random() % 300'000 * 1us);
    if (kill % 2) {
      const auto before = lastWrite();
      atWrites += waitFor([&] { return lastWrite().first != before.first || lastWrite().second; });
      std::this_thread::sleep_for(random() % 1000 * 1us);
    }
    ::kill(child, SIGKILL);
    // A game that crashed by itself ends on a signal too.
    const int status = Await(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill << " found status " << status;

    // A copy, so that it is the game itself that meets what the kill has left.
    const engine::TemporaryFolder copy;
    fs::copy(profile.path(), copy.path(), fs::copy_options::recursive);
    for (const char* name : {"DB/user.bytes", "server/server.db"}) {
      ASSERT_EQ(engine::Database(copy.path() / name).First<std::string>("PRAGMA integrity_check"), "ok") << name;
    }
    const engine::Preferences loaded(copy.path() / "preferences.json");
    ASSERT_THAT(engine::TakeMishaps(), testing::IsEmpty());
  }

  EXPECT_GT(told.stars, 0);
  EXPECT_GE(StoredStars(), told.stars);
  EXPECT_GE(StoredCats(), told.cats);
  for (const auto& file : fs::recursive_directory_iterator(profile.path()))
    EXPECT_THAT(file.path().filename().string(), testing::Not(testing::HasSubstr(".damaged")));
  fmt::print("{} kills, {} of them at a write; {} stars and {} cats kept\n", kills, atWrites, StoredStars(),
             StoredCats());
}

// To the game a limit on the size of files is a full disk.
void FillDisk(bool full) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{full ? 0 : RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(NothingLost, ToAFullDiskThatIsFreedInTime) {
  RunGame([](drive::Driver& game) {
    FillDisk(true);
    game.Away(1);
    game.Wait(1);
    game.Run("expect text The disk is full");
    game.Run("tap text OK");
    WinNextStage(game);
    FillDisk(false);
    game.Close();
  });
  EXPECT_GT(StoredStars(), 0);
  EXPECT_EQ(StoredCats(), 1);
}

// Not even the first files can be made: the game, and the server with it, play on in memory until there is room.
TEST_F(NothingLost, ToADiskThatIsFullFromTheFirstStart) {
  FillDisk(true);
  const pid_t child = Launch([](drive::Driver& game) {
    game.Run("expect text The disk is full");
    game.Run("tap text OK");
    WinNextStage(game);
    FillDisk(false);
    game.Close();
  });
  FillDisk(false);
  EXPECT_EQ(Await(child), 0);
  EXPECT_GT(StoredStars(), 0);
  EXPECT_EQ(StoredCats(), 1);
  const int account = Stored("SELECT Data FROM Tbl_Data_Int WHERE Id = 0");
  EXPECT_GT(account, 0);
  EXPECT_EQ(engine::Database(profile.path() / "server/server.db").First<int>("SELECT user_id FROM account"), account);
  EXPECT_TRUE(fs::exists(preferences));
}

TEST_F(NothingLost, ButTheLatestToADiskThatStaysFull) {
  RunGame(WinNextStage);
  const auto before = engine::ReadFile(save);
  FillDisk(true);
  const pid_t child = Launch([](drive::Driver& game) {
    game.Run("until text The disk is full");
    game.Wait(1);
    game.Run("tap text OK");
    WinNextStage(game);
    game.Close();
  });
  FillDisk(false);
  EXPECT_EQ(Await(child), 0);
  EXPECT_TRUE(engine::ReadFile(save) == before);
}

// Root writes through any mode; while this lives, it and the games it starts meet modes as a player does.
class ModesHold {
 public:
  ModesHold() { Override(false); }
  ~ModesHold() { Override(true); }

 private:
  static void Override(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, sets);
    if (!(sets[0].permitted & 1u << CAP_DAC_OVERRIDE)) return;
    sets[0].effective = on ? sets[0].effective | 1u << CAP_DAC_OVERRIDE : sets[0].effective & ~(1u << CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, sets);
  }
};

TEST_F(NothingLost, NorOverASaveInAFolderThatCannotBeWritten) {
  struct Held {
    int stars, food;
  };
  Held& held = *new (mmap(nullptr, sizeof(Held), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Held{};
  const auto holdings = [] { return Held{drive::CurrentHoldings().stars, SaveData::instance->data.diamondPoint}; };
  RunGame([&](drive::Driver& game) {
    WinNextStage(game);
    SaveData::instance->data.diamondPoint = 25;
    SaveData::Save();
    held = holdings();
    game.Close();
  });
  ASSERT_GT(held.stars, 0);
  ASSERT_GT(held.food, 0);

  const fs::path folder = save.parent_path();
  const auto before = engine::ReadFile(save);
  const auto files = [&] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
  const auto count = files();
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  {
    const ModesHold modes;
    RunGame([&](drive::Driver& game) {
      game.Run("expect text Cannot save");
      game.Run("tap text OK");
      const Held loaded = holdings();
      EXPECT_EQ(loaded.stars, held.stars);
      EXPECT_EQ(loaded.food, held.food);
      WinNextStage(game);
      EXPECT_GT(holdings().stars, held.stars);
      game.Close();
    });
  }
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(engine::ReadFile(save) == before);
  EXPECT_EQ(files(), count);
}

TEST_F(NothingLost, ToADamagedFile) {
  RunGame([](drive::Driver& game) {
    WinNextStage(game);
    game.Close();
  });
  const int stars = StoredStars();
  ASSERT_GT(stars, 0);

  using Damage = void (*)(std::string&);
  const Damage cut = [](std::string& bytes) { bytes.resize(bytes.size() / 2); };
  const Damage emptied = [](std::string& bytes) { bytes.clear(); };
  const Damage scrambled = [](std::string& bytes) { std::shuffle(bytes.begin(), bytes.end(), std::mt19937()); };
  const Damage pageLost = [](std::string& bytes) { bytes.replace(4096, 4096, 4096, 'x'); };
  const Damage renamed = [](std::string& bytes) { bytes[bytes.find("Stage_Data")] = 'x'; };
  const Damage unknownFormat = [](std::string& bytes) { bytes[47] = 9; };
  const std::pair<fs::path, Damage> cases[] = {
      {save, cut},        {save, emptied},          {save, scrambled},
      {save, pageLost},   {save, renamed},          {save, unknownFormat},
      {preferences, cut}, {preferences, scrambled}, {profile.path() / "server/server.db", cut}};

  for (int number = 0; const auto& [file, damage] : cases) {
    SCOPED_TRACE(number++);
    std::string bytes = engine::ReadFile(file).value();
    damage(bytes);
    engine::WriteFile(file, bytes);
    const fs::path kept = file.string() + ".damaged";
    RunGame([&](drive::Driver& game) {
      game.Run("expect text Damaged save");
      game.Run("expect text " + kept.filename().string());
      game.Close();
    });
    EXPECT_TRUE(engine::ReadFile(kept) == bytes);
    EXPECT_EQ(StoredStars(), stars);
    EXPECT_EQ(StoredCats(), 1);
    fs::remove(kept);
  }

  // Two at once: each has a message of its own. With the preferences goes the key to the backup, so no stars return.
  for (const fs::path& file : {save, preferences}) {
    std::string bytes = engine::ReadFile(file).value();
    cut(bytes);
    engine::WriteFile(file, bytes);
  }
  RunGame([](drive::Driver& game) {
    game.Run("expect text Damaged save");
    game.Run("tap text OK");
    game.Run("expect text Damaged save");
    game.Close();
  });
  for (const fs::path& file : {save, preferences}) EXPECT_TRUE(fs::exists(file.string() + ".damaged")) << file;
}

}  // namespace
