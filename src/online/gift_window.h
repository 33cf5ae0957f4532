// The present box: one tab for what the server holds for the player, and one for what has been claimed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/record.h"
#include "engine/scene/node.h"
#include "shop/item_types.h"

// GiftWinodw refers to its rows before their class is defined, while GiftIndex below stores a
// Present by value and so needs GiftWinodw complete first.
class GiftIndex;
class JsonOperation;
class MessageWindow;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class GiftWinodw : public engine::Component {
 public:
  struct Data {
    struct Present {
      int id = 0;
      shop::Category presentType{};
      int elementId = 0, elementVolume = 0;
      std::string insertDatetime, presentGetTime, userMessage;
      RECORD_FIELDS(id, presentType, elementId, elementVolume, insertDatetime, presentGetTime, userMessage)
    };

    // An entry can be null; BuildRows passes over it.
    std::vector<std::optional<Present>> present_list;
    RECORD_FIELDS(present_list)
  };

  static constexpr float indexHeight = 105;

  void ClickOpenButton();
  void GetList();
  void GetHistory();

  void OnStart() override { GetList(); }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<MessageWindow> messageWindow;
  engine::Ref<engine::ScrollView> draggablePanel;
  engine::Ref<GiftIndex> indexOriginal;
  engine::Ref<engine::Sprite> giftTabSprite, recordTabSprite;
  engine::Ref<engine::Label> giftTabLabel, recordTabLabel;
  engine::Ref<engine::Node> openButton, newLabel, emptyNote;

 private:
  void SwitchTab(bool history);
  void BuildRows(const Data& data);

  engine::Refs<GiftIndex> indexList;  // of the current tab
  // Starts as true so that the GetList in OnStart counts as a change of tab and sends the first
  // request.
  bool historyFlag = true;
  int requestCount = 0;  // only the latest request's reply builds rows
};

// One present.
class GiftIndex : public engine::Component {
 public:
  // With claimed set, the row shows presentGetTime and loses its button; otherwise it shows
  // insertDatetime.
  void Show(const GiftWinodw::Data::Present& shown, bool claimed);
  void OnClick() { GetGift(); }
  void GetGift();

  void Receive(engine::Message& message) override;

  engine::Ref<engine::Label> textLabel, insertTimeLabel, getTimeLabel, getCountLabel;
  engine::Ref<engine::Sprite> icon, background;
  engine::Ref<engine::Node> getButton;
  // Set once the row is greyed, and read by the window's OnFrame to learn whether anything is left
  // to claim.
  bool getFlag = false;

 private:
  void ShowClaimed();

  // The row's own copy, since the reply it came from is gone once the rows are built.
  GiftWinodw::Data::Present present;
};
