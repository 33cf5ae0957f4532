/*
 * Tells the player of the mishaps that the engine has collected. ShowMishapNotices takes them,
 * passes over those already shown in this run, and has NoticeOf turn the others into dialogs with
 * a Japanese and an English text.
 */
#include "app/mishap_notices.h"

#include <fmt/core.h>

#include <filesystem>
#include <set>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/mishap.h"
#include "scenes/desktop/screens.h"

namespace app {
namespace {

using device::desktop::Dialog;
using engine::Mishap;

Dialog NoticeOf(const Mishap& mishap) {
  if (mishap.kind == Mishap::Kind::BadSettings) {
    const std::string line = std::to_string(mishap.line);
    const bool placed = mishap.line > 0;
    return {.title = {"設定ファイルを使えません", "Settings not used"},
            .message = {(placed ? line + "行目にまちがいがあるため、" : "読み込めないため、") +
                            "\nはじめの設定で遊びます。ファイルはそのままです。",
                        (placed ? "Line " + line + " of the settings file has a fault"
                                : "The settings file cannot be read") +
                            ", so the game plays on its defaults. The file is left as it is."},
            .quotation = fmt::format("{}\n{}", mishap.file.string(), mishap.fault),
            .buttons = {{{"OK"}}}};
  }
  // Quotes the data folder and not the file, since one notice stands for all failed writes.
  if (mishap.kind == Mishap::Kind::CannotWrite) {
    return {.title = {"セーブできません", "Cannot save"},
            .message = {"ディスクに空きがないか、書き込めません。\nこのまま遊べますが、ゲームを閉じる前に\n"
                        "空きを作らないと、記録は残りません。",
                        "The disk is full or cannot be written to. You can play on, but free some space before you "
                        "close the game, or your progress from here on will be lost."},
            .quotation = engine::DataFolder().string(),
            .buttons = {{{"OK"}}}};
  }
  // A kind without a branch above ends here, so a new kind needs its own or is told as a damaged
  // save.
  return {.title = {"セーブデータが壊れています", "Damaged save"},
          .message = {"読み込めないファイルを作り直しました。\nバックアップがあれば復元します。\n"
                      "壊れたファイルはここに残してあります。",
                      "A saved file could not be read and has been made anew. Progress that has a backup will be "
                      "restored. The damaged file is kept here:"},
          .quotation = mishap.file.string(),
          .buttons = {{{"OK"}}}};
}

}  // namespace

void ShowMishapNotices() {
  // A full disk is told of once, however many writes fail; each damaged file once, since each is kept apart.
  static std::set<std::pair<Mishap::Kind, std::filesystem::path>> shown;
  // ApplySettings runs in Play and again in the App, so one bad settings file can be reported
  // twice; the set leaves one dialog.
  for (const Mishap& mishap : engine::TakeMishaps()) {
    // CannotWrite goes in with an empty path: failures on two files make one entry, while two
    // damaged files make two.
    const bool perFile = mishap.kind != Mishap::Kind::CannotWrite;
    if (shown.emplace(mishap.kind, perFile ? mishap.file : std::filesystem::path()).second) {
      scenes::DesktopScreens().ShowDialog(NoticeOf(mishap));
    }
  }
}

}  // namespace app
