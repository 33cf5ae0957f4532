/*
 * Credits diamonds for other apps the player has installed, as the reward server reports them. At
 * start the ad flag decides whether the offer shows at all, then a status check hides it or claims
 * everything due without a tap. Opening the window fetches the app list, which is kept and turned
 * into rows, each leading either to the app's store page or to a claim. Both ways of claiming end
 * in Grant, which credits, saves and reports. Replies arrive later, so handlers hold references
 * that may have become null and test them before touching the scene.
 */
#include "shop/reward_window.h"

#include "device/browser.h"
#include "engine/art/image.h"
#include "engine/io/settings.h"
#include "foundation/android/user_data.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "foundation/ui/touch_message.h"
#include "foundation/util/textures.h"
#include "services/sharing/social_apps.h"
#include "shop/common.h"

using namespace shop;
namespace UserData = Halv::Android::UserData;

namespace {

constexpr int AdRow = 19;
constexpr float RewardRowPitch = 100;
constexpr int StorePageOpened = 10000, RewardClaimed = 10001;

// An empty list withdraws the whole offer; status only lights the "new" logos.
struct NewFlg {
  bool status = false;
  int list_size = 0;
  RECORD_FIELDS(status, list_size)
};

struct RewardFlg {
  struct Reward {
    int app_id = 0, push_type = 0;
    RECORD_FIELDS(app_id, push_type)
  };
  std::vector<Reward> reward_list;
  RECORD_FIELDS(reward_list)
};

// The messages name the amount in words, so they must change together with diamonds.
struct RewardSize {
  int diamonds;
  const char *messageJp, *messageEn;
};

// Null below push type 1; above 2 counts as 2.
const RewardSize* SizeOf(int pushType) {
  // Push type 1 gives 3 diamonds, 2 gives 5, and 7 is cut to 2 and gives 5 as well.
  static constexpr RewardSize sizes[] = {{3, "ネコ缶を3つプレゼント", "Presents three Cat food"},
                                         {5, "ネコ缶を5つプレゼント", "Presents five Cat food"}};
  return pushType < 1 ? nullptr : &sizes[std::min(pushType, 2) - 1];
}

// A server set in the settings replaces the main one. It must not end in a slash, as the path
// begins with one.
std::string RewardUrl(const std::string& operation) {
  const std::string base = engine::settings::Text("reward_server.url");
  return (base.empty() ? URL::AWSMain() : base) + "/HVReward/rest/user/" + operation;
}

// Failures and unreadable replies change nothing.
template <class Reply, class Handler>
void Ask(const std::string& operation, Handler handler) {
  JsonManager::Send(RewardUrl(operation),
                    {"device_id", Halv::SocialApp::DeviceId(), "package_name", UserData::PackageName()},
                    [handler](JsonOperation& got) {
                      if (const auto reply = got.GetJson<Reply>()) handler(*reply);
                    });
}

// No handler is passed, so nothing waits for the outcome of a report.
void Report(int category, int appId) {
  JsonManager::Send(URL::InsertUserAction, {"device_id", Global::deviceId, "action_state01", appId, "action_category",
                                            category, "app_ver", "3"});
}

// The server has marked the reward claimed and will not give it again, so it is stored at once, and also when the
// player has left the scene by now.
void Grant(RewardWindow* window, int pushType, int appId, bool japanese) {
  const RewardSize* size = SizeOf(pushType);
  // A push type without a size credits, saves and reports nothing.
  if (!size) return;
  AddTo(Player().diamondPoint, size->diamonds);
  SaveData::Save();
  Report(RewardClaimed, appId);
  if (window) window->rewardBox->RewordSuccess(pushType, japanese);
}

}  // namespace

void RewardWindow::OnStart() {
  if (!InJapan()) {
    title->text("How to get");
    description->text(
        "After starting application first time,\npress the Get button on this page\nto receive reward.\n"
        "It takes few minutes to reflect reward in game.");
    rewardZerotext->text("Currently no application can use this.");
  }
  const auto* flag = MainManager::instance->GetAdFlag(AdRow);
  // A partial percentage counts as off: at 99 the server is not even asked.
  if (!flag || flag->percentage < 100) return Offer(false);
  // Shown before the server has answered. If that answer never comes, the offer stays on.
  Offer(true);
  CheckNewStatus();
}

void RewardWindow::Offer(bool on) {
  SetActive(rewardButtonList, on);
  node().SetActive(on);
}

void RewardWindow::CheckNewStatus() {
  Ask<NewFlg>("check_new_status", [self = engine::Ref(this)](const NewFlg& reply) {
    if (!self) return;
    if (reply.list_size <= 0) return self->Offer(false);
    self->SubmitRewardAll();
    SetActive(self->newLogoList, reply.status);
  });
}

// Grant accepts a null window, so self is not tested here. Due rewards of types 1 and 2 credit 3 +
// 5 diamonds, but they share one message window, which ends up with the text of the last.
void RewardWindow::SubmitRewardAll() {
  Ask<RewardFlg>("submit_reward_all", [self = engine::Ref(this)](const RewardFlg& reply) {
    for (const auto& due : reply.reward_list) Grant(self, due.push_type, due.app_id, InJapan());
  });
}

void RewardWindow::InitReward() {
  Ask<RewardList>("get_appli_list", [self = engine::Ref(this)](const RewardList& reply) {
    if (!self) return;
    // Kept whole, so that the rows can be rebuilt after a claim without asking again.
    self->rewardList = reply;
    self->RewardSuccess();
  });
}

void RewardWindow::RewardSuccess() {
  // The list is emptied before the new rows are made, because its size places them.
  for (RewardBox* old : std::exchange(rewardBoxList, {})) old->node().Destroy();
  for (const RewardList::Reward& app : rewardList.app_list) {
    // Show reads the size without a test, so apps that have none must be dropped here.
    if (!SizeOf(app.push_type)) continue;
    // Counted by rows made, not by apps read, so a skipped app leaves no gap: the third row sits
    // at -200.
    RewardBox& row = CopyOf(rewardBox, {0, -RewardRowPitch * rewardBoxList.size()});
    row.Show(app);
    rewardBoxList.push_back(row);
  }
  rewardBoxZero->SetActive(rewardBoxList.empty());
  rewardWindow->Open();
}

void RewardWindow::Receive(engine::Message& message) { ENGINE_ANSWER(message, InitReward); }

void RewardBox::Show(const RewardWindow::RewardList::Reward& app) {
  name->text(InJapan() ? app.name_jp : app.name_en);
  description->text(InJapan() ? app.desc_jp : app.desc_en);
  install_Data->text(app.install_date);
  package_name = app.pckg_name;
  market_URL = app.market_url;
  iconPath = app.icon_path;
  app_id = app.app_id;
  push_type = std::min(app.push_type, 2);

  const bool installed = !app.install_date.empty();
  // The button calls its method by name, so both strings must match names answered in
  // RewardBox::Receive.
  touchMessage->sendObjects.front().methodName = installed ? "GetReword" : "GoMarket";
  buttonTitle->text(installed ? "Get" : "");
  rewardTitleLabel->text(installed ? "" : InJapan() ? "ネコ缶" : "Cat food");
  rewardNumLabel->text(installed ? "" : std::to_string(SizeOf(push_type)->diamonds));
}

// Not before: a routine needs its node to be shown.
void RewardBox::OnStart() {
  if (!iconPath.empty()) Run(LoadIcon(iconPath));
}

// The address is taken by value because the routine lives on over many frames after the call.
engine::Routine RewardBox::LoadIcon(std::string url) {
  const auto download = Halv::TextureCustom::GetPicture(std::move(url));
  while (!download.isDone()) co_await engine::NextFrame();
  // The sprite may have gone during the download. Without a picture the row keeps the image it was
  // copied with.
  if (renderer && download.picture()) renderer->image(download.picture());
}

void RewardBox::GoMarket() {
  device::OpenWebLink(market_URL);
  window->Close();
  Report(StorePageOpened, app_id);
}

void RewardBox::GetReword() {
  // This row may be gone by the time of the answer.
  JsonManager::Send(RewardUrl("submit_reward"), {"device_id", UserData::DeviceId(), "package_name", package_name},
                    [list = rewardWindow, pushType = push_type, appId = app_id](JsonOperation&) {
                      Grant(list, pushType, appId, MainManager::Japanese(false));
                      if (list) list->RewardSuccess();
                    });
}

// Needs a push type that has a size, since the pointer is used untested. Grant has already turned
// the others away.
void RewardBox::RewordSuccess(int pushType, bool japanese) {
  const RewardSize* size = SizeOf(pushType);
  massageWindowTitle->text(japanese ? "インストール\nありがとうございました" : "Thankyou Install");
  massageWindowLabel->text(japanese ? size->messageJp : size->messageEn);
  massageWindowSprite->spriteName("diamond");
  massageWindow->Open();
}

void RewardBox::Receive(engine::Message& message) { ENGINE_ANSWER(message, GoMarket, GetReword); }
