// The buttons that hand a prepared message to a social app.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

class MessageWindow;
namespace engine {
class Label;
class Sprite;
class TextField;
}  // namespace engine
namespace Halv {
class JsonOperation;
struct SocialApp;
}  // namespace Halv

class ShareButton : public engine::Component, public engine::PointerListener {
 public:
  std::string text;
  engine::Ref<engine::Node> target;
  // Says so when the app is not installed.
  engine::Ref<MessageWindow> errorWindow;
  engine::Ref<engine::Label> errorLabel;

 protected:
  void Share(const Halv::SocialApp& app, const std::string& message, engine::Target answerTo,
             const std::string& answerMethod);
};

// The server counts each share, and one within the day's limit earns a reward.
class RewardedShareButton : public ShareButton {
 public:
  static constexpr int LifeReward = 0;

  std::string method;  // of `target`, which hears the app's answer
  int limit = 0;
  int type = LifeReward;
  engine::Ref<engine::Label> buttonLabel;

  void PresentIncentive();

 protected:
  void Report(const Halv::SocialApp& app);
};

class TweetButtonCustom : public RewardedShareButton {
 public:
  static std::string textEn();

  void TweetResult(const std::string& result);

  void OnClick() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;
};

// Offered in Japanese only.
class LineSendMessageButtonCustom : public RewardedShareButton {
 public:
  void LineResult();

  void OnClick() override;
  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;
};

// Shares through whichever app the server's switch names, and then sends `methodName` to the target.
class NormalTweetButton : public ShareButton {
 public:
  bool InputFlag = true;  // the player may edit the message, which is then textLabel's
  engine::Ref<engine::TextField> input;
  engine::Ref<engine::Label> textLabel;
  std::string methodName;
  bool twitterOnly = false;
  engine::Refs<engine::Sprite> socialIconList;

  void TweetSuccses();

  void OnClick() override;
  void OnStart() override;
  void Receive(engine::Message& message) override;
};

// There is no social login, so it hides what would offer one.
class SocialLoginButton : public engine::Component {
 public:
  engine::Ref<engine::Node> facebookActive;

  void OnStart() override;
};
