/*
 * Shows a daily bonus panel, counts the login day and credits that day's item. On start, the stage
 * select's instance asks the server, while the room's instance goes straight to
 * LoginBonusFlagSuccess. When a bonus is due, InitLoginBonus builds the grid and pays, then Open
 * starts the logo's fade, which the frame updates carry on until the message window opens. The two
 * instances share isBonus and continueFlag, so the server's answer must arrive before the room's
 * instance starts.
 */
#include "shop/login_bonus.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/ui/widget_tween.h"
#include "foundation/base64.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/url.h"
#include "shop/common.h"

using namespace shop;

namespace {

using RouletteRows = std::vector<RouletteManager::RouletteList>;

constexpr char RouletteListKey[] = "rouletteListKey";
// Indexed by the Items value, as spriteScls is, so the order must match that enum.
constexpr const char* spriteItemNames[] = {"", "life", "continue", "diamond_1", "diamond_2"};
constexpr int SpinsADay = 2;

}  // namespace

void LoginBonus::SerializeRouletteList(const RouletteRows& list) {
  engine::Prefs().SetString(RouletteListKey, EncodeBase64(engine::ToJson(list)));
}

// Gives nullopt when either the Base64 or the JSON cannot be read, so callers need one test for
// both.
std::optional<RouletteRows> LoginBonus::DeserializeRouletteList() {
  const auto json = DecodeBase64(engine::Prefs().GetString(RouletteListKey));
  return json ? engine::FromJson<RouletteRows>(*json) : std::nullopt;
}

std::string LoginBonus::GetDiamondText(int n) {
  return Localized(fmt::format("ネコ缶を{}個ゲットしました！", n), fmt::format("You got Cat food x{}!", n));
}

void LoginBonus::InitOpenAnimation() {
  // Hides the panel at once; it stays hidden unless a bonus turns out to be due.
  FinishClose();
  const std::string logo = catBonusFlag ? "cat_bonus_tx" : "login_bonus_tx";
  loginBonusLogo->spriteName(Localized(logo + "_jp", logo));
  loginBonusLogo->color.a = 0;
  loginBonusLogoFade = false;
  if (catBonusFlag) return LoginBonusFlagSuccess(nullptr);

  JsonManager::Send(URL::UtilFlags,
                    {"device_id", Global::deviceId, "app_ver", AppVersion, "country_code", LowerCaseCountry()},
                    [self = engine::Ref(this)](JsonOperation& operation) {
                      // The answer may come after the component has gone, so self is a Ref and is
                      // tested before use.
                      const auto reply = operation.GetJson<LoginBonusFlag>();
                      if (reply && self) self->LoginBonusFlagSuccess(reply.get());
                    });
}

void LoginBonus::LoginBonusFlagSuccess(const LoginBonusFlag* reply) {
  // Stored even when no bonus is due, and kept in a static because the room's instance has no
  // reply of its own to count with.
  if (reply) continueFlag = reply->is_renzoku;
  if (reply && reply->bonus_flg == 1) {
    isBonus = true;
    Player().friendStrokeGetNum = Player().videoAdsDaily = Player().facebookInviteNum = 0;
    MainManager::NewsLaterDay(MainManager::NewsLaterDay() - 1);
    RouletteManager::RouletteBonusCount(SpinsADay);
    RouletteManager::SaveRouletteTimer();
    RouletteManager::roulette_list = reply->roulette_list;
    RouletteManager::DispPercentageEqualFlag = reply->roulette_haba_type == 1;
    SerializeRouletteList(reply->roulette_list);
    // The server gives a day's spins only once.
    engine::Prefs().Save();
  } else if (!catBonusFlag || !std::exchange(isBonus, false)) {
    // Nothing to show: either the stage select got no bonus, or the room found isBonus already
    // used. The exchange clears the flag, so one server bonus gives at most one room bonus.
    return;
  }
  InitLoginBonus();
  Open();
}

int LoginBonus::CountDay() {
  int& inARow = catBonusFlag ? Player().continueLoginTotalCat : Player().continueLoginTotal;
  int& total = catBonusFlag ? Player().totalLoginDayCat : Player().totalLoginDay;
  // A streak of 4 becomes 5 when continueFlag is 1, and otherwise restarts at 1.
  inARow = continueFlag == 1 ? inARow + 1 : 1;
  ++total;
  continueLabel->text(
      Localized(fmt::format("連続ログイン{}日目", inARow), fmt::format("Day {} consecutive login.", inARow)));
  totalLabel->text(Localized(fmt::format("通算ログイン{}日目", total), fmt::format("Day {} total login.", total)));
  return inARow;
}

void LoginBonus::InitLoginBonus() {
  const int continueDay = CountDay();
  particleFlag = false;
  const int days = static_cast<int>(items.size());
  // Only full columns are laid out: 14 items in 2 rows give 7 columns. No rows or no items give 0
  // columns, so the loop, with its division by days, never runs.
  const int columns = bonusTotalY > 0 ? days / bonusTotalY : 0;
  for (int index = 0; index < columns * bonusTotalY; ++index) {
    const int column = index % columns, row = index / columns;
    LoginBonusBase& cell =
        CopyOf(bonusBase, {(column - columns / 2) * offsetPos.x, (bonusTotalY / 2 - row) * offsetPos.y});
    cell.node().name = fmt::format("bonus_{}_{}", column, row);
    cell.node().localPosition.z = offsetPos.z;
    bonusList.push_back(cell);

    const auto kind = static_cast<size_t>(items[index]);
    SetActive(cell.icon, items[index] != Items::None);
    cell.icon->spriteName(spriteItemNames[kind]);
    cell.icon->size = glm::trunc(spriteScls[kind]);
    SetText(cell.dayLabel, std::to_string(index + 1));
    // The streak wraps round the list: with 14 items, day 15 is (15 - 1) % 14 = 0, the first cell
    // again.
    MarkCell(cell, index, (continueDay - 1) % days);
  }
}

// Past cells keep their filter, and today's cell alone keeps its scale tween. Today's item is paid
// from here, so building the grid twice would pay twice.
void LoginBonus::MarkCell(LoginBonusBase& cell, int index, int today) {
  SetActive(cell.check, index == today);
  if (index >= today) SetActive(cell.filter, false);
  if (index != today) {
    if (auto* breath = cell.icon->node().Get<engine::ScaleTween>()) breath->Destroy();
    return;
  }
  cell.frame->spriteName("login_bonus_frame_2");
  bonusParticle->localPosition = {engine::Vec2(cell.node().localPosition), -100};
  presentBonus(items[index]);
  particleFlag = items[index] != Items::None;
}

void LoginBonus::presentBonus(Items item) {
  // Diamond1 is worth 1; Diamond2 is worth 2 in the room and 3 on the stage select; other items
  // give 0, which leaves the label empty.
  const int diamonds = item == Items::Diamond1 ? 1 : item != Items::Diamond2 ? 0 : catBonusFlag ? 2 : 3;
  if (item == Items::Heart) AddTo(Player().chancePoint, 1);
  if (item == Items::Continue) AddTo(Player().continuePoint, 1);
  AddTo(Player().diamondPoint, diamonds);
  itemLabel->text(diamonds > 0 ? GetDiamondText(diamonds) : "");
  SaveData::Save();
}

void LoginBonus::Open() {
  // A second call while the logo is still fading in does nothing.
  if (std::exchange(loginBonusLogoFade, true)) return;
  loginBonusPanel->SetActive(true);
  dispFilter->SetActive(true);
}

void LoginBonus::UpdateOpenAnimation() {
  // The short circuit keeps alpha still unless a fade is running. Clearing the flag on reaching 1
  // makes ResultFadeFinish run once per Open.
  if (!loginBonusLogoFade || (loginBonusLogo->color.a += engine::clock::Delta()) < 1) return;
  loginBonusLogoFade = false;
  ResultFadeFinish();
}

void LoginBonus::ResultFadeFinish() {
  messageWindow->Open();
  if (particleFlag) bonusParticle->SetActive(true);
}

// Closes only the message window; hiding the panel and its filter is left to FinishClose, which
// can also be reached by message.
void LoginBonus::close() { messageWindow->Close(); }

void LoginBonus::FinishClose() {
  loginBonusPanel->SetActive(false);
  dispFilter->SetActive(false);
}

void LoginBonus::Receive(engine::Message& message) { ENGINE_ANSWER(message, close, FinishClose); }
