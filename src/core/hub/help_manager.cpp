/*
 * Shows numbered help pictures, with statusIndex choosing the tab and each tab remembering its own
 * page. Opening and changing tabs both pass through InitPaper, which opens the window and
 * recolours the tabs. Page changes all end in ShowPage, the one place that clamps and stores the
 * page number.
 */
#include "core/hub/help_manager.h"

#include <fmt/format.h>

#include "core/language.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/resources.h"

void HelpManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenHelp, NextPaper, PrevPaper, EndPaper, ChangeHelp);
}

bool HelpManager::HelpFlag() const { return engine::Prefs().GetInt(HelpFlagKey) == 1; }

void HelpManager::HelpFlag(bool seen) {
  if (seen) engine::Prefs().SetInt(HelpFlagKey, 1);
}

HelpManager::HelpStatus* HelpManager::HelpStatusNow() {
  return statusIndex >= 0 && statusIndex < std::ssize(helpStatusList) ? &helpStatusList[statusIndex] : nullptr;
}

int HelpManager::PaperMax() { return HelpStatusNow() ? HelpStatusNow()->paperMax : 0; }

int HelpManager::PaperNo() { return HelpStatusNow() ? HelpStatusNow()->paperNo : 0; }

void HelpManager::OpenHelp() {
  InitPaper();
  endLabel->text(Localized("閉じる", "Close"));
  // Decided at opening only, so the mark that EndPaper writes takes effect here at the next
  // OpenHelp.
  SetActive(flagEndObject, HelpFlag());
}

void HelpManager::InitPaper() {
  window->Open();
  ShowPage(PaperNo());
  for (const HelpStatus& tab : helpStatusList) {
    const engine::Color tint = &tab == HelpStatusNow() ? tabColorOn : tabColorOff;
    for (const auto& sprite : tab.tabSpriteList) sprite->color = tint;
    for (const auto& label : tab.tabLabelList) {
      label->color = tint;
      label->text(LocalizedCaption(tab.tabTextJp, tab.tabTextEn));
    }
  }
}

void HelpManager::ShowPage(int page) {
  HelpStatus* tab = HelpStatusNow();
  if (!tab) return;
  // Callers may pass a page out of range. With paperMax 8, the initial -1 becomes 1, and NextPaper
  // on page 8 asks for 9 and stays on 8.
  tab->paperNo = page = std::max(1, std::min(page, tab->paperMax));
  resourcesBytesLoader->Set(Localized(tab->spriteNameJp, tab->spriteNameEn) + std::to_string(page));
  pageIndexLabel->text(fmt::format("{}/{}", page, tab->paperMax));
  SetActive(endObject, page == tab->paperMax);
  SetActive(prevPaperButton, page > 1);
  SetActive(nextPaperButton, page < tab->paperMax);
}

void HelpManager::NextPaper() { ShowPage(PaperNo() + 1); }

void HelpManager::PrevPaper() { ShowPage(PaperNo() - 1); }

void HelpManager::EndPaper() {
  HelpFlag(true);
  window->Close();
  onClosed();
}

void HelpManager::ChangeHelp(const std::string& stringIndex) {
  // Text that gives no number becomes -1 and is ignored, as is the current tab, so tapping that
  // one does not open the window again.
  const int index = engine::ParseInt(stringIndex).value_or(-1);
  if (index == statusIndex || index < 0 || index >= std::ssize(helpStatusList)) return;
  statusIndex = index;
  InitPaper();
}
