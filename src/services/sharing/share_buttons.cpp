/*
 * Opens a social app with a message, or shows an error window when the app is not installed. The
 * app's answer returns as a named message through Receive. The rewarded buttons then report the
 * share to the server, whose count decides whether PresentIncentive adds a life. NormalTweetButton
 * reports nothing and passes the answer on to its target.
 */
#include "services/sharing/share_buttons.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "foundation/net/halv_json_manager.h"
#include "services/sharing/social_apps.h"
#include "shop/diamond_shop.h"

using Halv::Android::LineManager;
using Halv::Android::TwitterManager;

void ShareButton::Share(const Halv::SocialApp& app, const std::string& message, engine::Target answerTo,
                        const std::string& answerMethod) {
  if (app.IsExistApplication()) return app.Open(message, answerTo, answerMethod);
  errorLabel->text(Localized("インストールしてないよ！", "Not installed!"));
  errorWindow->Open();
}

void RewardedShareButton::Report(const Halv::SocialApp& app) {
  app.Report(Global::deviceId, type, [self = engine::Ref(this)](Halv::JsonOperation& reply) {
    const auto shares = reply.GetJson<Halv::UtilityJsonObject>();
    // The button may be gone when the reply arrives, hence the test of self. With a limit of 3,
    // counts 1 to 3 earn the reward and 4 does not; a limit of 0 never pays.
    if (self && shares && shares->count >= 1 && shares->count <= self->limit) self->PresentIncentive();
  });
}

void RewardedShareButton::PresentIncentive() {
  // Shares of another type are still counted by the server but change nothing here.
  if (type != LifeReward) return;
  ++Player().chancePoint;
  SaveData::Save();
}

std::string TweetButtonCustom::textEn() { return "Enjoy Felimoor!!\n" + Halv::StorePageLink() + " \n\n#felimoor_game"; }

void TweetButtonCustom::OnClick() { Share(TwitterManager, MainManager::Japanese() ? text : textEn(), target, method); }

void TweetButtonCustom::TweetResult(const std::string& result) {
  constexpr std::string_view posted = "-1";
  // Any other answer goes unreported and so earns nothing.
  if (result == posted) Report(TwitterManager);
}

void TweetButtonCustom::OnFrame() { SetText(buttonLabel, Localized("つぶやく", "Tweet")); }

void TweetButtonCustom::Receive(engine::Message& message) { ENGINE_ANSWER(message, TweetResult); }

void LineSendMessageButtonCustom::OnClick() { Share(LineManager, text, target, method); }

// No result is looked at, so every answer from the app is reported as a share.
void LineSendMessageButtonCustom::LineResult() { Report(LineManager); }

void LineSendMessageButtonCustom::OnStart() {
  if (!MainManager::Japanese()) node().SetActive(false);
}

// Set on each frame, so the caption follows a change of language.
void LineSendMessageButtonCustom::OnFrame() { SetText(buttonLabel, Localized("トーク", "Talk")); }

void LineSendMessageButtonCustom::Receive(engine::Message& message) { ENGINE_ANSWER(message, LineResult); }

void NormalTweetButton::OnStart() {
  // Without InputFlag neither field is touched, here or in OnClick, so both may be left unset.
  if (!InputFlag) return;
  input->value(text);
  textLabel->text(text);
}

void NormalTweetButton::OnClick() {
  // twitterOnly overrides the switch.
  const bool byLine = DiamondShop::ResultSocialLineFlag && !twitterOnly;
  // The answer comes to this button first, and the method name must match the one in Receive.
  Share(byLine ? LineManager : TwitterManager, InputFlag ? textLabel->text() : text, this, "TweetSuccses");
}

void NormalTweetButton::TweetSuccses() {
  if (target && !methodName.empty()) target->Send(methodName);
}

void NormalTweetButton::Receive(engine::Message& message) { ENGINE_ANSWER(message, TweetSuccses); }

void SocialLoginButton::OnStart() { SetActive(facebookActive, false); }
