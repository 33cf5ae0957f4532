/*
 * Builds the "How to Play" popup for one of three books. A book names its chapters and the key
 * under which HelpManager is told to keep its flag; each chapter becomes a tab and an entry in
 * helpStatusList. The buttons then drive HelpManager by message: tabs send "ChangeHelp", arrows
 * turn pages, and the end and close buttons both send "EndPaper".
 */
#include "core/hub/help_manager.h"
#include "core/message_window.h"
#include "foundation/resources.h"
#include "scenes/hub/hub.h"

namespace scenes {
namespace {

// The pages are in assets/art/help/.
struct Chapter {
  const char* name;
  int pages;
  const char *titleJp, *titleEn;
};

constexpr Chapter Puzzle{"puzzle", 4, "パズル", "Puzzle"};
constexpr Chapter Map{"map", 4, "マップ", "Map"};
constexpr Chapter Room{"room", 4, "おうち", "Home"};
constexpr Chapter DressUp{"dress", 3, "きせかえ", "Dress-up"};

struct Book {
  const char* seenKey;
  std::vector<Chapter> chapters;
};

Book Contents(HelpBook book) {
  switch (book) {
    case HelpBook::Map: return {"HelpFlagKey", {Puzzle, Map}};
    case HelpBook::Room: return {"CatHelpFlagKey", {Room}};
    default: return {"DressUpHelpFlagKey", {DressUp}};
  }
}

void AddTab(kit::View window, HelpManager& help, const Chapter& chapter, float x) {
  // Taken before the entry is added, so the first tab sends "0" and the second "1", the places of
  // their entries in the list. Adding the entry first would make every tab point one too far.
  const std::string index = std::to_string(help.helpStatusList.size());
  const auto tab = window.PictureButton("tab_on", {x, 245}, {170, 48}).Named(chapter.titleEn);
  tab.Sends(help, "ChangeHelp", index);
  help.helpStatusList.push_back({
      .spriteNameJp = std::string("help_") + chapter.name + "_jp_",
      .spriteNameEn = std::string("help_") + chapter.name + "_en_",
      .paperMax = chapter.pages,
      .tabSpriteList = {tab.background()},
      .tabLabelList = {tab.Label({0, 0}, {}, kit::Bright.Size(20))},
      .tabTextJp = chapter.titleJp,
      .tabTextEn = chapter.titleEn,
  });
}

}  // namespace

HelpManager& BuildHelpViewer(engine::Node& parent, HelpBook book) {
  auto popup = kit::Popup(parent, "Help", {456, 650}, {"あそびかた", "How to Play"}, {0, -10});
  auto& help = popup.root().Add<HelpManager>();
  help.window = popup.window();
  help.tabColorOff = kit::Color::Hex(0xcdb8a8);

  const auto [seenKey, chapters] = Contents(book);
  help.HelpFlagKey = seenKey;
  // Centres the row of tabs: one chapter sits at 0, two at -88 and 88. The step of 176 is a tab's
  // width of 170 and a gap of 6.
  float x = -88.0f * (chapters.size() - 1);
  for (const Chapter& chapter : chapters) {
    AddTab(popup, help, chapter, x);
    x += 176;
  }

  // Created without a picture; the loader added to the same node is given to HelpManager for the
  // pages.
  engine::Node& page = popup.Sprite("", {0, 10}).node();
  page.name = "Page";
  help.resourcesBytesLoader = page.Add<ResourcesBytesLoader>();
  help.pageIndexLabel = popup.Label({0, -258}, {}, kit::Heading.Size(24));
  help.prevPaperButton = popup.RoundButton(kit::Blue, {-140, -258}, "arrow_left").Sends(help, "PrevPaper");
  help.nextPaperButton = popup.RoundButton(kit::Blue, {140, -258}, "arrow_right").Sends(help, "NextPaper");
  // Lies almost exactly on the next arrow, so only one of the two should be visible at a time.
  const auto end = popup.Button(kit::Go, {132, -258}, {}, {140, 56}).Named("EndHelp").Sends(help, "EndPaper");
  help.endObject = end;
  help.endLabel = end.label();
  help.flagEndObject = popup.CloseButton(help, "EndPaper");
  return help;
}

}  // namespace scenes
