/*
 * Builds the grid of cat icons and answers taps on them. OnStart makes the icons once from the
 * player's rows and the list of kinds; after that Open and OpenList only reset marks, pair and
 * layout. The same list serves two modes, and couplingFlag decides whether a tap puts a cat into
 * the room or picks a parent. OnFrame carries out delayed openings, drives the shared heart pulse
 * and holds the list still under an open profile. A purchase is followed by a reload of the scene,
 * which a static flag outlives so that the collection opens again.
 */
#include "room/cat_select_window.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/help_manager.h"
#include "core/hub/setting.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/number_text.h"
#include "core/scene_manager2.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/cat_status_window.h"
#include "shop/billing.h"
#include "shop/buy_diamond_button.h"

using SpecialStageNo = ORMAccessMst::SpecialStageNo;

namespace {

constexpr int Row = 3;
constexpr float DistanceX = 120, DistanceY = 120;
constexpr float specialDistance = 150;  // what the list gives up to the pair while mixing
constexpr float heartTime = 4, sclAmplitude = 0.1f;
constexpr char CatSelectDesKey[] = "CatSelectDesKey";
constexpr int DesLimit = 3;

// A lock's colour tells how its cat is won.
constexpr std::pair<SpecialStageNo, engine::Color> LockColors[] = {
    {SpecialStageNo::CatCapacity, {1, 0.4f, 1}}, {SpecialStageNo::StageContinue, {0, 0.4f, 1}},
    {SpecialStageNo::StageStart, {0, 0.4f, 1}},  {SpecialStageNo::Mix, {1, 0.4f, 0}},
    {SpecialStageNo::Purchase, {0, 1, 0}},
};

// A number that isn't in the list gives 0 instead of failing.
SpecialStageNo HowWon(int catNo) {
  const auto& kinds = SaveData::instance->mst_catList;
  const auto kind = std::ranges::find(kinds, catNo, &Mst_Cat::id);
  return SpecialStageNo(kind == kinds.end() ? 0 : kind->stage_no);
}

// A way of winning that has no entry in LockColors leaves the lock as it was copied. For Love the
// picture is replaced, and its size has to be read after that, since it comes from the new sprite.
void ShowLock(engine::Sprite& lock, SpecialStageNo howWon) {
  for (const auto& [way, color] : LockColors) {
    if (way == howWon) lock.color = color;
  }
  if (howWon != SpecialStageNo::Love) return;
  lock.spriteName("add_life");
  lock.size = lock.NaturalSize() / 2.0f;
}

}  // namespace

void CatSelectWindow::OnStart() {
  catselectOpenInit = true;
  // Taken before the first change of layout, because SetListLayout computes both clip sizes from
  // it.
  defaultClipRange = catDraggablePanel->node().Get<engine::Panel>()->clipSize;
  catIconBase->iconSprite->size = {ScaleX, ScaleY};
  const auto rows = UserItems().GetDataItemList(ItemCategory::Cat);
  // Each owned cat gets its own icon, so one kind can appear several times. A sold cat gets none,
  // but it still counts as once owned and keeps the locked icon from coming back. Kinds won by
  // event or badge show nothing until the player has one.
  for (int catNo = 1; catNo <= CatManager::CatMax; ++catNo) {
    bool everOwned = false;
    for (const Tbl_User_Item& row : rows) {
      if (row.item_id != catNo) continue;
      everOwned = true;
      if (row.useFlag() != ItemUseFlag::Sell) AddIcon(catNo, &row);
    }
    const SpecialStageNo howWon = HowWon(catNo);
    if (!everOwned && howWon != SpecialStageNo::EventOnly && howWon != SpecialStageNo::Badge) AddIcon(catNo, nullptr);
  }
}

void CatSelectWindow::AddIcon(int catNo, const Tbl_User_Item* row) {
  // Read before the icon is added, so it is the new icon's place. Place 4 gives column 4 % 3 - 1 =
  // 0, the middle, and row 4 / 3 = 1, which is 120 below the first.
  const int index = static_cast<int>(catIconList.size());
  const float iconStartY = catIconBase->node().localPosition.y;
  engine::Node& node = catIconBase->node().Copy();
  node.name = "CatIcon" + std::to_string(catNo) + (row ? "_" + std::to_string(row->state03) : "");
  node.localPosition.x = DistanceX * (index % Row - 1);
  node.localPosition.y = iconStartY - DistanceY * (index / Row);

  CatIcon& icon = *catIconList.emplace_back(node.Get<CatIcon>());
  icon.lockSprite->node().SetActive(!row);
  if (row) {
    icon.catManager->SetCat(*row, true);
    // From here on a waiting cat is treated like any other the player owns.
    icon.useFlag = row->useFlag() == ItemUseFlag::Waiting ? ItemUseFlag::Get : row->useFlag();
    icon.nameLabel->text(row->name);
    // state04 from 1 to 99 marks a kitten; 0 and anything from 100 up count as grown.
    icon.babySprite->SetActive(row->state04 != 0 && row->state04 < 100);
    icon.loveSprite->SetActive(CatManager::CheckLoveMax(row->state01, row->state02));
  } else {
    icon.catManager->ChangeAtlas(catNo, 0);
    // The silhouette lasts because CatIcon::OnFrame leaves locked icons uncoloured.
    icon.iconSprite->color = engine::Black;
    ShowLock(*icon.lockSprite, HowWon(catNo));
  }
  node.SetActive(true);
}

void CatSelectWindow::OnFrame() {
  // The first exchange lets this through on the first frame alone. The second uses up the request
  // there, even if the help or tutorial check then refuses it, so the window can't pop open later.
  if (std::exchange(catselectOpenInit, false) && std::exchange(CatSelectOpenFlag, false) &&
      cageManager->catHelpManager->HelpFlag() && CageManager::CatTutorialFlag()) {
    Open();
  }

  // Wrapping at one full period keeps the timer small without a jump in the sine. The pulse is
  // +0.1 after 1 second, back to 0 after 2 and -0.1 after 3.
  heartTimer = std::fmod(heartTimer + engine::clock::Delta(), heartTime);
  heartScale = sclAmplitude * std::sin(2 * engine::Pi * heartTimer / heartTime);
  couplingButton->SetActive(couplingFlag && PairFull());
  couplingLabel->text(LocalizedCaption("ミックス", "OK"));

  // The reserve methods set 2, so the first pass here counts down to 1 and the second opens the
  // window. At 0 nothing is pending.
  if (openCouplingReserve > 0 && --openCouplingReserve == 0) OpenCoupling();
  if (openNormalReserve > 0 && --openNormalReserve == 0) Open();

  if (cageManager->menuWindow->openFlag()) {
    const SaveData& save = *SaveData::instance;
    menuCouplingDes->text(
        Localized("ねこちゃんを組み合わせると\n子猫が生まれるよ！", "Combining two Cats will produce a kitten!"));
    menuCouplingUpperLimit->text(std::to_string(save.GetBabyCatNum()) + "/" +
                                 std::to_string(save.data.babyCatCapacityCurrent));
  }
  UpdateDiamondButton();
  HoldListUnderProfile();
}

// The finger whose long press opened the profile is still on the list.
void CatSelectWindow::HoldListUnderProfile() {
  const bool profile = cageManager->catStatusWindow->catStatusWindow->openFlag();
  // If the list is already disabled when the profile opens, listHeld stays false. A list that
  // something else switched off is therefore not switched on again when the profile closes.
  if (profile ? !catDraggablePanel->enabled() : !listHeld) return;
  listHeld = profile;
  catDraggablePanel->enabled(!profile);
}

void CatSelectWindow::UpdateDiamondButton() {
  if (!catBuyButtonObject->activeSelf()) return;
  diamondValueLabel->text(Times(BuyDiamondButton::GetPrice(diamondButton->itemType)));
}

void CatSelectWindow::WhenClosed(engine::Target receiver, std::string message) {
  // Replaces the whole list, so whatever an earlier opening had asked for is dropped.
  catSelectWindow->closeFinishMethodList = {{receiver, std::move(message)}};
}

void CatSelectWindow::Open() {
  WhenClosed(cageManager, "CheckCatDisp");
  babyButton->SetActive(CageManager::CatTutorialFlag());
  babyBackButton->SetActive(false);
  desLabel->text(Localized("にゃんこ長押しで名前をつけよう！", "Long press to appear \nname input screen"));
  desLabel->node().SetActive(CatSelectDesFlag());
  OpenList(false);
}

// The old pair has to lose its hearts before SetCheckMark, which lights them again on the icons of
// cats that really are mixing.
void CatSelectWindow::OpenList(bool mixing) {
  for (auto& parent : couplingCatList) {
    if (parent) parent->heartSprite->SetActive(false);
    parent = nullptr;
  }
  titleLabel->text(Localized("にゃんこ選択", "Cat Select"));
  coupleInfo->SetActive(mixing);
  ShowPair();
  SetCheckMark();
  catSelectWindow->Open();
  couplingFlag = mixing;
  SetListLayout(!mixing);
}

// The list's top edge stays where it is.
void CatSelectWindow::SetListLayout(bool normal) {
  // The sizes below change by a difference, so applying the same layout twice would shrink or grow
  // the list twice.
  if (std::exchange(normalOpen, normal) == normal) return;
  catDraggablePanel->node().Get<engine::Panel>()->clipSize =
      defaultClipRange - engine::Vec2(0, normal ? 0 : specialDistance);
  const float growth = normal ? specialDistance : -specialDistance;
  // For mixing, the height loses 150 and the centre moves up by 75, which cancels out at the top
  // edge.
  dragFillter->size.y += growth;
  dragFillter->node().localPosition.y -= growth / 2;
  catDraggablePanel->ResetPosition();
}

CatIcon* CatSelectWindow::GetCatIcon(int catNo, int identityNo) const {
  for (const auto& icon : catIconList) {
    if (icon->catManager->Is(catNo, identityNo)) return icon;
  }
  return nullptr;
}

// Ticks the cats that are out in the room, then goes over all icons. The order matters for a cat
// that is mixing: its tick is taken away again and a heart shown instead.
void CatSelectWindow::SetCheckMark() {
  for (const auto& cat : cageManager->catList) {
    CatIcon* icon = cat->node().activeSelf() ? GetCatIcon(cat->catNo, cat->identityNo) : nullptr;
    if (icon) icon->checkSprite->SetActive(true);
  }
  for (const auto& icon : catIconList) {
    icon->nameLabel->node().SetActive(Setting::SettingNameDispFlag());
    if (!icon->mixing()) continue;
    icon->checkSprite->SetActive(false);
    icon->heartSprite->SetActive(true);
  }
}

bool CatSelectWindow::CatSelectDesFlag() { return engine::Prefs().GetInt(CatSelectDesKey) < DesLimit; }

// Counts up to DesLimit and then stops writing. Passing false changes nothing.
void CatSelectWindow::CatSelectDesFlag(bool seen) {
  if (seen && CatSelectDesFlag()) engine::Prefs().SetInt(CatSelectDesKey, engine::Prefs().GetInt(CatSelectDesKey) + 1);
}

// Counting comes before the check, so the third profile hides the hint right away and not at the
// next opening.
void CatSelectWindow::SetDesLabel() {
  CatSelectDesFlag(true);
  if (!CatSelectDesFlag()) desLabel->node().SetActive(false);
}

// The icons treat a waiting cat as owned already, so only the notice, which has no way out meanwhile, has to go.
void CatSelectWindow::SetUseFlag(int) { Run(CloseNotice()); }

// A quick answer finds it still opening, when it would ignore a Close.
engine::Routine CatSelectWindow::CloseNotice() {
  while (engine::tween::IsRunning(cageManager->catOverWindow->window)) co_await engine::NextFrame();
  cageManager->catOverWindow->Close();
}

// Cat 7 is sold as "cat7". When no product goes by that name, the tap has no effect. The product
// has to be set on the button before the question appears, as the button is what the player
// presses next.
void CatSelectWindow::OfferCat(int catNo) {
  const auto product = ParseBillingProductId("cat" + std::to_string(catNo));
  if (!product) return;
  catBuyButton->billingProductId = *product;
  const bool japanese = MainManager::Japanese(true);
  valueLabel->text(japanese ? "￥99" : "＄0.99");
  cageManager->DispCatOpenDescription(japanese ? "にゃんこと交換しますか？" : "Buy new cat?", true);
}

void CatSelectWindow::ReloadScene() {
  // Static, so it survives the change of scene; the new window reads it on its first frame.
  CatSelectOpenFlag = true;
  SceneManager2::instance->Load(engine::world::ActiveSceneName());
}

void CatSelectWindow::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, Open, OpenCoupling, CloseNormalAndOpenCoupling, CloseCouplingAndOpenNormal,
                OpenCouplingReserve, OpenNormalReserve, OpenCouplingDes, StartCoupling, FinishCoupling,
                BuySuccessCoupling, ReloadScene);
}

// The visibility of the lock is itself the state, set once in AddIcon; there is no separate flag
// to keep in step.
bool CatIcon::locked() const { return lockSprite->node().activeSelf(); }

// The order of the checks decides. A locked kind explains itself in both modes and can't become a
// parent. In mixing mode even a cat that is already mixing goes to TogglePair, so the notice
// appears in normal mode alone.
void CatIcon::SelectCat() {
  CageManager& cage = *catSelectWindow->cageManager;
  if (cage.catStatusWindow->catStatusWindow->openFlag()) return;
  if (locked()) {
    DescribeLockedKind();
  } else if (catSelectWindow->couplingFlag) {
    catSelectWindow->TogglePair(*this);
  } else if (mixing()) {
    cage.OpenCatOverWindow(Localized("ミックス中だよ！", "Coupling!"));
  } else if (cage.ChangeCatAtlas(catManager->catNo, catManager->identityNo, catManager->Scale)) {
    MainManager::instance->updateUserOuchiInfo = true;
  }
}

void CatIcon::DescribeLockedKind() {
  const Mst_Cat* kind = SaveData::instance->SearchCat(catManager->catNo);
  if (!kind) return;
  if (SpecialStageNo(kind->stage_no) == SpecialStageNo::Purchase) return catSelectWindow->OfferCat(catManager->catNo);
  catSelectWindow->cageManager->OpenCatOverWindow(Localized(kind->description, kind->description_en));
}

// OnFrame adds the pulse to this stored scale, not to the current one, so the heart swings around
// its size and doesn't drift.
void CatIcon::OnStart() { defaultHeartScale = heartSprite->localScale; }

void CatIcon::OnFrame() {
  heartSprite->localScale = defaultHeartScale + catSelectWindow->heartScale;
  // Set anew each frame, so kittens turn grey as soon as mixing mode begins and white again when
  // it ends. Locked icons are left out to stay black.
  if (!locked())
    iconSprite->color = catSelectWindow->couplingFlag && catManager->Scale < 1 ? engine::Grey : engine::White;
}

void CatIcon::Receive(engine::Message& message) { ENGINE_ANSWER(message, SelectCat); }
