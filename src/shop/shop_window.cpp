/*
 * Turns catalogue entries and the player's stored items into a list of rows that can be bought,
 * placed or removed. CreateShopitemList rebuilds the whole view: it fixes the item types, then the
 * have, use and lock flags of each row, then the tabs. Rows and tabs draw themselves from that
 * state every frame, and a click changes the stored items or the category and asks for a rebuild.
 * Row objects are kept and reused, so a rebuild has to set their state afresh.
 */
#include "shop/shop_window.h"

#include <fmt/core.h>

#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "room/cage_manager.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"
#include "shop/diamond_shop.h"

using namespace shop;
using engine::White;

namespace {

constexpr engine::Color Grey{0.7f, 0.7f, 0.7f}, Red{1, 0, 0}, RemoveTint{0, 1, 0.2f}, PlaceTint{1, 0.5f, 0};

const Item& RowOf(ItemType type) { return BuyDiamondButton::itemList[type]; }

// The names follow the order of Category from Cat onward, because the distance from Cat is the
// index: Cat gives 0 and the next value 1. Inserting a category in between needs a name at the
// same place.
const char* TabName(Category category) {
  constexpr const char* names[] = {"Cat",    "Bed", "Bowl",   "Board", "Floor", "Curtain", "Food", "Wall",
                                   "Window", "Mat", "Dangle", "Toy",   "Ball",  "Stand",   "Sofa", "Slide"};
  return IsRoomItem(category) ? names[static_cast<int>(category) - static_cast<int>(Category::Cat)] : "EventShop";
}

}  // namespace

// Runs on every rebuild, since a kept row may now stand for another item. The button gets the same
// type, so that it sells what the row shows.
void ShopItem::Init() {
  const Item& item = RowOf(itemType);
  buyDiamondButton->itemType = itemType;
  ShowIcon(*itemSprite, item.itemSpriteName);
  SetText(addNumLabel, Times(item.addNum));
  node().name = item.titleEN.empty() ? item.titleJP : item.titleEN;
}

void ShopItem::OnFrame() {
  const Item& row = RowOf(itemType);
  const bool japanese = MainManager::Japanese();
  descriptionLabel->text(BuyDiamondButton::GetDescriptionText(itemType));
  priceLabel->text(priceText_.Get(row.itemPrice, row.currency, MainManager::Japanese(true),
                                  [&] { return BuyDiamondButton::GetPriceButtonText(itemType, row.currency); }));
  SetActive(useLabel, useFlag);
  SetText(useLabel, japanese ? "使用中" : "Use");
  SetActive(lockSprite, lockFlag);
  itemSprite->color = lockFlag ? Grey : White;
  // Buying is offered only for an item that is neither owned nor locked behind an earlier grade.
  SetActive(buyDiamondButton, !lockFlag && !haveFlag);
  if (gradeLabel) ShowGrade(japanese);
  if (useButton) ShowUseButton(japanese);
}

void ShopItem::ShowGrade(bool japanese) {
  if (shopWindow->baseCategory == Category::EventShop) return gradeLabel->text("");
  const ItemType first = BuyDiamondWindow::GetItemType(shopWindow->baseCategory);
  // CreateRows numbers a category's types in sequence, so the distance from the first one gives
  // the grade: the third type is grade 3.
  const int grade = static_cast<int>(itemType) - static_cast<int>(first) + 1;
  // The grade, lock and language are all that the text depends on, so it is made again only when
  // one of them changes. A locked grade 3 names grade 2, the one before it.
  gradeLabel->text(gradeText_.Get(grade, lockFlag, japanese, [&] {
    if (lockFlag) return japanese ? fmt::format("グレード{}購入", grade - 1) : fmt::format("Buy Grade{}", grade - 1);
    return japanese ? fmt::format("グレード{}", grade) : fmt::format("Grade{}", grade);
  }));
  gradeLabel->color = lockFlag ? Red : White;
  gradeLabel->outlineColor = lockFlag ? White : descriptionLabel->color;
}

void ShopItem::ShowUseButton(bool japanese) {
  // An item in use that the room cannot be without stays in place: its button is greyed, and Click
  // refuses it by the same test.
  const bool stuck = useFlag && NotRemoveItem();
  useButton->SetActive(haveFlag);
  useButtonLabel->text(stuck     ? (japanese ? "使用中" : "Use")
                       : useFlag ? (japanese ? "はずす" : "Remove")
                                 : (japanese ? "配置する" : "Select"));
  useButtonLabel->color = stuck ? Grey : White;
  useButtonSprite->color = stuck ? Grey : useFlag ? RemoveTint : PlaceTint;
}

bool ShopItem::NotRemoveItem() const {
  return category == Category::Floor || category == Category::Food || category == Category::Wall;
}

// Places an owned item or takes it back, depending on useFlag. That flag keeps its old value
// through the whole method, until the rebuild at the end reads the stored state again.
void ShopItem::Click() {
  if (lockFlag || !haveFlag || (useFlag && NotRemoveItem())) return;
  MainManager::instance->updateUserOuchiInfo = true;

  using State05 = ORMAccess::State05Type;
  SaveData& save = *SaveData::instance;
  const ItemCategory kind = StoredAs(category);
  const int number = RowOf(itemType).addNum;
  for (const Tbl_User_Item& other : UserItems().GetDataItemList(kind)) {
    // Other items of the kind that are placed or merely owned are set back to owned, which keeps a
    // single one in use. Rows with other flags are left alone.
    if (other.item_id != number && (other.useFlag() == ItemUseFlag::Cage1 || other.useFlag() == ItemUseFlag::Get)) {
      save.UpdateItemUseFlag(kind, other.item_id, 0, ItemUseFlag::Get, State05::NotUse);
    }
  }
  save.UpdateItemUseFlag(kind, number, 0, useFlag ? ItemUseFlag::Get : ItemUseFlag::Cage1,
                         useFlag ? State05::LastUse : State05::Use);
  // The picture in the room changes at once; -1 stands for the item having been removed.
  if (cageManager) cageManager->ChangeFurnitureSprite(static_cast<int>(category), useFlag ? -1 : number);
  shopWindow->CreateShopitemList();
}

void ShopItem::Receive(engine::Message& message) { ENGINE_ANSWER(message, Click); }

void TabItem::OnStart() {
  node().name = TabName(category);
  newFlag = BuyDiamondWindow::GetTabIsNew(category);
  SetActive(newSprite, newFlag);
}

void TabItem::OnFrame() {
  if (shopWindow->nonTab) return SetText(itemNameLabel, BuyDiamondWindow::GetItemName(category));
  BuyDiamondWindow::SetTabSprite(*tabSprite, category);
}

void TabItem::OnClick() {
  // Choosing the tab already open rebuilds nothing, but the window and the cage manager below are
  // still told of the click.
  if (shopWindow->baseCategory != category) {
    shopWindow->SelectCategory(category);
    // The mark for new goods is cleared and stored once, at the first selection, so later clicks
    // do not write it again.
    if (std::exchange(newFlag, false)) {
      SetActive(newSprite, false);
      BuyDiamondWindow::UpdateTabKeyValue(category);
    }
  }
  if (shopWindow->nonTab) shopWindow->messageWindow->Open();
  if (cageManager) cageManager->ClickShopBowlTab(static_cast<int>(category));
}

void PossessionItem::OnStart() {
  ShowIcon(*itemSprite, RowOf(itemType).itemSpriteName);
  node().name = RowOf(itemType).titleEN;
}

void PossessionItem::OnFrame() { possessionLabel->text(Times(BuyDiamondButton::GetItemPossession(itemType))); }

void ShopWindow::OnEnable() {
  SetText(haveItemLabel, Localized("アイテム所持数", "Inventory"));
  SetActive(itemPack, DiamondShop::ItemPackFlag);
  // What is owned may have changed since it was last shown.
  if (create) CreateShopitemList();
}

void ShopWindow::OnStart() {
  // The list may already have been built by a message or a category choice before the start, and
  // need not be built twice.
  if (!create) CreateShopitemList();
}

void ShopWindow::OnFrame() {
  SetText(eventCoinNumLabel, std::to_string(Player().eventCoinNum));
  // The coin counter takes the tint of its tab, so it turns grey along with it when another
  // category is chosen.
  if (eventCoinTargetTab) eventCoinBackground->color = eventCoinSprite->color = eventCoinTargetTab->tabSprite->color;
}

void ShopWindow::CreateShopitemList() {
  // Must come before the rows and tabs, because it can replace the category and tab list they are
  // built from. It is tried once, and a later rebuild keeps the player's choice.
  if (!std::exchange(initFurnitureDressUp, true)) InitFurnitureDressUp();
  CreateRows();
  CreateTabs();
  // Set last, since CreateTabs still has to recognise the first build.
  create = true;
}

void ShopWindow::SelectCategory(Category category) {
  baseCategory = category;
  CreateShopitemList();
  if (auto* scroll = draggablePanel ? draggablePanel->node().Get<engine::ScrollView>() : nullptr) {
    scroll->ResetPosition();
  }
}

void ShopWindow::InitFurnitureDressUp() {
  // The dress-up scene has its own four categories. They replace the usual ones only for a window
  // with tabs, or one opened by outside buttons, and only while in the room.
  const bool sellsFurniture = tabItemBase || nonTab;
  if (!sellsFurniture || !CageManager::DressUpScene || !InRoom()) return;
  baseCategory = Category::Ball;
  tabCategoryList = {Category::Ball, Category::Stand, Category::Sofa, Category::Slide};
  SetActive(eventCoinObject, false);
}

void ShopWindow::CreateRows() {
  // Max means the category has no run of types of its own, so the list given to the window stays
  // as it is.
  if (const ItemType first = BuyDiamondWindow::GetItemType(baseCategory); first != ItemType::Max) {
    itemTypeList.resize(BuyDiamondWindow::GetItemNum(baseCategory, false));
    // Types are handed out in sequence: with a first type of 20 and three items the list becomes
    // 20, 21, 22.
    for (int row = static_cast<int>(first); ItemType & type : itemTypeList) type = static_cast<ItemType>(row++);
  }
  // Carried from row to row, so the rows must be checked from the first grade upward.
  bool locked = false;
  for (size_t index = 0; index < itemTypeList.size(); ++index) {
    ShopItem& row = Row(index);
    row.itemType = itemTypeList[index];
    row.Init();
    row.node().SetActive(true);
    CheckHaveItem(row, locked);
  }
  // Rows left over from a longer category are hidden and kept for reuse.
  for (size_t index = itemTypeList.size(); index < shopItemList.size(); ++index) SetActive(shopItemList[index], false);
}

ShopItem& ShopWindow::Row(size_t index) {
  // A row is added only when the index is exactly one past the end, so rows must be asked for in
  // order. With a spacing of 94 the third is placed at -188.
  if (index == shopItemList.size()) {
    shopItemList.push_back(CopyOf(shopItemBase, {0, -itemDistanceY * index}));
    if (possessionItemBase) CopyOf(possessionItemBase, {possessionDistanceX * index, 0}).itemType = itemTypeList[index];
  }
  return *shopItemList[index];
}

// Only the first grade that is not owned can be bought: it locks all that follow.
void ShopWindow::CheckHaveItem(ShopItem& row, bool& locked) const {
  const Item& item = RowOf(row.itemType);
  const bool eventShop = baseCategory == Category::EventShop;
  // The row may have shown another item before, and the method can return early, so old flags are
  // cleared first.
  row.haveFlag = row.useFlag = row.lockFlag = false;
  // The event shop mixes kinds, so each item brings its own category; elsewhere the whole list
  // shares the chosen one.
  row.category = eventShop ? item.category : baseCategory;
  if (row.category == Category::None) return;

  for (const Tbl_User_Item& owned : UserItems().GetDataItemList(StoredAs(row.category), item.addNum)) {
    if (eventShop && owned.state03 != 0) continue;
    row.haveFlag = true;
    row.useFlag = owned.useFlag() == ItemUseFlag::Cage1;
    break;
  }
  if (eventShop) return;
  // The lock is taken over before this row can set it. With grades 1 and 2 owned out of 4, grade 3
  // stays open and sets the lock, and grade 4 receives it.
  row.lockFlag = locked;
  locked |= !row.haveFlag;
}

void ShopWindow::CreateTabs() {
  if (nonTab) {
    SetActive(tabItemObject, false);
    draggablePanel->clipSize = {360, 420};
    // The view is centred only on the first build; later rebuilds leave it where it is.
    if (!create) draggablePanel->clipCenter = {0, 5};
  } else if (tabItemBase && tabItemList.empty()) {
    for (const Category category : tabCategoryList) {
      // The list's size before the tab is added sets its place, so with a spacing of 104 the tabs
      // stand at 0, 104 and 208.
      TabItem& tab = CopyOf(tabItemBase, {tabDistanceX * tabItemList.size(), 0});
      tab.category = category;
      tabItemList.push_back(tab);
      if (category == Category::EventShop) SetEventCoinTarget(tab);
    }
  }
  // Done on every rebuild, since the tabs are created once but the chosen category changes.
  for (TabItem* tab : tabItemList) tab->tabSprite->color = tab->category == baseCategory ? White : Grey;
}

void ShopWindow::SetEventCoinTarget(TabItem& tab) {
  if (!eventCoinObject) return;
  eventCoinTargetTab = tab;
  eventCoinObject->SetParent(&tab.node());
  eventCoinObject->localPosition = {EventCoinDiffX, EventCoinDiffY, 0};
}

void ShopWindow::OpenBuySuccessWindow() {
  buySuccessWindow->text(Localized("購入しました！", "Success!"));
  buySuccessWindow->Open();
}

void ShopWindow::BuyFailureEventCoinWindow() {
  buySuccessWindow->text(Localized(BuyDiamondWindow::EventCoinNameJp + std::string("が足りないよ！"),
                                   std::string("Short of ") + BuyDiamondWindow::EventCoinNameEn));
  buySuccessWindow->Open();
}

void ShopWindow::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, CreateShopitemList, OpenBuySuccessWindow, BuyFailureEventCoinWindow);
}
