/*
 * Chooses between Japanese and English and swaps the pictures that contain words. Ordinary texts
 * and buttons each have their own setting, so questions and swaps carry a flag that says which of
 * the two is meant. A missing setting is filled in from the country before any picture is changed.
 * The swap works on sprite names alone: a picture listed in the table gains or loses the Japanese
 * suffix, and the others stay as they are.
 */
#include <cstdint>
#include <span>

#include "core/global.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "engine/io/preferences.h"
#include "engine/ui/sprite.h"
#include "foundation/resources.h"

namespace {

// The pictures with words in them, by their English names. Each has a Japanese twin.
constexpr std::string_view JapaneseSuffix = "_jp";
// clang-format off
constexpr std::string_view spriteTable[] = {
    "logo_30", "tx_cat_food", "tx_event", "tx_ready", "tx_setting", "tx_shop", "tx_unlock", "tx_level_up",
    "tx_publish", "tx_take_over", "tx_achieve", "tx_goods_shop", "tx_menu",
};
// Apart from the table above because buttons follow their own language setting.
constexpr std::string_view spriteButtonTable[] = {
    "achieve", "event", "event_explanation", "event_present", "event_ranking", "go_home", "go_out", "logo_1", "logo_2",
    "logo_3", "logo_4", "logo_13", "logo_14", "logo_15", "logo_20", "logo_24", "logo_28", "logo_29", "logo_32",
    "logo_33", "logo_34", "logo_36", "logo_37", "menu", "shop", "bt_t_start", "goods_shop", "difficult", "normal",
    "event_w", "tx_battle", "gacha",
};
// clang-format on

void Translate(bool buttons, bool japanese) {
  MainManager::SeedLanguageSettings();
  using Table = std::span<const std::string_view>;
  const Table table = buttons ? Table(spriteButtonTable) : Table(spriteTable);
  for (engine::Sprite* sprite : Resources::FindObjectsOfTypeAll<engine::Sprite>()) {
    std::string_view name = sprite->spriteName();
    // Skips pictures already in the wanted language, so a repeated call changes nothing and no
    // suffix is added twice.
    if (name.ends_with(JapaneseSuffix) == japanese) continue;
    if (!japanese) name.remove_suffix(JapaneseSuffix.size());
    // The tables hold English names, so the suffix has to be gone before the search. "tx_shop_jp"
    // is looked up as "tx_shop" and gets that name.
    if (std::ranges::find(table, name) == table.end()) continue;
    sprite->spriteName(std::string(name).append(japanese ? JapaneseSuffix : ""));
  }
}

}  // namespace

bool MainManager::Japanese(bool buttonCheckFlag) {
  // Removing the account erases the settings while the game is still on the screen.
  const int unset = Global::country.empty() || InJapan() ? languageJapanese : languageEnglish;
  // Every text on the screen asks this each frame, so the answer is kept until the settings or the country change.
  struct Answer {
    std::uint64_t revision = 0;
    int unset = 0;
    bool japanese = false;
  };
  // One answer for texts and one for buttons, with the flag as index.
  static Answer answers[2];
  const engine::Preferences& settings = engine::Prefs();
  Answer& answer = answers[buttonCheckFlag];
  // The fallback is compared too, because it follows the country, which can change without the
  // settings being touched.
  if (answer.revision != settings.revision() || answer.unset != unset) {
    const int language = settings.GetInt(buttonCheckFlag ? settingButtonLanguageKey : settingLanguageKey, unset);
    answer = {settings.revision(), unset, language == languageJapanese};
  }
  return answer.japanese;
}

void MainManager::SeedLanguageSettings() {
  for (const char* key : {settingLanguageKey, settingButtonLanguageKey}) {
    // Only missing settings are written, so a choice the player has made is kept.
    if (engine::Prefs().HasKey(key)) continue;
    engine::Prefs().SetInt(key, InJapan() ? languageJapanese : languageEnglish);
  }
}

void MainManager::AllSpriteTranslationInit() {
  SeedLanguageSettings();
  // Both groups are handled in turn, and each may end up in a different language.
  for (const bool buttons : {false, true}) Translate(buttons, Japanese(buttons));
}

void MainManager::AllSpriteTranslationJapanese(bool buttonFlag) { Translate(buttonFlag, true); }

void MainManager::AllSpriteTranslationEnglish(bool buttonFlag) { Translate(buttonFlag, false); }

std::string MainManager::GetFacebookButtonLabel() { return LocalizedCaption("友達招待", "Invitation"); }

std::string MainManager::GetTweetButtonLabel() { return LocalizedCaption("つぶやく", "Tweet"); }
