#include "device/browser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "core/game_test.h"
#include "device/desktop/device_facts.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"
#include "engine/ui/label.h"
#include "scenes/desktop/screens.h"

namespace {

namespace fs = std::filesystem;

// Links go to a stand-in for the desktop's opener, which answers as told.
class BrowserTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    path = std::getenv("PATH");
    setenv("PATH", (game.DataFolder() / "bin").c_str(), 1);
    device::desktop::UseSystemBrowser(scenes::DesktopScreens());
  }

  void TearDown() override {
    device::SetUrlOpener({});
    setenv("PATH", path.c_str(), 1);
    GameTest::TearDown();
  }

  void Opener(int exitStatus, fs::perms permissions = fs::perms::owner_all) {
    const fs::path file = game.DataFolder() / "bin" / "xdg-open";
    ASSERT_TRUE(engine::WriteFile(file, "#!/bin/sh\nexit " + std::to_string(exitStatus) + "\n"));
    fs::permissions(file, permissions);
  }

  // The fallback's quotation, once it has come in; a tap while it grows may miss.
  engine::Label& Quotation(std::string_view start) {
    game.Run("until object DeviceDialog");
    game.Wait(0.5f);
    for (const auto& label : engine::world::Find("DeviceDialog")->GetAllInChildren<engine::Label>()) {
      if (label->text().starts_with(start)) return *label;
    }
    throw std::runtime_error("no quotation");
  }

  void CloseDialog() {
    game.Run("tap object DeviceDialog/OK");
    game.Run("until no object DeviceDialog");
  }

  std::string path;
};

// What a server names reaches the opener only when it is of a sane length and plain: one argument of a program may not
// pass 128 KiB, and a control or a turn of direction would change what the player or the opener reads.
TEST(Links, OneTooLongOrOddIsRefusedWithWhy) {
  const auto padded = [](std::string start, size_t length) { return start + std::string(length - start.size(), 'a'); };
  std::string eAcute;
  for (int i = 0; i < 3000; ++i) eAcute += "é";
  const std::pair<std::string, const char*> links[] = {
      {"https://felimoor.example/news?id=3&lang=ja#top", nullptr},
      {"https://例え.jp/お知らせ", nullptr},
      {"mailto:help@example.org?subject=Hi%20there&body=a%0Ab", nullptr},
      {padded("https://host/", 8000), nullptr},
      {padded("https://host/", 8001), "8001 bytes long, more than 8000"},
      {padded("http://host/", 200'012), "200012 bytes long"},
      {"mailto:help@example.org?body=" + eAcute, "18029 bytes long"},
      {"https://host/a b", "a space at byte 14"},
      {"https://host/a\nb", "U+000A at byte 14"},
      {"https://host/\x1b[2J", "U+001B"},
      {"https://host/\a", "U+0007"},
      {"https://host/\u202Egnp.exe", "U+202E"},
      {"https://host/\u2066x", "U+2066"},
      {"https://host/\xC2\x85", "U+0085"},
      {std::string("https://host/a\0b", 16), "U+0000 at byte 14"},
      {"mailto:help@example.org?body=a b", "a space"},
  };
  std::vector<std::string> opened;
  device::SetUrlOpener([&](const std::string& url) { return opened.push_back(url), true; });
  for (const auto& [link, why] : links) {
    opened.clear();
    engine::LogCapture log;
    EXPECT_EQ(device::OpenUrl(link), why == nullptr) << link.substr(0, 40);
    EXPECT_EQ(opened.size(), why ? 0 : 1) << link.substr(0, 40);
    if (!why) continue;
    EXPECT_TRUE(log.Contains(why)) << why;
    // The log shows the link's start only, and nothing in it that a terminal would act on.
    const size_t logged = std::accumulate(log.lines.begin(), log.lines.end(), size_t{0},
                                          [](size_t sum, const std::string& line) { return sum + line.size(); });
    EXPECT_LT(logged, 400u) << why;
    for (const std::string& line : log.lines) EXPECT_EQ(line.find_first_of("\x1b\a\n"), std::string::npos) << why;
  }
  device::SetUrlOpener({});
}

TEST_F(BrowserTest, ALinkThatNothingOpensIsShownForCopying) {
  Opener(0);
  EXPECT_TRUE(device::OpenUrl("https://example.org/privacy"));
  game.Wait(1);
  game.Run("expect no object DeviceDialog");

  Opener(3);
  EXPECT_TRUE(device::OpenUrl("https://example.org/privacy"));
  game.Run("until text https://example.org/privacy");
  game.Wait(0.5f);
  game.Run("tap object DeviceDialog/OK");
  game.Run("until no object DeviceDialog");

  // A mail link shows its address, and so does a desktop with no opener at all.
  fs::remove(game.DataFolder() / "bin" / "xdg-open");
  EXPECT_FALSE(device::OpenUrl("mailto:help@example.org?subject=Hi"));
  game.Run("until text help@example.org");
  game.Run("expect object DeviceDialog/Copy");
}

// Whatever the link, its words stay in their box at the size they were given, and the log says what went wrong.
TEST_F(BrowserTest, TheFallbackKeepsItsTextInItsBoxAndTheLogNamesTheFailure) {
  engine::LogCapture log;
  Opener(0, fs::perms::owner_read);
  EXPECT_FALSE(device::OpenUrl("https://example.org/x"));
  EXPECT_TRUE(log.Contains(std::string("xdg-open could not be started: ") + std::strerror(EACCES)));
  const float letters = Quotation("https://example.org/x").PrintedLines().at(0).size().y;
  CloseDialog();

  Opener(3);
  std::string path = "https://example.org/";
  while (path.size() < 7990) path += "news/";
  std::string word = "https://example.org/" + std::string(7900, 'a');
  for (const std::string& link : {path, word}) {
    EXPECT_TRUE(device::OpenUrl(link));
    const engine::Label& quotation = Quotation("https://example.org/");
    EXPECT_TRUE(quotation.text().ends_with("…"));
    for (const auto& label : engine::world::Find("DeviceDialog")->GetAllInChildren<engine::Label>()) {
      const engine::Rect box = label->Bounds(), printed = label->PrintedBounds();
      EXPECT_TRUE(printed.min.x >= box.min.x - 1 && printed.min.y >= box.min.y - 1 && printed.max.x <= box.max.x + 1 &&
                  printed.max.y <= box.max.y + 1)
          << label->text().substr(0, 40);
    }
    if (link == path) {
      EXPECT_FLOAT_EQ(quotation.PrintedLines().at(0).size().y, letters);
    }
    CloseDialog();
  }
  EXPECT_TRUE(log.Contains("xdg-open could not open it, as it ended with status 3"));
}

// A mail that no app opens can be copied whole, and the button says that it was.
TEST_F(BrowserTest, TheMailFallbackCopiesTheWholeMail) {
  Opener(3);
  EXPECT_TRUE(device::OpenUrl(device::MailLink("help@example.org", "Felimoor 【Bug】", "What happened?\nID : 42\n")));
  Quotation("To: help@example.org");
  game.Run("tap object DeviceDialog/Copy");
  EXPECT_EQ(engine::Window::CopiedText(),
            "To: help@example.org\nSubject: Felimoor 【Bug】\n\nWhat happened?\nID : 42\n");
  game.Run("until text Copied");
  game.Run("expect object DeviceDialog/OK");
  CloseDialog();
}

}  // namespace
