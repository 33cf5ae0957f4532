// Diamonds for trying the maker's other apps. The reward server lists them and decides what is due; row 19 of the ad
// table switches the feature on.
#pragma once

#include <string>
#include <vector>

#include "engine/io/record.h"
#include "engine/scene/node.h"

class MessageWindow;
class RewardBox;
class TouchMessage;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RewardWindow : public engine::Component {
 public:
  struct RewardList {
    struct Reward {
      int app_id = 0;
      std::string name_jp, name_en, desc_jp, desc_en, icon_path, market_url;
      int push_type = 0;
      std::string install_date;  // empty until it is installed
      std::string pckg_name;
      RECORD_FIELDS(app_id, name_jp, name_en, desc_jp, desc_en, icon_path, market_url, push_type, install_date,
                    pckg_name)
    };
    std::vector<Reward> app_list;
    RECORD_FIELDS(app_list)
  };

  engine::Ref<RewardBox> rewardBox;  // the row template, which also shows the thanks
  engine::Ref<engine::Node> rewardBoxZero;
  engine::Ref<MessageWindow> rewardWindow;
  engine::Ref<engine::Label> title, description, rewardZerotext;
  engine::Refs<engine::Node> newLogoList, rewardButtonList;

  engine::Refs<RewardBox> rewardBoxList;
  RewardList rewardList;

  // Asks for the list and opens it.
  void InitReward();
  // Builds the rows from the kept list.
  void RewardSuccess();

  void OnStart() override;
  void Receive(engine::Message& message) override;

 private:
  void Offer(bool on);
  void CheckNewStatus();
  void SubmitRewardAll();
};

class RewardBox : public engine::Component {
 public:
  engine::Ref<engine::Label> name, description, install_Data, buttonTitle, rewardNumLabel, rewardTitleLabel;
  engine::Ref<TouchMessage> touchMessage;
  engine::Ref<engine::Sprite> renderer;
  engine::Ref<RewardWindow> rewardWindow;
  engine::Ref<MessageWindow> window, massageWindow;
  engine::Ref<engine::Label> massageWindowTitle, massageWindowLabel;
  engine::Ref<engine::Sprite> massageWindowSprite;

  std::string market_URL, package_name;
  int push_type = 1, app_id = 0;

  void Show(const RewardWindow::RewardList::Reward& app);
  void GoMarket();
  void GetReword();
  // Thanks the player for a reward that has been granted.
  void RewordSuccess(int pushType, bool japanese);

  void OnStart() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Routine LoadIcon(std::string url);

  std::string iconPath;
};
