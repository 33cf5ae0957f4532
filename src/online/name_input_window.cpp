/*
 * Runs one name dialog for several uses: the house, a cat, or a kitten just born. The openers fill
 * the field through Show, which remembers the starting name; SaveUserName compares against it,
 * closes the window, and writes a change to the player's data or the cat's record. A stored
 * preference remembers that the player has been named, so the first-run check doesn't ask again.
 */
#include "online/name_input_window.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/help_manager.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "core/random_pick.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "online/wording.h"
#include "room/cat_select_window.h"

namespace {

using Words = std::array<const char*, 10>;

// The longest first word has six characters and the longest second word four, in English five and
// five, so a random name fits the ten that the dialog allows.
constexpr Words name1Jp{"にゃんこ", "キャット", "たま",         "ねこ",     "にゃんにゃん",
                        "にゃん",   "もふもふ", "ニャンニャン", "ハッピー", "にゃー"};
constexpr Words name2Jp{"のお家", "のおうち", "のいえ", "部屋",   "のおへや",
                        "ランド", "ハウス",   "はうす", "ライフ", "らいふ"};
constexpr Words name1En{"Kitty", "cat", "love", "happy", "Neko", "kitty", "catty", "meow", "my", "baby"};
constexpr Words name2En{"life", "hotel", "room", "cute", "house", "love", "home", "land", "kitty", "meow"};

}  // namespace

bool NameInputWindow::AlreadyNameInputFlag() {
  // A save that already holds a name also sets the preference, so the answer stays true later even
  // while no save is loaded.
  const bool named = SaveData::instance && !Player().userName.empty();
  if (named) engine::Prefs().SetInt(AlreadyNameInputFlag_SaveKey, 1);
  return engine::Prefs().GetInt(AlreadyNameInputFlag_SaveKey) == 1;
}

void NameInputWindow::CheckFirstRun() {
  if (catNameFlag || AlreadyNameInputFlag()) return;
  if (MainManager::instance->catFlag) {
    if (!InRoom()) return;
    if (catHelpManager && !catHelpManager->HelpFlag()) return;
  }
  Show("", true);
}

void NameInputWindow::Open() { Show(Player().userName, false); }

void NameInputWindow::OpenCatName(const std::string& name, int number, int identity) {
  catNo = number;
  identityNo = identity;
  Show(name, false);
}

void NameInputWindow::Show(const std::string& name, bool offerRandom) {
  nameWork = name;
  inputName->value(name);
  SetActive(randomObject, offerRandom);
  SetActive(cancelObject, !offerRandom);
  if (offerRandom) randomText->text(Wording{"ランダム", "Random"}.Caption());

  Wording title{"名前を決めましょう！", "Please enter name"};
  Wording placeholder{"10文字以内で入力してください", "in 10 characters or less."};
  if (catNameFlag) {
    title = {babyCatNameFlag ? "さっそく名前を決めましょう！" : "にゃんこの名前を決めましょう！",
             "Please enter cat name"};
    placeholder = {"8文字以内で入力してください", "in 8 characters or less."};
  } else if (MainManager::instance->catFlag) {
    title = {"お家の名前を決めましょう！", "Please enter house name"};
  }
  titleText->text(title.Text());
  placeholderText->text(placeholder.Text());
  window->Open();
}

void NameInputWindow::SaveUserName() {
  const std::string name = inputName->value();
  // An empty house name leaves the dialog open; a cat's name may be empty.
  if (!catNameFlag && name.empty()) return;
  window->Close();

  if (name != nameWork) {
    SaveData& save = *SaveData::instance;
    if (catNameFlag) {
      save.oRMAccess->UpdateName(ItemCategory::Cat, catNo, identityNo, name);
    } else {
      save.data.userName = name;
      MainManager::instance->InitUserStatus();
      engine::Prefs().SetInt(AlreadyNameInputFlag_SaveKey, 1);
    }
    SaveData::Save();
  }
  // Outside the check for a change, so a kitten left with its starting name still leads on to the
  // cat selection. The flag is static and outlives the reload.
  if (babyCatNameFlag) {
    CatSelectWindow::CatSelectOpenFlag = true;
    SceneManager2::instance->Load(engine::world::ActiveSceneName());
  }
}

void NameInputWindow::ClickRandom() {
  const bool japanese = MainManager::Japanese();
  std::string name;
  // Draws again while the result equals the text in the field, so each press shows a change.
  do {
    name = PickRandom(japanese ? name1Jp : name1En);
    name += PickRandom(japanese ? name2Jp : name2En);
  } while (name == inputName->value());
  inputName->value(name);
}

void NameInputWindow::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, CheckFirstRun, Open, SaveUserName, ClickRandom);
}
