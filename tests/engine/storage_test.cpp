#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/io/database.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/mishap.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"

namespace engine {
namespace {

struct Storage : testing::Test {
  TemporaryFolder folder;
  std::filesystem::path file = folder.path() / "sub" / "file";
  LogCapture log;
};

TEST_F(Storage, AFailedWriteLeavesTheOldFileAndIsReportedOnce) {
  TakeMishaps();
  ASSERT_TRUE(WriteFile(file, "old"));
  std::filesystem::create_directories(file.string() + ".new/blocker");
  EXPECT_FALSE(WriteFile(file, "new"));
  EXPECT_FALSE(WriteFile(file, "newer"));
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_THAT(TakeMishaps(), testing::ElementsAre(Mishap{Mishap::Kind::CannotWrite, file}));
}

// What is queued reads back at once and the latest of it wins; a write that fails is kept and tried again.
TEST_F(Storage, QueuedWritesAreReadAtOnceAndKeptUntilTheyAreDone) {
  WriteFileSoon(file, "first");
  WriteFileSoon(file, "second");
  EXPECT_EQ(ReadFile(file), "second");
  ASSERT_TRUE(FinishWrites());
  EXPECT_EQ(std::filesystem::file_size(file), 6);

  RemoveFileSoon(file);
  EXPECT_EQ(ReadFile(file), std::nullopt);
  ASSERT_TRUE(FinishWrites());
  EXPECT_FALSE(std::filesystem::exists(file));

  TakeMishaps();
  std::filesystem::create_directories(file.string() + ".new/blocker");
  EXPECT_TRUE(WriteFileSoon(file, "blocked"));
  EXPECT_FALSE(FinishWrites());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ReadFile(file), "blocked");
  EXPECT_THAT(TakeMishaps(), testing::Not(testing::IsEmpty()));
  EXPECT_FALSE(WriteFileSoon(file, "freed"));
  std::filesystem::remove_all(file.string() + ".new");
  // Each write queued meanwhile tries it again, but never twice at once.
  for (int other = 0; other < 200; ++other) WriteFileSoon(folder.path() / std::to_string(other % 4), "other");
  EXPECT_TRUE(FinishWrites());
  EXPECT_EQ(std::filesystem::file_size(file), 5);
}

// As the tests that kill the game do: a child forked after the writer started has a writer of its own.
TEST_F(Storage, AForkedChildWritesWhatItQueues) {
  WriteFileSoon(file, "parent");
  ASSERT_TRUE(FinishWrites());
  const pid_t child = fork();
  if (child == 0) {
    WriteFileSoon(file, "child");
    _exit(FinishWrites() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(file), "child");
}

TEST_F(Storage, PreferencesKeepTheirKindsAcrossASave) {
  Preferences written(file);
  written.SetInt("int", -3);
  written.SetFloat("whole float", 1);
  written.SetFloat("float", 0.1f);
  written.SetString("text", "ねこ\n");
  ASSERT_TRUE(written.Save());

  const Preferences read(file);
  EXPECT_EQ(read.GetInt("int"), -3);
  EXPECT_EQ(read.GetFloat("whole float"), 1);
  EXPECT_EQ(read.GetFloat("float"), 0.1f);
  EXPECT_EQ(read.GetString("text"), "ねこ\n");
  EXPECT_EQ(read.GetInt("text", 7), 7);
}

// What a reader keeps is keyed by the revision, so no two contents may share one, even of two stores of one file.
TEST_F(Storage, EveryWriteAndEveryStoreHasARevisionOfItsOwn) {
  Preferences store(file);
  std::set<std::uint64_t> seen{store.revision()};
  store.SetInt("a", 1);
  EXPECT_TRUE(seen.insert(store.revision()).second);
  store.DeleteAll();
  EXPECT_TRUE(seen.insert(store.revision()).second);
  EXPECT_TRUE(seen.insert(Preferences(file).revision()).second);
}

TEST_F(Storage, DamagedPreferencesAreSetAsideAndNeverOverwritten) {
  for (const char* damaged : {"{\"a\": 1", "[2]"}) {
    WriteFile(file, damaged);
    EXPECT_FALSE(Preferences(file).HasKey("a"));
  }
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), "{\"a\": 1");
  EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), "[2]");
  // However sound it begins, one far larger than the game ever writes is damaged too.
  WriteFile(file, "{\"a\": 1}" + std::string(65 << 20, ' '));
  EXPECT_FALSE(Preferences(file).HasKey("a"));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-3"));
}

// A file read back whole may have grown to any size by damage: past its bound it is refused without being read.
TEST_F(Storage, ASmallFileIsReadOnlyWithinItsBound) {
  const auto read = [](const std::filesystem::path& path, size_t most) {
    const SmallFile small = ReadSmallFile(path, most);
    return std::pair(small.bytes, small.tooLarge);
  };
  WriteFile(file, "1234");
  EXPECT_EQ(read(file, 4), std::pair(std::optional<std::string>("1234"), false));
  EXPECT_EQ(read(file, 3), std::pair(std::optional<std::string>(), true));
  EXPECT_EQ(read(folder.path(), 4), std::pair(std::optional<std::string>(), false));
  EXPECT_EQ(read(folder.path() / "absent", 4), std::pair(std::optional<std::string>(), false));
  // Sparse, it takes no room on the disk; read, it would take 2 GB of memory.
  std::filesystem::resize_file(file, 2ull << 30);
  EXPECT_EQ(read(file, SmallFileBound), std::pair(std::optional<std::string>(), true));
  // Nor does a pipe hold the reader up.
  const std::filesystem::path pipe = folder.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(read(pipe, 4), std::pair(std::optional<std::string>(), false));
  // What is queued for the disk is held to the bound as well.
  WriteFileSoon(file, "12345");
  EXPECT_EQ(read(file, 4), std::pair(std::optional<std::string>(), true));
  EXPECT_TRUE(FinishWrites());
}

TEST_F(Storage, SettingsAreHeldToTheirDefaults) {
  WriteFile(file, "[window]\nheight_share = 1\n[device]\ncountry = 'JP'");
  settings::Load(file);
  EXPECT_EQ(settings::Number("window.height_share"), 1);
  EXPECT_EQ(settings::Text("device.country"), "JP");
  settings::Set("window.height_share", "0.5");
  EXPECT_EQ(settings::Number("window.height_share"), 0.5);

  // Each fault names its line, a value from the file laid first or not.
  for (const auto& [bad, line] : std::vector<std::pair<std::string, int>>{{"[window", 1},
                                                                          {"[window]\nheigth_share = 1", 2},
                                                                          {"[device]\ncountry = 1", 2},
                                                                          {"device = 1", 1},
                                                                          {"[window]\nheight_share = nan", 2},
                                                                          {"[window]\nheight_share = -inf", 2},
                                                                          {"[debug]\n\ndevice_ids = [1]", 3}}) {
    WriteFile(file, bad);
    try {
      settings::Load(file);
      ADD_FAILURE() << bad;
    } catch (const settings::SettingsError& error) {
      EXPECT_EQ(std::tie(error.file, error.line), std::tie(file, line)) << bad;
    }
  }
  settings::Reset();
  EXPECT_EQ(settings::Text("device.country"), "");
}

struct Cat {
  int Id = 0;
  std::string name = "unnamed";
  std::optional<std::string> note;
  int notStored = 9;
  RECORD_FIELDS(Id, name, note, notStored)
};

const std::string Schema = "CREATE TABLE cat(id INTEGER PRIMARY KEY, name TEXT, note TEXT)";

TEST_F(Storage, RowsAreFilledByColumnNameAndValuesAreBound) {
  Database db(":memory:");
  db.ExecuteScript(Schema);
  db.Execute("INSERT INTO cat VALUES(?, ?, ?)", 1, "'); DROP TABLE cat; --", std::string_view());
  db.Execute("INSERT INTO cat VALUES(?, ?, ?)", 2, std::nullopt, std::optional<std::string>());
  EXPECT_THAT(db.Query<Cat>("SELECT note, name, id FROM cat"),
              testing::ElementsAre(testing::FieldsAre(1, "'); DROP TABLE cat; --", "", 9),
                                   testing::FieldsAre(2, "unnamed", std::nullopt, 9)));
  EXPECT_FALSE(db.First<Cat>("SELECT * FROM cat WHERE id = ?", 3));
  // Wrapped, these would read as 2 and -2.
  EXPECT_EQ(db.First<Cat>("SELECT 4294967298 AS id")->Id, std::numeric_limits<int>::max());
  EXPECT_EQ(db.First<int>("SELECT -4294967298"), std::numeric_limits<int>::min());
  EXPECT_THROW(db.Execute("DELETE FROM cat WHERE id = ?"), DatabaseError);
}

TEST_F(Storage, AFailedStatementUndoesItsTransactionOnly) {
  Database db(file);
  db.ExecuteScript(Schema);
  Transaction outer(db);
  db.Execute("INSERT INTO cat(id) VALUES(1)");
  const auto clash = [&] {
    Transaction inner(db);
    db.Execute("INSERT INTO cat(id) VALUES(2)");
    db.Execute("INSERT INTO cat(id) VALUES(1)");
    inner.Commit();
  };
  EXPECT_THROW(clash(), DatabaseError);
  outer.Commit();
  EXPECT_THAT(Database(file).Query<int>("SELECT id FROM cat"), testing::ElementsAre(1));
}

TEST_F(Storage, AWorkingCopyIsKeptWhileSoundAndSetAsideWhenDamaged) {
  const std::string bytes = BuildDatabaseTemplate(Schema);
  EXPECT_EQ(bytes, BuildDatabaseTemplate(Schema));
  OpenWorkingCopy(file, bytes).Execute("INSERT INTO cat(id) VALUES(1)");
  EXPECT_EQ(OpenWorkingCopy(file, bytes).First<int>("SELECT count(*) FROM cat"), 1);

  for (const std::string& damaged : {std::string(5000, 'x'), ReadFile(file)->substr(0, 4096)}) {
    WriteFile(file, damaged);
    EXPECT_EQ(OpenWorkingCopy(file, bytes).First<int>("SELECT count(*) FROM cat"), 0);
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), damaged);
    std::filesystem::remove(file.string() + ".damaged");
  }
}

// No commit waits for the disk: the log is laid into the file only as the connection closes.
TEST_F(Storage, ALoggedFileChangesOnlyAsItCloses) {
  const std::string bytes = BuildDatabaseTemplate(Schema);
  constexpr int Cats = 3000;  // more pages than a log would hold by default before it is laid in
  {
    Database database = OpenWorkingCopy(file, bytes, true);
    const auto before = ReadFile(file);
    for (int cat = 0; cat < Cats; ++cat)
      database.Execute("INSERT INTO cat(id, name) VALUES(?, ?)", cat, std::string(500, 'x'));
    EXPECT_EQ(ReadFile(file), before);
  }
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  EXPECT_EQ(Database(file).First<int>("SELECT count(*) FROM cat"), Cats);
}

// A log left behind as a kill leaves it: read with its own file, never laid onto another.
TEST_F(Storage, ALogStaysWithItsOwnFile) {
  const std::string bytes = BuildDatabaseTemplate(Schema);
  const auto leaveLog = [&](int cat) {
    Database database = OpenWorkingCopy(file, bytes, true);
    database.Execute("INSERT INTO cat(id) VALUES(?)", cat);
    database.LeaveLogOnClose();
  };
  const auto cats = [&] { return OpenWorkingCopy(file, bytes, true).Query<int>("SELECT id FROM cat"); };
  const std::string log = file.string() + "-wal";

  leaveLog(1);
  ASSERT_TRUE(std::filesystem::exists(log));
  EXPECT_THAT(cats(), testing::ElementsAre(1));
  EXPECT_FALSE(std::filesystem::exists(log));

  leaveLog(2);
  Database memory = Database::FromBytes(OpenWorkingCopy(file, bytes, true).Bytes());
  memory.Execute("INSERT INTO cat(id) VALUES(3)");
  leaveLog(4);
  OpenWorkingCopy(file, bytes, true).CopyFrom(memory);
  EXPECT_THAT(cats(), testing::ElementsAre(1, 2, 3));

  leaveLog(5);
  std::filesystem::remove(file);
  EXPECT_THAT(cats(), testing::IsEmpty());

  leaveLog(6);
  WriteFile(file, "damaged");
  EXPECT_THAT(cats(), testing::IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-wal"));
}

// As for a folder that cannot be written to: the file is read with what its log holds, and nothing beside it changes.
TEST_F(Storage, AWorkingCopyIsReadIntoMemoryAsItStands) {
  const std::string bytes = BuildDatabaseTemplate(Schema);
  const auto addCat = [&](int cat, bool leaveLog) {
    Database database = OpenWorkingCopy(file, bytes, true);
    database.Execute("INSERT INTO cat(id) VALUES(?)", cat);
    if (leaveLog) database.LeaveLogOnClose();
  };
  const auto cats = [&] { return ReadIntoMemory(file, bytes).value().Query<int>("SELECT id FROM cat"); };
  const auto folderNow = [&] {
    std::map<std::string, std::optional<std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
      files[entry.path().filename()] = ReadFile(entry.path());
    return files;
  };

  addCat(1, false);
  EXPECT_THAT(cats(), testing::ElementsAre(1));
  addCat(2, true);
  const auto before = folderNow();
  EXPECT_THAT(cats(), testing::ElementsAre(1, 2));
  EXPECT_EQ(folderNow(), before);

  WriteFile(file, "damaged");
  EXPECT_FALSE(ReadIntoMemory(file, bytes));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
}

}  // namespace
}  // namespace engine
