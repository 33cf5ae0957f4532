// Every path of the server, with each kind of damage to its replies, while the game goes through the screens that ask.
#include <fmt/ranges.h>

#include <regex>
#include <set>

#include "drive/audit.h"
#include "drive/autoplay.h"
#include "drive/hostile_server.h"
#include "engine/io/files.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "online/account_removal_controller.h"
#include "online/device_change_code.h"
#include "online/event_ranking_manager.h"
#include "online/gift_window.h"
#include "online/ranking_manager.h"
#include "online_test.h"
#include "progression/world_manager.h"
#include "room/visit_manager.h"
#include "server/routes.h"
#include "services/ads/reward_video_button.h"
#include "services/install_referrer.h"
#include "services/sharing/share_buttons.h"
#include "shop/buy_diamond_window.h"
#include "shop/diamond_shop.h"
#include "shop/gacha.h"
#include "shop/reward_window.h"

namespace {

using drive::Damage;

// Paths that no screen here asks for, with the reason.
const std::map<std::string, std::string> Unasked = {
    {"/promo/page", "a page for the player's browser"},
    {"/HVReward/store", "a page for the player's browser"},
    {"/promo/Icon/Icon_N/icon.png", "shown only when the server's ad flags draw it, and then fetched as a picture"},
    {"/promo/Icon/Icon_N/url.txt", "shown only when the server's ad flags draw it, and then fetched as a link"},
};

// Asked only when two sound replies come before it, too seldom for every kind to come its way in a short run.
const std::map<std::string, std::string> Seldom = {
    {"/HVReward/rest/user/submit_reward_all", "after sound ad flags at the start and a sound check for new rewards"},
};

// The game picks one of the promotion's folders at random, and they are served alike, so they count as one.
std::string Family(const std::string& path) {
  static const std::regex folder("/Icon_[0-9]+/");
  return std::regex_replace(path, folder, "/Icon_N/");
}

// The rounds stop once every path has met every kind; the later rounds damage fields further into each reply.
constexpr int MostRounds = 40;

class HostileServer : public GameTest {
 protected:
  void SetUp() override {
    game.Run("set device.country US");
    game.setup.options.settings.push_back(
        "server.url=" + drive::StartHostileServer(game.DataFolder() / "server", 1, drive::Hostility::InTurn));
    ReachTitle();
  }

  void Load(const std::string& scene) {
    game.Run("load " + scene);
    game.Wait(1.5f);
  }

  // Long enough for a late reply to land after the game has given up on it.
  void Settle() {
    game.Wait(32);
    drive::Audit(known);
  }

  void Tap(const std::string& object) {
    game.Run("tap object " + object);
    game.Wait(0.6f);
  }

  void TapIfShown(const std::string& object) {
    if (drive::FindObject(object)) Tap(object);
  }

  void WinNextStage() {
    WorldManager::SetStageNumber(WorldManager::GetStageStarsCount() + 1);
    game.Run("load Stage");
    drive::Autoplay(game);
    game.Wait(10);
  }

  // Each path that has not met every kind of damage, with the kinds that it lacks.
  static std::vector<std::string> Unmet() {
    drive::DamageTally tally;
    for (const auto& [path, met] : drive::HostileTally())
      for (size_t kind = 0; kind < met.size(); ++kind) tally[Family(path)][kind] += met[kind];
    std::set<std::string> paths;
    for (const auto& [path, handler] : server::AllRoutes().handlers)
      if (!Unasked.contains(Family(path))) paths.insert(Family(path));
    std::vector<std::string> unmet;
    for (const std::string& path : paths) {
      std::vector<int> kinds;
      for (int kind = 0; kind < static_cast<int>(Damage::Count); ++kind)
        if (tally[path][kind] == 0) kinds.push_back(kind);
      if (Seldom.contains(path) && kinds.size() < static_cast<size_t>(Damage::Count)) continue;
      if (!kinds.empty()) unmet.push_back(fmt::format("{} {}", path, kinds));
    }
    return unmet;
  }

  drive::Holdings known;
};

TEST_F(HostileServer, NoPathsReplyDoesHarmInAnyOfItsForms) {
  for (int round = 0; round < MostRounds && !Unmet().empty(); ++round) {
    // Pauses back up the save and report the play; a day away brings the daily rewards.
    game.Away(round % 3 ? 3600 : 86400);
    // Every other start brings the backup back and merges it.
    MainManager::LoadUserStatusFirst(round % 2 == 1);
    Relaunch();
    WinNextStage();

    // As a new week's events and a new app to install would, these bring the same requests again.
    WeeklyEventRankingManager::eventReward = BattleEventRankingManager::eventReward = nullptr;
    EventRankingManager::eventReward = nullptr;
    game.Run("sql server DELETE FROM app_claim");

    Load("StageSelect000");
    auto& box = The<GiftWinodw>();
    box.ClickOpenButton();
    game.Wait(1);
    box.GetHistory();
    game.Wait(1);
    box.GetList();
    game.Wait(1);
    for (GiftIndex* row : engine::world::FindAll<GiftIndex>()) row->OnClick();
    // Rewards are claimed only after the check has gone through.
    for (int ask = 0; ask < static_cast<int>(Damage::Count); ++ask) {
      The<RewardWindow>().InitReward();
      game.Wait(1);
    }
    for (RewardBox* row : engine::world::FindAll<RewardBox>()) row->GetReword();
    The<DiamondShop>().Connect();
    for (RewardVideoButton* video : engine::world::FindAll<RewardVideoButton>(engine::Search::All))
      video->SendActionCategoryHistory("1");
    BuyDiamondWindow::SendUserItemsData(shop::Category::Hammer, shop::ItemId::Use, 1, 1, 1, 0, 0, 0, 0);
    HV::InstallReferrer::IsRegistered(false);
    HV::InstallReferrer::Initialize(Global::deviceId);
    Settle();

    // The window for a player without hearts shares.
    // A share is reported once the app says that it was posted.
    for (TweetButtonCustom* share : engine::world::FindAll<TweetButtonCustom>(engine::Search::All)) {
      share->OnClick();
      share->TweetResult("-1");
    }
    for (LineSendMessageButtonCustom* share : engine::world::FindAll<LineSendMessageButtonCustom>(engine::Search::All))
      share->LineResult();
    Settle();

    // A code is issued only after the status has gone through.
    auto& transfer = The<DeviceChangeCode>();
    for (int ask = 0; ask < static_cast<int>(Damage::Count); ++ask) {
      transfer.DeviceLoadChangeCode();
      game.Wait(0.5f);
    }
    Settle();
    // Its own code, or a wrong one: a transfer that comes through changes nothing.
    const std::string id = transfer.invitationCodeLabel->text(), code = transfer.changeCodeLabel->text();
    transfer.uiInputInvitationCode->value(id.empty() ? "1" : id);
    transfer.uiInputChangeCode->value(code.empty() ? "2" : code);
    transfer.DeviceExecuteDeviceChange();
    Settle();

    TapIfShown("EventButton/Open");
    TapIfShown("Event/Ranks");
    EventRankingManager::SaveUserEventData(100 + round);
    WeeklyEventRankingManager::SaveUserEventData(100 + round);
    BattleEventRankingManager::SaveUserEventData(100 + round, round % 2);
    for (EventRankingManager* events : engine::world::FindAll<EventRankingManager>(engine::Search::All))
      events->SetRanking();
    for (WeeklyEventRankingManager* events : engine::world::FindAll<WeeklyEventRankingManager>(engine::Search::All))
      events->SetRanking();
    for (BattleEventRankingManager* events : engine::world::FindAll<BattleEventRankingManager>(engine::Search::All))
      events->SetRanking();
    Settle();

    Load("Ranking");
    auto& ranking = The<RankingManager>();
    Settle();
    ranking.SetBadgeRanking();
    Settle();
    ranking.SetRanking();
    Settle();

    Load("Cage");
    for (RankingManager* ranking : engine::world::FindAll<RankingManager>(engine::Search::All)) {
      ranking->SetStrokeRanking();
      game.Wait(1);
      ranking->ChangeStrokeType();
    }
    auto& visits = The<VisitManager>();
    visits.OpenVisitWindow();
    game.Wait(1);
    visits.SetVisitCage(1);
    GachaTest::LoadCollectionRoulette();
    manager().updateUserOuchiInfo = true;
    manager().SaveUserStatus();
    Settle();

    manager().Purchase("continueticket", true);
    game.Wait(0.5f);
    // A store whose products did not load has nothing to pay for.
    TapIfShown("Pay");
    Settle();
  }

  EXPECT_FALSE(game.closed());
  game.Run("expect sql user SELECT integrity_check = 'ok' FROM pragma_integrity_check");
  EXPECT_TRUE(engine::JsonView::Parse(engine::ReadFile(game.DataFolder() / "preferences.json").value_or("")));
  // Still played by taps: from the title to the map.
  Relaunch();
  game.Run("dismiss");
  game.Run("tap sprite bt_t_start");
  game.Run("until scene StageSelect000");

  // Last, as its sound reply ends the game.
  Load("StageSelect000");
  auto& removal = The<AccountRemovalController>();
  for (int ask = 0; ask < static_cast<int>(Damage::Count) && !game.closed(); ++ask) {
    removal.OpenConfirm();
    game.Wait(1.1f);
    removal.RemoveAccount();
    Settle();
    game.Run("dismiss");
  }
  EXPECT_TRUE(AccountRemovalController::Removed);
  const std::vector<std::string> unmet = Unmet();
  EXPECT_THAT(unmet, testing::IsEmpty()) << fmt::format("{}", fmt::join(unmet, "\n"));
}

}  // namespace
