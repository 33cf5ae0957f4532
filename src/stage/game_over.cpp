// Running out: the continue, the game over, and the cats that a play can win.
#include "board/block_manager.h"
#include "core/message_window.h"
#include "core/random_pick.h"
#include "core/window.h"
#include "engine/ui/label.h"
#include "progression/stage_select_manager.h"
#include "room/cat_manager.h"
#include "shop/billing.h"
#include "shop/diamond_shop.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/star_manager.h"
#include "stage/support.h"
#include "stage/time_gauge.h"

using namespace stage;
using Category = BuyDiamondWindow::Category;

namespace {

constexpr int ContinueMoves = 5;
constexpr float ContinueSeconds = 15;
constexpr char continueValueJp[] = " - ￥99";
constexpr char continueValueEn[] = " - ＄0.99";
constexpr char continueValueEnTime[] = "\n＄0.99";
constexpr engine::Color BuyColor = engine::Color::Hex(0x62d45a);
constexpr engine::Color TicketColor{1, 0.5f, 0, 1};

// Returns a reference, so the count shown, the test for an empty purse and the ticket spent all
// concern the same field.
int& Tickets() { return StageData::EventTicketFlag ? Player().eventContinueTicket : Player().continuePoint; }

// Every rare cat that the player lacks is equally likely.
std::optional<StageModeManager::SpecialCat> PickSpecialCat() {
  using enum ORMAccessMst::SpecialStageNo;
  std::vector<StageModeManager::SpecialCat> candidates;
  for (auto moment : {StageStart, StageContinue}) {
    // Both moments go into one pool, so a moment with more missing cats is drawn more often.
    for (const Mst_Cat& row : SaveData::instance->oRMAccessMst->GetMstCatStageConditionAll(moment)) {
      if (OwnsCat(row.id)) continue;
      candidates.push_back({row.id, moment == StageContinue, row.condition_patterns1, row.condition_patterns1_value});
    }
  }
  if (candidates.empty()) return std::nullopt;
  return PickRandom(candidates);
}

}  // namespace

// Called twice: to show the banner, and by the banner's end.
void StageModeManager::ContinueAnimation() {
  continueAnimationFlag = !continueAnimationFlag;
  // The first call raises the flag and passes this method as the banner's callback. The second
  // lowers it again and goes on to the popup, which leaves the flag ready for another round.
  if (continueAnimationFlag) return SetTimeUp("ContinueAnimation");

  Hide(turnEndSprite);
  continueWindow->text(OutOfMovesText());
  continueNoLabel->text(LocalizedCaption("あきらめる", "Give up"));
  if (EventPlay()) {
    onceLabel->text(Localized("一度だけ使用できます！", "It can be used only once!"));
    Show(onceLabel);
  }
  if (StageData::EventTicketFlag) restContinueSprite->spriteName("continue_event");
  continueWindow->Open();

  // The cat is offered once in a play, however often the moves run out.
  if (continueSpecialCatFlag && !continueSpecialCatWindowFlag && mst_catContinue) {
    continueSpecialCatWindowFlag = specialCatFlag = true;
    // The continue cat takes the place of the stage's cat from here on, and specialCatFlag is
    // raised with it.
    mst_cat = mst_catContinue;
    specialCatWindow->Open();
    Stop();
  }
}

void StageModeManager::UpdateContinue() {
  restContinueLabel->text(Times(Tickets()));
  if (!continueWindow->openFlag()) return;

  const bool timed = timeGauge->Timed();
  // The price is added to the offer only when no ticket is left, and the button's colour changes
  // with it.
  const bool buying = Tickets() <= 0;
  std::string offer = timed ? LocalizedCaption("あと15秒追加", "+15 seconds is possible")
                            : LocalizedCaption("あと5ターン追加", "+5 turn is possible");
  if (buying) offer += LocalizedCaption(continueValueJp, timed ? continueValueEnTime : continueValueEn);
  continueYesLabel->text(offer);
  yesBackground->color = buying ? BuyColor : TicketColor;
}

void StageModeManager::Continue() {
  // A successful continue lowers resultFlag further down, so a second press ends here and spends
  // no second ticket.
  if (!resultFlag) return;
  if (Tickets() <= 0) {
    auto& store = *continueTicketBillingControllerCustom;
    if (StageData::EventTicketFlag) store.billingProductId = BillingProductId::eventcontinueticket;
    // Without a ticket this only opens the purchase. Nothing is spent and resultFlag stays up, so
    // Continue can be called again afterwards.
    return store.OnClickExecuteOnCode();
  }

  HideTimeUp();
  --Tickets();
  resultWindow->InitOpenAnimation();
  resultFlag = cleared = false;
  blockManager->stopFlag = blockManager->swapEndFlag = false;
  blockManager->ResultAction(false);
  ++continueCount;
  continueWindow->Close();
  // In an event, EndBonus reads this flag and goes to the result, so a second continue is not
  // offered.
  eventContinueFlag = true;
  if (timeGauge->Timed()) timeGauge->AddTime(ContinueSeconds, true);
  // The moves are set to 5, not raised by 5, and only in a play that is limited by moves.
  if (restTouchTotal > 0) restTouch(ContinueMoves);

  // The continue cat is tested first because ContinueAnimation raises specialCatFlag for it as
  // well; the other order would report 1 instead of 2.
  const int catOnOffer = continueSpecialCatFlag ? 2 : specialCatFlag ? 1 : 0;
  SendItemUse(StageData::EventTicketFlag ? Category::EventContinueTicket : Category::ContinueTicket, catOnOffer,
              Tickets());
}

void StageModeManager::OpenGameOver() {
  if (EventPlay()) {
    OpenClear();
  } else {
    // This has to be set before the popup closes, since closing runs GameOverAnimation, which does
    // nothing without it. An event skips the game over and goes straight to its result.
    gameOverStartFalg = true;
  }
  continueWindow->Close();
}

// Called twice, as ContinueAnimation is. The continue popup calls it whenever it closes, given up or not.
void StageModeManager::GameOverAnimation() {
  // Continue closes the same popup without raising this flag, so no game over follows a continue.
  if (!gameOverStartFalg) return;
  gameOverAnimationFlag = !gameOverAnimationFlag;
  if (gameOverAnimationFlag) {
    Show(continueFillter);
    BounceIn(gameOverSprite->node(), gameOverSpriteDefaultScale, 1.5f, "GameOverAnimation");
  } else {
    // The flag is lowered only on the second call. Lowered on the first, it would stop the
    // banner's callback at the check above and the window would not open.
    gameOverStartFalg = false;
    Hide(gameOverSprite);
    OpenGameOverWindow();
  }
}

void StageModeManager::OpenGameOverWindow() {
  resultFlag = true;
  blockManager->ResultAction(true);
  MainManager::instance->SetHalfVolumeBGM();
  MainManager::instance->PlaySound(Sound::GameOver);
  HideTimeUp();
  appButtonFlag = false;
  Hide(appButton);
  if (facebookButton && !DiamondShop::FacebookFlag) Hide(facebookButton);

  resultWindow->resultLogo->spriteName("efect_5");
  resultWindow->Open();
  starManager->InitStar(0, 0);

  if (CountsForProgress()) ++Player().stageGameOverTotal;
  SendPlayLog(UserActionCategory::GameOver, 0, restTouchValue, score->currentValue);
  // The draw comes last, so it is made only when no moves are left and the stage may be updated.
  if (restTouchValue <= 0 && !StageData::NotUpdateFlag && engine::random::Range(0, 100) == 0) gameOverItemGet = true;
  if (!EventPlay()) {
    StageSelectManager::ReadyWindowStartOpen = true;
    gameOver = true;
    // Outside an event the record is set up here; in an event SetRecord does it.
    InitRecord();
  }
  SetResultEndButton(false);
  resultWindow->window->openFinish = Call(this, "ShowAd");
}

bool StageModeManager::CatsOnOffer() {
  return MainManager::instance->catFlag && (InWorld(WorldManager::Mode::Normal) || StageData::OldMapEventFlag()) &&
         !EventPlay() && MasterOpen();
}

// The slot keeps its value when no cat is on offer, and in an old-map event whose treasure is not
// a cat.
void StageModeManager::InitMstCat(std::optional<Mst_Cat>& slot, int stageNumber) {
  if (!CatsOnOffer()) return;
  ORMAccessMst& master = *SaveData::instance->oRMAccessMst;
  if (!StageData::OldMapEventFlag()) {
    slot = master.GetMstCatStageCondition(stageNumber);
  } else if (stageTreasureItem && stageTreasureItem->category == Category::Cat) {
    slot = master.GetMstCat(stageTreasureItem->itemId);
  }
}

void StageModeManager::InitSpecialCat() {
  // A cat already in mst_cat takes precedence, so InitMstCat has to fill that slot before this
  // runs.
  if (!CatsOnOffer() || mst_cat) return;
  const std::optional<SpecialCat> cat = PickSpecialCat();
  if (!cat) return;
  const int roll = engine::random::Range(0, 100);
  // The stage must have reached the cat's number, and the cat must be one that the game knows.
  // With a percentage of 30, rolls from 0 to 29 pass and 30 fails.
  if (stageNo < cat->stageNo || roll >= cat->percentage || cat->catNo < 1 || cat->catNo > SaveData::catKindMax) return;

  specialCatIcon->ChangeAtlas(cat->catNo, 0);
  (cat->continueCatFlag ? continueSpecialCatFlag : specialCatFlag) = true;
  (cat->continueCatFlag ? mst_catContinue : mst_cat) = SaveData::instance->oRMAccessMst->GetMstCat(cat->catNo);
  specialCatTitle->text(Localized("レアにゃんこ発見", "Rare cat found"));
  specialCatDes->text(
      Localized("[000000]今回に限り、[FF0000]ステージクリア[000000]で\n[FF0000]レアにゃんこ[000000]ゲット！",
                "[000000]Only now, get [FF0000]rare cats [000000]by [FF0000]clearing stages!"));
}

void StageModeManager::BuySccessContinueTicket() {
  ++Player().continuePoint;
  SaveData::Save();
}

void StageModeManager::BuySuccessLifePoint() {
  Player().chancePoint += 5;
  SaveData::Save();
}

void StageModeManager::ClearForcing() {
  forcing = true;
  // One second is left on the clock, so time still runs out by itself. Emptying both mission lists
  // leaves no goal open by then.
  timeGauge->restTime = 1;
  missionList.clear();
  colorMissionList.clear();
  Hide(debug);
}

void StageModeManager::GameOverForcing() {
  // GameOverAnimation returns at once unless its start flag is up, so the flag is raised before
  // the call.
  forcing = gameOverStartFalg = true;
  GameOverAnimation();
  Hide(debug);
  // This grants the item without the random draw in OpenGameOverWindow, but still respects
  // NotUpdateFlag.
  if (!StageData::NotUpdateFlag) gameOverItemGet = true;
}
