// The dialog through which the server shows its messages, and the server's ad flags.
#include <cctype>

#include "core/data/counts.h"
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "device/browser.h"
#include "engine/io/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"

namespace {

// Each id takes a character of the save.
constexpr int LargestMessageId = 9999;

using Attribute = MainManager::IncentiveFlag::Attribute;
using enum MainManager::IncentiveParamsType;

// The number of days for which news stays hidden. Above 0, LoadIncentiveFlagSuccess passes news
// over.
constexpr std::string_view NewsLaterDayKey = "NewsLaterDayKey";
constexpr float NewsBackgroundHeight = 290;
// Values of a message's textCode. Each takes away one button even if the message has a text for
// it.
constexpr int HideNegative = 1, HidePositive = 2;

// Which balance a message's incentiveType pays into. A type that is not listed pays nothing.
constexpr std::pair<int, int SaveData::Data::*> RewardsByType[] = {
    {1, &SaveData::Data::continuePoint},
    {2, &SaveData::Data::hammerPoint},
    {3, &SaveData::Data::chancePoint},
    {21, &SaveData::Data::diamondPoint},
};

// The mark is -1. With any other value the message may come back after it was answered.
bool OnlyUntilAnswered(const Attribute& message) { return message.isOneTimeOnly == -1; }

bool IsEligible(const Attribute& message) {
  // With a volume of 3 the message fits at login totals 3, 6 and 9. Zero or less means no
  // interval, and testing that first also avoids dividing by zero.
  if (message.intervalVolume > 0 && Player().loginTotal % message.intervalVolume != 0) return false;
  // Either answer, yes or no, retires a message of this sort.
  return !OnlyUntilAnswered(message) ||
         !(SaveData::GetDialogOkIdList(message.id) || SaveData::GetDialogNoIdList(message.id));
}

// For the messages that wait for a number of cleared stages.
bool IsEarned(const Attribute& message) {
  // The parameters are counted from 0 and the ids from 1, here and in InformationDialogPositive.
  if (OnlyUntilAnswered(message) && SaveData::IsIncentiveParam(message.id - 1)) return false;
  // Here intervalType is a number of stages that must be exceeded: 10 needs at least 11 entries.
  return message.intervalType < std::ssize(Player().stageStars);
}

}  // namespace

void MainManager::InitInformationDialog() {
  if (!informationDialog) return;
  // The layout is remembered before any message is shown, because ShowInformation moves the
  // buttons and LayOutInformation changes the height.
  positivePos = informationDialogPositiveObject->localPosition;
  negativePos = informationDialogNegativeObject->localPosition;
  informationBackgroundHeight = informationBackground->size.y;
  OpenInformationDialog(TitleVerCheck);
}

void MainManager::OpenInformationDialog(IncentiveParamsType dispType) {
  Debug::Log("OpenInformationDialog");
  // Each display type is asked for once. The flag is set before sending, so a failed request is
  // not repeated by a later call.
  if (std::exchange(incentiveMessageEndFlags.at(static_cast<size_t>(dispType)), true)) return;

  std::string country = Global::country;
  // std::tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& letter : country) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  JsonManager::Send(
      URL::LoadIncentiveFlgResource,
      {Post::DeviceID, Global::deviceId, Post::CountryCode, country, Post::DispType, dispType},
      [self = engine::Ref(this), dispType](JsonOperation& reply) { self->LoadIncentiveFlagSuccess(reply, dispType); },
      [](JsonOperation& reply) {
        Debug::Log("LoadIncentiveFlagFailure");
        reply.DebugLog();
      });
}

// The title asks for the version check, then the news, then the rating request. True when there is nothing to ask.
bool MainManager::CheckLatestVersion(bool verCheck, bool newsCheck) {
  if (!verCheck && !newsCheck) return true;
  OpenInformationDialog(verCheck ? TitleNews : TitleRate);
  return false;
}

// Shows the first message that fits, or moves the title on to its next question.
void MainManager::LoadIncentiveFlagSuccess(JsonOperation& reply, IncentiveParamsType asked) {
  Debug::Log("LoadIncentiveFlagSuccess");
  const auto incentiveFlag = reply.GetJson<IncentiveFlag>();
  if (!incentiveFlag || incentiveFlag->incentive_list.empty()) {
    // With no list to read the type from, the type that was asked for decides what comes next.
    CheckLatestVersion(asked == TitleVerCheck, asked == TitleNews);
    return;
  }
  for (const Attribute& message : incentiveFlag->incentive_list) {
    if (message.activeFlg != 1 || message.id < 0 || message.id > LargestMessageId) continue;
    const bool verCheck = message.dispType == TitleVerCheck, newsCheck = message.dispType == TitleNews;
    // Postponing counts only where the dialog has the check box.
    const bool postponed = newsCheck && informationCheckObject && NewsLaterDay() > 0;
    if (!postponed && IsEligible(message) &&
        (verCheck || newsCheck ? message.intervalType > Post::AppVerCode : IsEarned(message))) {
      ShowInformation(message);
      return;
    }
    // An unsuitable version check or news message ends the loop, since the next question has been
    // sent. Other types go on to the next message.
    if (!CheckLatestVersion(verCheck, newsCheck)) return;
  }
}

void MainManager::LayOutInformation(bool news) {
  if (!informationCheckObject) return;
  informationCheckObject->SetActive(news);
  // The same dialog serves all types, so the height is put back after news.
  informationBackground->size.y = news ? NewsBackgroundHeight : informationBackgroundHeight;
  if (!news) return;
  informationCheckSprite->color.a = 0;
  const std::string days = std::to_string(NewsLaterDayDefault);
  informationCheckLabel->text(Japanese(false) ? days + "日間非表示" : "Hide for " + days + " days.");
}

void MainManager::ShowInformation(const Attribute& message) {
  const bool positive = !message.textOk.empty() && message.textCode != HidePositive;
  const bool negative = !message.textNg.empty() && message.textCode != HideNegative;
  // A dialog without buttons could not be answered, so it is not opened and shownMessage stays as
  // it was.
  if (!positive && !negative) return;

  shownMessage = message;
  LayOutInformation(message.dispType == TitleNews);
  positiveMessage->enabled(message.dispType != TitleVerCheck);
  positiveMessageVerCheck->enabled(message.dispType == TitleVerCheck);
  informationDialogTitle->text(message.title);
  informationDialog->text(message.message);

  // A button that is alone stands in the middle.
  informationDialogPositiveObject->SetActive(positive);
  informationDialogPositiveObject->localPosition.x = negative ? positivePos.x : 0;
  informationDialogPositiveLabel->text(message.textOk);
  informationDialogNegativeObject->SetActive(negative);
  informationDialogNegativeObject->localPosition.x = positive ? negativePos.x : 0;
  informationDialogNegativeLabel->text(message.textNg);
  informationDialog->Open();
}

void MainManager::InformationDialogPositive() {
  if (!shownMessage) return;
  // A copy, because shownMessage may be emptied below while the rest of the method still needs the
  // message.
  const Attribute message = *shownMessage;
  // The version check stays up for as long as the player keeps coming back from the link.
  if (message.dispType == TitleVerCheck) {
    // Pays the reward only once: a volume of 5 gives 5 on the first press and 0 on those that
    // follow.
    shownMessage->incentiveVolume = 0;
  } else {
    shownMessage.reset();
  }

  if (OnlyUntilAnswered(message)) SaveData::SaveDialogOkIdList(message.id, true);
  SaveData::SetIncentiveParam(message.id - 1);
  for (const auto& [type, field] : RewardsByType) {
    // A negative volume counts as 0, so a message cannot take anything away.
    if (type == message.incentiveType) AddTo(Player().*field, std::max(message.incentiveVolume, 0));
  }
  device::OpenUrl(message.url);
  ApplyNewsLater(message);
}

void MainManager::InformationDialogNegative() {
  // Emptied before anything else, so a second press finds no message and does nothing.
  const auto message = std::exchange(shownMessage, std::nullopt);
  if (!message) return;
  if (OnlyUntilAnswered(*message)) SaveData::SaveDialogNoIdList(message->id);
  ApplyNewsLater(*message);
}

void MainManager::ApplyNewsLater(const Attribute& message) {
  // One more than the box says, since today's login bonus takes a day off.
  if (message.dispType == TitleNews && newsLater) NewsLaterDay(NewsLaterDayDefault + 1);
}

void MainManager::CheckNewsLater() {
  // The choice is only noted here. ApplyNewsLater stores the days when a button is pressed.
  newsLater = !newsLater;
  informationCheckSprite->color.a = newsLater ? 1 : 0;
}

int MainManager::NewsLaterDay() { return engine::Prefs().GetInt(NewsLaterDayKey); }

void MainManager::NewsLaterDay(int days) { engine::Prefs().SetInt(NewsLaterDayKey, days); }

void MainManager::LoadAdStatus() {
  JsonManager::Send(URL::LoadAdStatus, {Post::DeviceID, Global::deviceId, Post::CountryCode, Global::country},
                    [self = engine::Ref(this)](JsonOperation& reply) { self->adList = reply.GetJson<AdList>(); });
}

// Null when the list has not arrived or lacks the id. The pointer leads into adList, which the
// next reply to LoadAdStatus replaces, so it should not be kept.
const MainManager::AdList::Ad* MainManager::GetAdFlag(int id) const {
  if (!adList) return nullptr;
  const auto found = std::ranges::find(adList->adList, id, &AdList::Ad::id);
  return found == adList->adList.end() ? nullptr : &*found;
}
