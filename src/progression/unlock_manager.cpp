/*
 * Fills and opens the one window that announces a feature, a cat or an achievement's reward.
 * Features come from a table searched by the current stage number, cats from that stage's cat
 * data, and achievements straight from the caller. All three end in OpenUnlockWindow, which
 * overwrites the previous texts.
 */
#include "progression/unlock_manager.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "progression/stage_select_manager.h"
#include "room/cat_select_window.h"
#include "stage/stage_mode_manager.h"

namespace {

using Item = BlockManager::Type;
using Select = StageSelectManager;

// `stock` points to the player's counter that the announcement raises. A row without one gives
// nothing and leaves the default item alone.
struct Announcement {
  int stage;
  const char* picture;
  const char *nameJp, *nameEn;
  const char *powerJp, *powerEn;
  int linesJp, linesEn;
  int SaveData::Data::*stock = nullptr;
  Item item = Item::Total;
  const char* base = "";
};

// The search stops at the first row with the stage's number, so each stage can have only one row.
constexpr Announcement Announcements[] = {
    {Select::UNLOCK_CAGE, "block_8_1", "お家が解放されました！", "House Open!", "ネコちゃんを育てよう！",
     "Let's grow the cat!", 1, 1},
    {Select::UNLOCK_BOMB_BLOCK, "block_16_1", "爆弾ブロック", "BombBlock", "消えると周りのブロックを巻き込みます",
     "The inclusion of the block around it disappears", 1, 2, &SaveData::Data::bombPoint, Item::Bomb, "block_1_1"},
    {Select::UNLOCK_CROSS_BLOCK, "block_14_1", "クロスブロック", "CrossBlock", "十字にブロックを破壊します",
     "I will destroy the block to cross", 1, 2, &SaveData::Data::crossPoint, Item::CrossRelease, "block_4_1"},
    {Select::UNLOCK_RAINBOW_BLOCK, "block_19_1", "レインボーブロック", "RainbowBlock", "一種類のブロックを全て消します",
     "I turn off all the blocks of one type", 1, 2, &SaveData::Data::rainbowPoint, Item::SameColorRelease},
    {Select::UNLOCK_MOVE_PLUS, "move_plus", "移動回数 +3", "Moves +3", "+3回動かせるようになります",
     "It is the item to move three more times", 1, 2, &SaveData::Data::movePlus, Item::AddTime},
    {Select::difficultUnlockStage, "stage_icon_2", "スペシャルステージ解放！", "Special Stage open!",
     "クリア報酬のある\nスペシャルステージが解放されました！",
     "Special stage with a \n clear reward has been unlocked!", 2, 2},
};

}  // namespace

void UnlockManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, GoCage); }

void UnlockManager::OpenUnlockWindow(const std::string& unlockItemSpriteName, const std::string& unlockItemItemName,
                                     const std::string& powerText, int maxLine) {
  // An empty name keeps the picture already there, which UnlockCat needs because it sets the cat's
  // picture beforehand.
  if (!unlockItemSpriteName.empty()) unlockItemSprite->spriteName(unlockItemSpriteName);
  // Cleared at each opening so that the base of an earlier item does not stay behind the next
  // announcement's picture.
  unlockItemBase->spriteName("");
  unlockItemName->text(unlockItemItemName);
  unlockPowerText->text(powerText);
  // Half a line to spare, so that the text shrinks only when it would take one more.
  unlockPowerText->size = {395, (maxLine + 0.5f) * unlockPowerText->fontSize * unlockPowerText->lineSpacing};
  // A second announcement pops up anew.
  if (unlockWindow->openFlag()) unlockWindow->window->SetActive(false);
  unlockWindow->openFlag(true);
}

void UnlockManager::ChangeUnlockItemSpriteAtlas(int catNo) {
  const engine::Vec2 place = unlockItemSprite->node().localPosition;
  BuyDiamondWindow::SetSpriteName(*unlockItemSprite, BuyDiamondWindow::Category::Cat, catNo);
  // Puts x and y back to what they were before the picture was set, and fixes the depth at -500.
  unlockItemSprite->node().localPosition = {place, -500};
}

// Grants as well as announces: each call on a matching Normal stage adds one to the stock. On
// stage 7, for example, bombPoint goes up by one and Bomb becomes the item chosen in the next
// ready window.
void UnlockManager::CheckUnlockItem() {
  if (!InWorld(WorldManager::Mode::Normal)) return;
  const auto row = std::ranges::find(Announcements, WorldManager::GetStageNumber(), &Announcement::stage);
  if (row == std::end(Announcements)) return;
  // The house is announced only if catFlag is set. Otherwise nothing opens and nothing is saved.
  if (row->stage == Select::UNLOCK_CAGE && !MainManager::instance->catFlag) return;

  if (row->stock) {
    ++(Player().*row->stock);
    Select::ItemDefaultUseNo = row->item;
  }
  if (MainManager::GetLanguageIsJapanese(false)) {
    OpenUnlockWindow(row->picture, row->nameJp, row->powerJp, row->linesJp);
  } else {
    OpenUnlockWindow(row->picture, row->nameEn, row->powerEn, row->linesEn);
  }
  // Has to follow OpenUnlockWindow, which empties the base.
  unlockItemBase->spriteName(row->base);
  SaveData::Save();
}

void UnlockManager::CheckUnlockCat() {
  if (!InWorld(WorldManager::Mode::Normal)) return;
  std::optional<Mst_Cat> cat;
  StageModeManager::InitMstCat(cat, WorldManager::GetStageNumber());
  // A stage without a cat ends here, before image_id is read.
  if (cat && UserItems().GetDataItemOne(ORMAccess::CategoryType::Cat, cat->image_id, 0)) {
    UnlockCat(cat->image_id);
  }
}

void UnlockManager::UnlockCat(int catNo) {
  // Make room once, however many cats follow.
  if (!strokeButton->activeSelf()) okButton->localPosition.x -= 94;
  // Also marks that okButton has moved: the check above reads it, so a second cat does not push
  // the button another 94 to the left.
  strokeButton->SetActive(true);
  ChangeUnlockItemSpriteAtlas(catNo);
  OpenUnlockWindow("", Localized("新種類解放！", "Get new Cat!"),
                   Localized("新しいねこちゃんを\nなでなでしよう！", "Let's pat a new cat!"), 2);
}

void UnlockManager::UnlockAchieve(BuyDiamondWindow::Category category, int itemId, int /*itemNum*/) {
  const std::string picture = BuyDiamondWindow::SetSpriteName(*unlockItemSprite, category, itemId);
  // A window without a title sprite is allowed and simply skips this.
  if (unlockTitleSprite) unlockTitleSprite->spriteName(Localized("tx_achieve_jp", "tx_achieve"));
  OpenUnlockWindow(picture, Localized("達成！", "Clear!"), Localized("報酬を受け取ろう！", "Get the item!"), 1);
}

void UnlockManager::GoCage() {
  // Set before the load, so that the room scene finds it when it starts. The flag is static and
  // outlives this scene.
  CatSelectWindow::CatSelectOpenFlag = true;
  SceneManager2::instance->Load(RoomScene);
}
