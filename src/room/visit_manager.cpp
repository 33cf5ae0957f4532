/*
 * Fetches a list of houses, reloads the room scene as a visit to the chosen one, and there fills a
 * meter that pays at most one heart per visit. Static members carry the visit across the scene
 * change, since the component that asked goes with its scene. Control runs from OpenVisitWindow
 * through the list reply, a button's SetVisitCage and the house reply to the load.
 * SetVisitReturnCage loads the same scene again, and OnDestroy decides whether the visit goes on.
 * Both requests test a Ref before using the component, which may be gone when the answer comes.
 */
#include "room/visit_manager.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/finger_prefs.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/user_action.h"
#include "shop/buy_diamond_window.h"

using engine::Ease;
using Info = VisitManager::UserOuchiInfo;
namespace tween = engine::tween;

namespace {

constexpr char VisitFirstFlagKey[] = "VisitFirstFlagKey";
constexpr int BedMax = 11;
// Measured against FriendStrokeValueMax: ten strokes fill the meter, so do five meals, and six
// strokes with two meals come to 600 + 400 = 1000.
constexpr int StrokeValue = 100, EatValue = 200;
constexpr float HeartFlightTime = 1.25f;

constexpr std::pair<ItemCategory, std::optional<VisitManager::Item> Info::*> ItemKeys[] = {
    {ItemCategory::Bed, &Info::house},       {ItemCategory::Bowl, &Info::bowl},
    {ItemCategory::Board, &Info::trimmer},   {ItemCategory::Floor, &Info::floor},
    {ItemCategory::Curtain, &Info::curtain}, {ItemCategory::Food, &Info::food},
    {ItemCategory::Wall, &Info::wall},       {ItemCategory::Window, &Info::window},
    {ItemCategory::Mat, &Info::mat},         {ItemCategory::Dangle, &Info::dangle},
    {ItemCategory::Toy, &Info::toy},
};

bool HeartsLeftToday() { return Player().friendStrokeGetNum < SaveData::FriendStrokeGetNumMax; }

// The states are sent by position, so their order matters. UserId has to be set and the counts
// raised before the call, since it reads them as they stand.
void Report(RoomAction action) {
  const SaveData::Data& data = Player();
  ReportRoomAction(action, {VisitManager::UserId, data.chancePoint, data.friendStrokeGetNum});
}

}  // namespace

std::optional<Info> VisitManager::userOuchiInfo;

std::optional<VisitManager::Item> VisitManager::GetItemInfo(ItemCategory category) {
  for (const auto& [kind, entry] : ItemKeys) {
    // The star binds before .*, so the house is unwrapped first and its member picked next. The
    // result is a copy, empty when no house is loaded or the house lacks the piece.
    if (kind == category && userOuchiInfo) return *userOuchiInfo.*entry;
  }
  return std::nullopt;
}

bool VisitManager::VisitFirstFlag() { return engine::Prefs().GetInt(VisitFirstFlagKey) == 1; }

void VisitManager::VisitFirstFlag(bool shown) {
  if (shown) engine::Prefs().SetInt(VisitFirstFlagKey, 1);
}

void VisitManager::OnStart() {
  const SaveData::Data& data = Player();
  friendName->text(FriendName);
  friendHeader->SetActive(VisitMode);
  fliendMeterAndHeartObject->SetActive(HeartsLeftToday());
  // A new player at level 12 sees the lock, and at 13 it is gone; for others the level does not
  // count.
  levelLockSprite->SetActive(data.newUser == 1 && data.level < VisitLevel);
  finger->SetActive(!VisitMode && FingerPrefs::GetFingerPrefsKey(FingerPrefs::FingerType::Visit));

  // Someone with a heart already on the count gets no explanation, but the flag stays unset, so it
  // can still come on a later visit.
  if (!VisitMode || VisitFirstFlag() || data.friendStrokeGetNum > 0) return;
  VisitFirstFlag(true);
  visitDesWindowTitleLabel->text(
      Localized("お友達のにゃんこをなでると\nハートがもらえるよ！", "You receive a life when you pat a friend's cat!"));
  visitDesWindow->Open();
}

void VisitManager::OpenVisitWindow() {
  if (visitWindow->GetWindowActiveInHierarchy() || visitUserLoad) return;
  visitUserLoad = true;
  FingerPrefs::ClearAt(FingerPrefs::FingerType::Visit);
  finger->SetActive(false);
  const engine::Ref<VisitManager> self = this;
  JsonManager::Send(
      URL::LoadOuchiUserList, {Post::DeviceID, Global::deviceId},
      [self](JsonOperation& reply) {
        if (self) self->LoadVisitListSuccess(reply);
      },
      [self](JsonOperation&) {
        if (self) self->LoadVisitListFailure();
      });
}

void VisitManager::CreateHouseButtons() {
  for (const auto& button : std::exchange(visitUserButtonList, {})) button->node().DestroyNow();
  for (int i = 0; i < std::ssize(visitUser->userList); ++i) {
    const auto& house = visitUser->userList[i];
    if (!house) continue;
    engine::Node& node = visitUserButton->node().Copy();
    node.name = "VisitUserButton " + std::to_string(i);
    constexpr int Row = 2;
    constexpr float DistanceX = 180, DistanceY = 180;
    // Two columns, at -90 and 90. For i = 3 column and row are both 1, which gives x = 90 and y
    // 180 below the template. A missing house still uses up its index, so its place stays empty.
    node.localPosition.x = DistanceX * (i % Row - 0.5f);
    node.localPosition.y -= DistanceY * (i / Row);

    VisitUserButton& button = *visitUserButtonList.emplace_back(node.Get<VisitUserButton>());
    button.userName->text(house->userName);
    button.userId = house->userId;
    // An id out of range, such as 0 or BedMax + 1 for a bed, is dropped and the button keeps the
    // value it has.
    if (house->catId >= 1 && house->catId <= CatManager::CatMax) button.catId = house->catId;
    if (house->bedId >= 1 && house->bedId <= BedMax) button.bedId = house->bedId;
    node.SetActive(true);
  }
}

void VisitManager::LoadVisitListFailure() {
  visitUserLoad = false;
  OpenErrorWindow();
}

void VisitManager::LoadVisitListSuccess(JsonOperation& reply) {
  visitUser = reply.GetJson<VisitUser>();
  if (!visitUser || visitUser->userList.empty()) return LoadVisitListFailure();
  visitUserLoad = false;
  CreateHouseButtons();

  const bool japanese = MainManager::Japanese();
  visitWindowTitleLabel->text(japanese ? "お家選択" : "House Select");
  visitWindowNotesLabel->text(japanese ? "1日3人までハートがもらえるよ！"
                                       : "You can receive life from upto 3 people each day!");
  visitWindow->text(japanese ? "どのお家に遊びに行きますか？" : "Please select house.");
  visitWindow->Open();
}

bool VisitManager::SetVisitCage(int userId) {
  // Tests and sets the flag in one step: a second tap while a house is loading gets false and
  // leaves UserId alone.
  if (std::exchange(visitLoad, true)) return false;
  UserId = userId;
  const engine::Ref<VisitManager> self = this;
  JsonManager::Send(
      URL::LoadUserOuchiInfo, {Post::DeviceID, Global::deviceId, Post::OuchiUserId, userId},
      [self](JsonOperation& reply) {
        if (self) self->LoadUserOuchiInfoSuccess(reply);
      },
      [self](JsonOperation&) {
        if (self) self->LoadUserOuchiInfoFailure();
      });
  return true;
}

void VisitManager::LoadUserOuchiInfoFailure() {
  visitLoad = false;
  userOuchiInfo.reset();
  OpenErrorWindow();
}

// `visitLoad` stays set, so that no other house is chosen during the fade.
void VisitManager::LoadUserOuchiInfoSuccess(JsonOperation& reply) {
  const auto house = reply.GetJson<Info>();
  if (!house) return LoadUserOuchiInfoFailure();
  userOuchiInfo = *house;
  VisitMode = true;
  // Dressing up is switched off for the visit, and OnDestroy restores the value kept here.
  CageManager::DressUpScenePrev = std::exchange(CageManager::DressUpScene, false);
  FriendStrokeValue = 0;
  FriendHeartGet = false;
  Report(RoomAction::Visit);
  SceneManager2::instance->Load(RoomScene);
}

void VisitManager::OpenErrorWindow() {
  visitErrorWindow->text(Localized("通信エラーです。", "Network Error."));
  visitErrorWindow->Open();
}

void VisitManager::SetVisitReturnCage() {
  // The visited room lives on behind the fade, and nothing that its cats do there may count as the player's.
  leaving = true;
  SceneManager2::instance->Load(RoomScene);
}

void VisitManager::OnDestroy() {
  // A change to another scene may have begun before the house arrived; the visit must not follow the player there.
  const bool roomNext = SceneManager2::instance && SceneManager2::instance->nextSceneName == RoomScene;
  // The visit ends on the way back, on a change to another scene, or when no scene manager is
  // left. The load that starts a visit also destroys a component, but with RoomScene next and
  // leaving unset, so VisitMode survives it.
  if (!VisitMode || (roomNext && !leaving)) return;
  VisitMode = false;
  CageManager::DressUpScene = CageManager::DressUpScenePrev;
}

void VisitManager::PlaySpecialAd(const std::string& indexString) {
  MainManager::instance->PlaySpecialAd(engine::ParseInt(indexString).value_or(0));
}

void VisitManager::AddFriendStrokeValue(StrokeType strokeType) {
  if (HeartsLeftToday() && !FriendHeartGet) FriendStrokeValue += strokeType == StrokeType::Eat ? EatValue : StrokeValue;
}

void VisitManager::OnFrame() {
  if (!HeartsLeftToday() || FriendHeartGet) return;
  // Without the cast the whole-number division would show 0 until the meter is full. A meal at 900
  // takes the value to 1100, and the clamp holds the fill at 1.
  friendStrokeMeterSprite->fillAmount = engine::Clamp01(static_cast<float>(FriendStrokeValue) / FriendStrokeValueMax);
  if (FriendStrokeValue >= FriendStrokeValueMax) GiveHeart();
}

void VisitManager::GiveHeart() {
  // This flag stops both OnFrame and AddFriendStrokeValue, so one visit cannot pay twice. The
  // heart is counted and saved before the animation starts and does not depend on its end.
  FriendHeartGet = true;
  FriendStrokeValue = 0;
  ++Player().chancePoint;
  ++Player().friendStrokeGetNum;
  SaveData::Save();
  Report(RoomAction::FriendHeart);

  getItemSprite->node().SetActive(false);
  friendHeartParticle->SetActive(true);
  const engine::Vec3 goal = getItemSprite->node().position();
  tween::MoveTo(friendHeartScale, tween::XY(goal.x, goal.y),
                {.time = HeartFlightTime,
                 .ease = Ease::InOutCubic,
                 .space = tween::Space::World,
                 .onComplete = engine::Call(this, "TweenEnd")});
  // Scales by the ratio of widths: a 60 wide heart flying to a 30 wide icon ends at 0.5. The time
  // matches the move, so both finish together.
  tween::ScaleTo(friendHeartScale, engine::Vec3(getItemSprite->size.x / friendHeartSprite->size.x),
                 {.time = HeartFlightTime, .ease = Ease::InOutCubic});
}

void VisitManager::TweenEnd() {
  getItemName->text(Localized("アイテムゲット！", "Get Item!"));
  getItemWindow->Open();
}

void VisitManager::OpenFinish() {
  getItemSprite->node().SetActive(true);
  friendHeartParticle->SetParent(&getItemSprite->node());
  friendHeartSprite->node().SetActive(false);
  const float wait = getItemWindow->autoCloseTime;
  // The same time serves as delay and as length: with 2 seconds the meter starts to shrink at 2
  // and is gone at 4.
  tween::ScaleTo(friendHeartMeterObject, engine::Vec3(0), {.time = wait, .delay = wait, .ease = Ease::InBack});
}

void VisitManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenVisitWindow, SetVisitReturnCage, PlaySpecialAd, TweenEnd, OpenFinish);
}

void VisitUserButton::OnStart() {
  cat->ChangeAtlas(catId, -1);
  bed->spriteName(BuyDiamondWindow::GetItemSpriteName(shop::Category::Bed, bedId));
}

void VisitUserButton::OnClick() {
  // The name is stored only for an accepted request, so a tap during loading cannot put another
  // name to the house on its way.
  if (visitManager->SetVisitCage(userId)) VisitManager::FriendName = userName->text();
}

void VisitUserButton::Receive(engine::Message& message) { ENGINE_ANSWER(message, OnClick); }
