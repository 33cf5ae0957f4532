// A viewer of help pages: tabs, each a numbered run of pictures in both languages. It remembers having been seen.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

class MessageWindow;
class ResourcesBytesLoader;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HelpManager : public engine::Component {
 public:
  // One tab. A page's picture is the prefix followed by its number.
  struct HelpStatus {
    std::string spriteNameJp = "help_jp_";
    std::string spriteNameEn = "help_jp_";
    int paperMax = 8;
    int paperNo = -1;  // from 1, once the tab has been opened
    engine::Refs<engine::Sprite> tabSpriteList;
    engine::Refs<engine::Label> tabLabelList;
    std::string tabTextJp, tabTextEn;
  };

  // Once seen, always seen: writing false does nothing.
  bool HelpFlag() const;
  void HelpFlag(bool seen);

  void OpenHelp();
  void NextPaper();
  void PrevPaper();
  void EndPaper();
  void ChangeHelp(const std::string& stringIndex);

  // Null when statusIndex names no tab.
  HelpStatus* HelpStatusNow();
  int PaperMax();
  int PaperNo();

  void Receive(engine::Message& message) override;

  std::vector<HelpStatus> helpStatusList;
  int statusIndex = 0;
  engine::Color tabColorOn, tabColorOff;
  std::string HelpFlagKey = "HelpFlagKey";
  engine::Ref<ResourcesBytesLoader> resourcesBytesLoader;
  engine::Ref<MessageWindow> window;
  engine::Ref<engine::Node> prevPaperButton, nextPaperButton;
  engine::Ref<engine::Node> endObject;      // shown on the last page
  engine::Ref<engine::Node> flagEndObject;  // shown once the help has been seen
  engine::Ref<engine::Label> pageIndexLabel, endLabel;
  engine::Event<> onClosed;

 private:
  void InitPaper();
  void ShowPage(int page);
};
