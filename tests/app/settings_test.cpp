// A settings file in the profile that the game cannot use. A player who started the game from the desktop would see
// nothing of a message on a terminal, so the game opens on its defaults and says in its window what is wrong.
#include <gmock/gmock.h>

#include "drive/driver.h"
#include "engine/io/settings.h"

namespace {

namespace settings = engine::settings;

struct Fault {
  std::string name, text, country, message;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

struct DamagedSettings : testing::TestWithParam<Fault> {};

TEST_P(DamagedSettings, OpenTheGameOnTheDefaultsWithANoticeAndStayAsTheyAre) {
  const Fault& fault = GetParam();
  drive::Driver game({.options = {.settings = {"device.country=" + fault.country}}});
  const std::filesystem::path file = game.DataFolder() / "settings.toml";
  ASSERT_TRUE(engine::WriteFile(file, fault.text));

  game.Run("until scene Title");
  game.Run("expect text " + fault.message);
  game.Run("expect text " + file.string());
  EXPECT_EQ(settings::Number("window.height_share"), 0.88);
  EXPECT_EQ(settings::Texts("debug.device_ids"), std::vector<std::string>());
  game.Run("tap text OK");
  game.Run("expect no text " + fault.message);
  game.Close();
  EXPECT_EQ(engine::ReadFile(file), fault.text);
}

// Each fault follows a line that is sound, which is not kept either: a file is used whole or not at all.
const std::string Sound = "[debug]\ndevice_ids = ['mine']\n";

INSTANTIATE_TEST_SUITE_P(
    EachFault, DamagedSettings,
    testing::Values(Fault{"UnknownKey", Sound + "nonsense = 1", "US", "Line 3 of the settings file has a fault"},
                    Fault{"TextForANumber", Sound + "[window]\nheight_share = 'tall'", "US", "Line 4 of the"},
                    Fault{"NotANumber", Sound + "[window]\nheight_share = nan", "US", "Line 4 of the"},
                    Fault{"NoShare", Sound + "[window]\nheight_share = 0", "US", "Line 4 of the"},
                    Fault{"BelowNoShare", Sound + "[window]\nheight_share = -1", "US", "Line 4 of the"},
                    Fault{"MoreThanTheScreen", Sound + "[window]\nheight_share = 1e300", "US", "Line 4 of the"},
                    Fault{"BadUtf8", Sound + "[contact]\naddress = \"\xff\xfe\"", "US", "Line 4 of the"},
                    Fault{"DuplicateKey", Sound + "[window]\nheight_share = 1\nheight_share = 1", "US", "Line 5 of"},
                    Fault{"BadCountry", Sound + "[device]\ncountry = 'Japan'", "US", "Line 4 of the"},
                    Fault{"InJapanese", Sound + "nonsense = 1", "JP", "3行目にまちがいがあるため"},
                    Fault{"TooLarge", Sound + std::string(2 << 20, '#'), "US", "The settings file cannot be read"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
