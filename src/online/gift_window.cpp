/*
 * Opens the present box, asks the server for the tab being shown, and turns the reply into one row
 * per present. Both tabs go through SwitchTab, which clears the old rows before the request, and
 * BuildRows, which runs when the reply comes. Claiming is left to the row: it asks the server,
 * hands over the item on the reply, and raises a flag that the window polls to decide on the new
 * mark.
 */
#include "online/gift_window.h"

#include <set>

#include "core/data/save_data.h"
#include "core/global.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "engine/io/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "online/wording.h"
#include "shop/buy_diamond_window.h"

void GiftWinodw::ClickOpenButton() {
  giftTabLabel->text(Wording{"プレゼント", "GIFT"}.Caption());
  recordTabLabel->text(Wording{"りれき", "RECORD"}.Caption());
  messageWindow->Open();
  GetList();
}

void GiftWinodw::GetList() { SwitchTab(false); }

void GiftWinodw::GetHistory() { SwitchTab(true); }

void GiftWinodw::SwitchTab(bool history) {
  if (std::exchange(historyFlag, history) == history) return;
  online::LightTab(!history, giftTabSprite);
  online::LightTab(!history, giftTabLabel, online::PaleGrey);
  online::LightTab(history, recordTabSprite);
  online::LightTab(history, recordTabLabel, online::PaleGrey);
  for (GiftIndex* row : std::exchange(indexList, {})) row->node().DestroyNow();
  emptyNote->SetActive(false);
  draggablePanel->ResetPosition();

  const auto build = [self = engine::Ref(this), request = ++requestCount](JsonOperation& reply) {
    const auto data = reply.GetJson<Data>();
    // A reply for an earlier tab is dropped. One that can't be read counts as an empty list, so
    // the empty note appears.
    if (self && request == self->requestCount) self->BuildRows(data ? *data : Data());
  };
  JsonManager::Send(history ? URL::RequestPresentHistory : URL::RequestPresentList, {Post::DeviceID, Global::deviceId},
                    build);
}

void GiftWinodw::BuildRows(const Data& data) {
  for (const auto& present : data.present_list) {
    if (!present) continue;
    // Each row hangs 105 below the one before: the third present, with two rows listed, lands at
    // -210. Skipped entries leave no gap, since the rows are counted and not the entries of the
    // reply.
    GiftIndex& row = CopyOf(indexOriginal, {0, -indexHeight * indexList.size()});
    row.Show(*present, historyFlag);
    indexList.emplace_back(row);
  }
  emptyNote->SetActive(indexList.empty());
  // The history says nothing about waiting presents, so the mark stays as the present tab left it.
  if (historyFlag) return;
  newLabel->SetActive(!indexList.empty());
  if (!indexList.empty()) engine::Prefs().SetInt(SaveData::plesentIconActive_key, 1);
}

void GiftWinodw::OnFrame() {
  if (historyFlag || indexList.empty()) return;
  newLabel->SetActive(!std::ranges::all_of(indexList, [](const GiftIndex* row) { return row->getFlag; }));
}

void GiftWinodw::Receive(engine::Message& message) { ENGINE_ANSWER(message, ClickOpenButton, GetList, GetHistory); }

void GiftIndex::Show(const GiftWinodw::Data::Present& shown, bool claimed) {
  present = shown;
  textLabel->text(present.userMessage);
  insertTimeLabel->text(claimed ? "" : present.insertDatetime);
  getTimeLabel->text(claimed ? present.presentGetTime : "");
  getCountLabel->text(std::to_string(present.elementVolume));
  if (BuyDiamondWindow::SetSpriteName(*icon, present.presentType, present.elementId).empty()) {
    BuyDiamondWindow::NotSupport(*icon, *textLabel);
    getButton->SetActive(false);
  }
  if (claimed) ShowClaimed();
}

void GiftIndex::GetGift() {
  // The server has given it up, so it is granted even if the row is gone; but once, however often it was asked for.
  const auto grant = [self = engine::Ref(this), present = present](JsonOperation&) {
    // Shared by all rows for the life of the program. If present 7 is asked for twice, the first
    // reply inserts 7 and grants it; the second finds it there and only greys the row.
    static std::set<int> granted;
    if (granted.insert(present.id).second) {
      BuyDiamondWindow::GetItem(present.presentType, present.elementId, present.elementVolume, 0, true);
    }
    if (self) self->ShowClaimed();
  };
  JsonManager::Send(URL::RequestPresentItem, {Post::DeviceID, Global::deviceId, "present_id", present.id}, grant);
}

void GiftIndex::ShowClaimed() {
  icon->color = background->color = engine::Grey;
  textLabel->color = insertTimeLabel->color = engine::White;
  getButton->SetActive(false);
  getFlag = true;
}

void GiftIndex::Receive(engine::Message& message) { ENGINE_ANSWER(message, OnClick); }
