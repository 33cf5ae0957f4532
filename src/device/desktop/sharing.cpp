/*
 * Saves what the game shares as files in the shared folder and shows the player where they are.
 * The share sheet writes a photo and its text straight away. Links passed to the plugin's open
 * method take one of two ways: those of a known social app go to Compose, which asks first and
 * saves the decoded message, and the others go to OpenUrl.
 */
#include "device/sharing.h"

#include <fmt/format.h>

#include "device/browser.h"
#include "device/desktop/stand_ins.h"
#include "device/plugin.h"
#include "engine/core/clock.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/text/strings.h"

namespace device::desktop {
namespace {

namespace fs = std::filesystem;
using Role = Dialog::Button::Role;

// How one app's links are recognised and shown. The answer for a sent message differs from app to
// app, so it is kept here as text.
struct SocialApp {
  std::string_view scheme;
  const char *icon, *titleJp, *titleEn;
  const char* sentAnswer;
};

constexpr SocialApp SocialApps[] = {
    {"twitter://post?message=", "icon_share_post", "つぶやく", "Share a post", "-1"},
    {"line://msg/text/", "icon_share_chat", "トークで送る", "Share in a chat", "true"},
};

const Dialog::Button Okay{Words("OK")};

// Named for the moment, with a number where two fall in one second.
fs::path FreeTextFile() {
  const std::string moment = engine::clock::Today().Format("yyyy-MM-dd-HH-mm-ss");
  const fs::path folder = engine::DataFolder() / "shared";
  fs::path file = folder / (moment + ".txt");
  std::error_code ignored;
  // For a moment M the names tried are M.txt, M-2.txt, M-3.txt and so on. If the check itself
  // fails, exists gives false and the loop ends, leaving the write to report the trouble.
  for (int n = 2; fs::exists(file, ignored); ++n) file = folder / fmt::format("{}-{}.txt", moment, n);
  return file;
}

void TellWhere(Screens& screens, const Words& message, const fs::path& file) {
  screens.ShowDialog({{"保存しました", "Saved"}, message, "icon_check", file, {Okay}});
}

void TellFailure(Screens& screens, const fs::path& file) {
  screens.ShowDialog({{"保存できませんでした", "Could not save"}, {}, "icon_info", file, {Okay}});
}

class FolderShareSheet : public ShareSheet {
 public:
  explicit FolderShareSheet(Screens& screens) : screens_(screens) {}

  void Share(const std::string& text, const std::string& url, const std::string& imagePath) override {
    // The photo takes its name from the free text file, so the pair stays together: M-2.txt goes
    // with M-2.png. The path is copied first because replace_extension changes it in place.
    const fs::path textFile = FreeTextFile(), photoFile = fs::path(textFile).replace_extension(".png");
    const auto photo = engine::ReadFile(imagePath);
    // Stops at the first failure, so a photo that cannot be read leaves nothing written. The link,
    // if there is one, goes on a line of its own after the text.
    if (!photo || !engine::WriteFile(photoFile, *photo) ||
        !engine::WriteFile(textFile, url.empty() ? text : text + "\n" + url)) {
      return TellFailure(screens_, photoFile);
    }
    TellWhere(screens_, {"写真とメッセージはここにあるよ。", "Your photo and its message are here:"}, photoFile);
  }

 private:
  Screens& screens_;
};

// Backing out sends no answer, since the game takes some apps' every answer for a share.
void Compose(Screens& screens, const SocialApp& app, const PluginArgs& args) {
  // A "+" in such a link is itself, where in a form it would be a space.
  const std::string text =
      engine::UnescapeUrl(engine::ReplaceAll(TextAt(args, 0).substr(app.scheme.size()), "+", "%2B"));
  // By now "a+b%20c" has become "a+b c". The app is held by reference, which holds good because
  // SocialApps lasts as long as the program.
  const auto send = [&screens, &app, text, object = TextAt(args, 1), method = TextAt(args, 2)] {
    const fs::path file = FreeTextFile();
    // The answer goes out only once the file is written, so a failed save is not taken for a
    // share.
    if (!engine::WriteFile(file, text)) return TellFailure(screens, file);
    plugin::Answer(object, method, app.sentAnswer);
    TellWhere(screens, {"メッセージはここにあるよ。", "Your message is here:"}, file);
  };
  screens.ShowDialog({{app.titleJp, app.titleEn},
                      {"このメッセージをファイルに保存します。", "This message will be saved as a file."},
                      app.icon,
                      text,
                      {{{"シェアする", "Share"}, Role::Positive, send}, {{"やめる", "Cancel"}, Role::Negative}}});
}

}  // namespace

void ProvideSharing(Screens& screens) {
  ShareSheet::platform = std::make_unique<FolderShareSheet>(screens);
  const auto open = [&screens](const PluginArgs& args) {
    const std::string& url = TextAt(args, 0);
    const auto app = std::ranges::find_if(SocialApps, [&](const SocialApp& a) { return url.starts_with(a.scheme); });
    if (app != std::end(SocialApps)) {
      // Compose cuts the scheme off by its length, so it may only be given a link that starts with
      // it, as the search has just made sure.
      Compose(screens, *app, args);
    } else {
      plugin::Answer(TextAt(args, 1), TextAt(args, 2), OpenUrl(url) ? "true" : "false");
    }
    return PluginValue();
  };
  plugin::Provide("com.halvenor.utility.UrlScheme", {{{"open", open}}});
}

}  // namespace device::desktop
