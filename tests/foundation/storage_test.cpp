/*
 * Checks what is stored on the device: the two ciphers, the preferences with plain and encrypted
 * values, saved records and text files. The fixture gives each test its own temporary data folder
 * and sets the key, password and salt as settings. Values are written and read back through the
 * same store, and in places the file itself is read to see what really reached it.
 */
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "foundation/storage/data.h"
#include "foundation/util/files.h"
#include "foundation/util/textures.h"

namespace {

using namespace Halvenor::Basic;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Toy {
  std::string name;
  int uses = 0;
  // Names the members that are saved and loaded.
  RECORD_FIELDS(name, uses)
};

class Storage : public testing::Test {
 protected:
  Storage() {
    engine::SetDataFolder(folder.path());
    engine::settings::Set("storage.key", "0123456789abcdef and more");
    engine::settings::Set("storage.password", "Whiskers12345678");
    engine::settings::Set("storage.salt", "saltyしおあじのさかな");
  }
  // The body runs before the members are destroyed, so the world is cleared while the temporary
  // folder still exists.
  ~Storage() override { engine::world::Clear(); }

  engine::TemporaryFolder folder;
  // Initialised before the constructor's body has set the key, so getting the instance must not
  // depend on it. The key is needed once an encrypted value is written.
  PrefsDatabase& store = PrefsDatabase::instance();
};

// The expected texts come from the openssl command's "enc" and "kdf".
TEST_F(Storage, CiphersMatchIndependentVectors) {
  const RijndaelCrypt crypt("0123456789abcdef, the rest is ignored");
  EXPECT_EQ(crypt.EncryptToString("ねこ🐈"), "HISW9Tui1T1wxj8Gu7sHsA==");
  EXPECT_EQ(crypt.DecryptToString("HISW9Tui1T1wxj8Gu7sHsA=="), "ねこ🐈");
  EXPECT_EQ(Security::EncryptString("ねこ cat"), "0f7axATCCw3nnMJeOC7unA==");
  EXPECT_EQ(Security::DecryptString("0f7axATCCw3nnMJeOC7unA=="), "ねこ cat");
  EXPECT_ANY_THROW(Security::DecryptString("0f7axATCCw3nnMJeOC7unA==", "another"));
  // An empty text, a wrong length, padding in the middle and characters outside the alphabet are
  // not valid input. "AAAA" is sound base64 but gives 3 bytes, less than one cipher block.
  for (const char* damaged : {"", "abc", "a=bc", "!!!!", "AAAA"})
    EXPECT_ANY_THROW(crypt.DecryptToString(damaged)) << damaged;
}

TEST_F(Storage, ShortAndUnsetKeysAreRefused) {
  const engine::LogCapture log;
  EXPECT_THAT([] { RijndaelCrypt(Bytes(20)); }, ThrowsMessage<std::exception>(HasSubstr("32 byte in length")));
  EXPECT_THAT([] { RijndaelCrypt(Bytes(10)); }, ThrowsMessage<std::exception>(HasSubstr("16 bytes long")));
  // Fifteen characters, though 45 bytes in UTF-8: the length of a text key is counted in
  // characters, so this one is too short.
  EXPECT_THAT([] { RijndaelCrypt("じゅうごもじのあいことばですよ"); },
              ThrowsMessage<std::exception>(HasSubstr("16 char")));
  engine::settings::Reset();
  // A plain value needs no key, so it can still be written after the reset; the encrypted ones
  // below fail and name the setting that they lack.
  store.Write("plain", 1);
  EXPECT_THAT([&] { store.WriteEnc("a", 1); }, ThrowsMessage<std::exception>(HasSubstr("storage.key")));
  EXPECT_THAT([] { Security::EncryptString("a"); }, ThrowsMessage<std::exception>(HasSubstr("storage.password")));
}

TEST_F(Storage, ValuesComeBackUnderTheirKeyOnly) {
  const Guid guid = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  store.Write("pos", glm::vec2(1.5f, -2));
  store.WriteEnc("far", glm::vec3(1.5f, 2e20f, -0.25f));
  store.WriteEnc("id", guid);
  store.WriteEnc("bytes", Bytes{0, 255});
  store.Write("picture", engine::Image(3, 2, 0xff102030));

  // A second Preferences on the same file shows that the value has reached the disk. A vector is
  // stored by component, so the -2 lies under "V2_pos".
  EXPECT_EQ(engine::Preferences(engine::Prefs().file()).GetFloat("V2_pos"), -2);
  // Only two components exist under this key, and the result is the zero default, not a vector
  // that is partly filled.
  EXPECT_EQ(store.ReadVector3("pos"), glm::vec3(0));
  // Encrypted components are kept as text, which must still bring back a large number such as 2e20
  // exactly.
  EXPECT_EQ(store.ReadEncString("V1_far"), "1.5");
  EXPECT_EQ(store.ReadEncVector3("far"), glm::vec3(1.5f, 2e20f, -0.25f));
  EXPECT_EQ(store.ReadEncGuid("id"), guid);
  EXPECT_EQ(store.ReadEncBytes("bytes"), (Bytes{0, 255}));
  EXPECT_EQ(store.ReadTexture2D("picture")->pixels, std::vector<uint32_t>(6, 0xff102030));
  EXPECT_TRUE(store.ReadEncBool("absent", true));

  EXPECT_ANY_THROW(store.ChangeDBKey(Bytes(31)));
  // The 31 bytes above are refused and 40 are accepted. Values already stored are not encrypted
  // anew, so the old ones can no longer be read.
  store.ChangeDBKey(Bytes(40, 7));
  EXPECT_ANY_THROW(store.ReadEncGuid("id"));
}

TEST_F(Storage, RecordsAndListsComeBackAndAbsentDataWritesNothing) {
  const Toy toy{"yarn", 3};
  Data::PrefsDatabase::Save("toy", &toy);
  // Saving null must leave the earlier record in place, so uses is still 3.
  Data::PrefsDatabase::Save<Toy>("toy", nullptr);
  EXPECT_EQ(Data::PrefsDatabase::Load("toy", Toy{}).uses, 3);

  // The number 5 leaves no trace in the list, while an empty item stays between "a" and "b" and is
  // there again after loading.
  EXPECT_EQ(Data::Preferences::Save("list", ",", "", "a", 5, "", "b"), "a,,b");
  EXPECT_THAT(*Data::Preferences::Load<std::string>("list", ""), ElementsAre("a", "", "b"));

  Data::Serialize::Save("toy", &toy);
  Data::Serialize::Commit();
  EXPECT_THAT(engine::ReadFile(engine::PersistentFolder() / "objects.json").value(), testing::Not(HasSubstr("yarn")));
  EXPECT_EQ(Data::Serialize::Load<Toy>("toy")->name, "yarn");
  // A record asked for as another type throws and does not pass for a missing one.
  EXPECT_ANY_THROW(Data::Serialize::Load<int>("toy"));
}

TEST_F(Storage, TextFilesGainTheirEndingAndOnlyForceEmptiesThem) {
  using namespace HV::FileExtensions;
  WriteTextFile("deep/notes", "にゃ");
  const auto path = engine::PersistentFolder() / "deep/notes.txt";
  // For a file that exists this returns true and leaves its text alone; FileCustom::Create below
  // empties the same file.
  EXPECT_TRUE(CreateFile(path, false));
  EXPECT_EQ(ReadTextFile("deep/notes.txt"), "にゃ");
  // The path runs through a file as if it were a folder, which gives false and no exception.
  EXPECT_FALSE(CreateFile(path / "under a file"));
  EXPECT_TRUE(Halv::FileCustom::Create(path));
  EXPECT_EQ(ReadTextFile("deep/notes"), "");
}

}  // namespace
