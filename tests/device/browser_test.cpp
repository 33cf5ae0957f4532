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
// pass 128 KiB, and a control, a gap, an invisible character or a turn of direction would change what the player or
// the opener reads. A mail link is judged on what it means, its decoded fields.
TEST(Links, OneTooLongOrOddIsRefusedWithWhy) {
  const auto padded = [](std::string start, size_t length) { return start + std::string(length - start.size(), 'a'); };
  std::string eAcute;
  for (int i = 0; i < 3000; ++i) eAcute += "é";
  const std::pair<std::string, const char*> links[] = {
      {"https://felimoor.example/news?id=3&lang=ja#top", nullptr},
      {"https://例え.jp/お知らせ", nullptr},
      {"https://host/ねこ/鳴き声.ogg", nullptr},
      {"https://café.example/", nullptr},
      {"HTTPS://Host.example/A", nullptr},
      {"https://host/a%20b%0A%E2%80%AE", nullptr},
      {"mailto:help@example.org?subject=Hi%20there&body=a%0Ab", nullptr},
      {"mailto:help@example.org?body=a%0D%0A%09b%E3%80%80c", nullptr},
      {"mailto:help@example.org?body=%F0%9F%90%88%E2%80%8D%E2%AC%9B%EF%BB%BF", nullptr},
      {padded("https://host/", 8000), nullptr},
      {padded("https://host/", 8001), "it is 8001 bytes long, more than 8000"},
      {padded("http://host/", 200'012), "it is 200012 bytes long"},
      {"mailto:help@example.org?body=" + eAcute, "it is 18029 bytes long"},
      {"https://host/a b", "it holds the space U+0020 at byte 14"},
      {"https://host/a\nb", "it holds the control U+000A at byte 14"},
      {"https://host/\x1b[2J", "it holds the control U+001B"},
      {"https://host/\a", "it holds the control U+0007"},
      {"https://host/\xC2\x85", "it holds the control U+0085"},
      {std::string("https://host/a\0b", 16), "it holds the control U+0000 at byte 14"},
      {"http://host/a\u2028b", "it holds the line separator U+2028 at byte 13"},
      {"http://host/a\u2029b", "it holds the paragraph separator U+2029"},
      {"http://host/a\u00A0b", "it holds the space U+00A0"},
      {"http://host/a\u3000b", "it holds the space U+3000"},
      {"http://host/a\u1680b", "it holds the space U+1680"},
      {"https://host/\u202Egnp.exe", "it holds the direction control U+202E"},
      {"https://host/\u2066x", "it holds the direction control U+2066"},
      {"http://host/a\u200Bb", "it holds the format character U+200B"},
      {"http://host/\uFEFFa", "it holds the format character U+FEFF"},
      {"http://host/a\u00ADb", "it holds the format character U+00AD"},
      {"http://host/a\U000E0041", "it holds the format character U+E0041"},
      {"https://host/\xC0\x8A", "it holds a byte that is not UTF-8 at byte 13"},
      {"mailto:help@example.org?body=a b", "it holds the space U+0020"},
      {"file:///etc/passwd", "it is neither a web link nor a mail link"},
      {"-http://host/", "it is neither a web link nor a mail link"},
      {"--help", "it is neither a web link nor a mail link"},
      {"javascript:alert(1)", "it is neither a web link nor a mail link"},
      {"mailto:?body=x", "its address is empty"},
      {"mailto:a%0A@x.example", "its address holds the control U+000A at byte 1"},
      {"mailto:a@b,c@d", "its address holds the character ','"},
      {"mailto:a@b%3Fcc%3Dc@d", "its address holds 2 at signs"},
      {"mailto:ab.example", "its address holds 0 at signs"},
      {"mailto:@x.example", "its address has nothing before or after its at sign"},
      {"mailto:a%E2%80%AEb@x.example?subject=%1B%5B31mHi%07&body=x", "its address holds the direction control U+202E"},
      {"mailto:a@x.example?subject=%1B%5B31mHi%07", "its subject holds the control U+001B at byte 0"},
      {"mailto:a@x.example?subject=Hi%0Athere", "its subject holds the control U+000A"},
      {"mailto:a@x.example?subject=Hi%E3%80%80there", "its subject holds the space U+3000"},
      {"mailto:a@x.example?subject=Hi%E2%80%8B", "its subject holds the format character U+200B"},
      {"mailto:a%E2%80%8B@x.example", "its address holds the format character U+200B"},
      {"mailto:a@x.example?body=Hi%1B%5B31m", "its body holds the control U+001B at byte 2"},
      {"mailto:a@x.example?body=a%E2%80%A8b", "its body holds the line separator U+2028"},
      {"mailto:a@x.example?body=%E2%80%AEb", "its body holds the direction control U+202E"},
      {"mailto:a@x.example?body=%00", "its body holds the control U+0000"},
      {"mailto:a@x.example?body=%C0%8A", "its body holds a byte that is not UTF-8"},
  };
  std::vector<std::string> opened;
  device::SetUrlOpener([&](const std::string& url) { return opened.push_back(url), true; });
  for (const auto& [link, why] : links) {
    opened.clear();
    engine::LogCapture log;
    EXPECT_EQ(device::OpenUrl(link), why == nullptr) << link.substr(0, 40);
    EXPECT_EQ(opened.size(), why ? 0 : 1) << link.substr(0, 40);
    if (!why) {
      // A web link goes as it is, its escapes and letters untouched.
      if (device::IsWebLink(link)) {
        EXPECT_EQ(opened, std::vector{link});
      }
      continue;
    }
    EXPECT_TRUE(log.Contains(std::string("a link is refused, as ") + why)) << why;
    // The log shows the link's start only, and nothing in it that a terminal would act on or that would turn or break
    // the line.
    const size_t logged = std::accumulate(log.lines.begin(), log.lines.end(), size_t{0},
                                          [](size_t sum, const std::string& line) { return sum + line.size(); });
    EXPECT_LT(logged, 400u) << why;
    for (const std::string& line : log.lines) {
      for (const char* odd : {"\x1b", "\a", "\n", "\u2028", "\u202E"}) EXPECT_EQ(line.find(odd), line.npos) << why;
    }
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

// The longest mail that the contact form writes is shown whole, its dialog whole on the screen, whatever the length
// of the player's address: up to the field's 64 letters, a line for the address at most, or two once it wraps.
TEST_F(BrowserTest, TheMailFallbackShowsAContactMailWhole) {
  Opener(3);
  for (const size_t letters : {4, 20, 21, 24, 27, 30, 31, 40, 54}) {
    SCOPED_TRACE(letters);
    std::string body =
        "Please enter bug info.\n・\n\nWhat kind occurred in the situation?\n・\n\nPlease enter free text.\n・\n\n"
        "---------Please do not change---------\n\n";
    body +=
        fmt::format("Gmail    : {}@gmail.com\n",
                    std::string("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl").substr(0, letters));
    for (const char* field : {"ID", "Ver", "OS", "Device", "Language"}) body += fmt::format("{:9}: 0123\n", field);
    EXPECT_TRUE(device::OpenUrl(device::MailLink("support@felimoor.example", "Felimoor 【Bug report】", body)));
    EXPECT_FALSE(Quotation("To: ").text().ends_with("…"));
    game.Run("expect text Language : 0123");
    game.Run("expect whole sprite panel");
    CloseDialog();
  }
}

}  // namespace
