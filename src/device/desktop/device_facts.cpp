/*
 * Answers the plugin's questions about the device from settings and fixed values, and opens links
 * by starting another program. UseSystemBrowser installs an opener that calls SpawnOpener, which
 * starts the program and leaves the child process to Watch. Watch looks at it again in later
 * frames until it has ended. A failure at the start and one found later both end in a log line and
 * a dialog that offers the link, or the mail it describes, for copying.
 */
#include "device/desktop/device_facts.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "device/browser.h"
#include "device/plugin.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/settings.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"

namespace device::desktop {
namespace {

namespace settings = engine::settings;

constexpr int VersionCode = 260;
constexpr int ApiLevelWithoutHttps = 25, CurrentApiLevel = 33;

// The value is copied into the method, which gives it back whatever the arguments are.
PluginClass::Method Always(PluginValue value) {
  return [value](const PluginArgs&) { return value; };
}

PluginValue Country(const PluginArgs&) { return settings::Text("device.country"); }

// The first argument must equal an entry of the list exactly. The same list serves for application
// names and package names.
PluginValue IsInstalled(const PluginArgs& args) {
  return std::ranges::count(settings::Texts("device.installed_apps"), TextAt(args, 0)) > 0;
}

// The game speaks plain http only on an old phone, so this is one exactly when its server needs that.
PluginValue ApiLevel(const PluginArgs&) {
  // An https address differs at its fifth character, so it gets the current level, as does any
  // other text without this exact prefix.
  return settings::Text("server.url").starts_with("http://") ? ApiLevelWithoutHttps : CurrentApiLevel;
}

// The referrer goes back through plugin::Answer, to the object and method named by the two
// arguments; the call itself returns an empty value.
PluginValue GetReferrer(const PluginArgs& args) {
  plugin::Answer(TextAt(args, 0), TextAt(args, 1), engine::settings::Text("device.install_referrer"));
  return {};
}

constexpr float SecondsBetweenLooks = 0.25f;

// What the player can take elsewhere: the whole of a mail, or the web link itself.
std::string Copyable(const std::string& url) {
  const auto mail = ReadMailLink(url);
  if (!mail) return url;
  // Address A with subject Hi and no body gives "To: A" and "Subject: Hi" on two lines. A body
  // would follow after a blank line.
  std::string text = "To: " + mail->address + "\n";
  if (!mail->subject.empty()) text += "Subject: " + mail->subject + "\n";
  if (!mail->body.empty()) text += "\n" + mail->body;
  return text;
}

void TellCannotOpen(Screens& screens, const std::string& url) {
  using Role = Dialog::Button::Role;
  const bool mail = ReadMailLink(url).has_value();
  // The copy button keeps its own copy of this text, as it may be pressed long after this call has
  // returned.
  const std::string copyable = Copyable(url);
  screens.ShowDialog({mail ? Words("メールアプリを開けませんでした", "No mail app could be opened")
                           : Words("ブラウザを開けませんでした", "No browser could be opened"),
                      mail ? Words("このメールをコピーして、送ってね。", "You can copy this mail and send it yourself:")
                           : Words("このリンクをブラウザで開いてね。", "You can open this link in a browser:"),
                      "icon_info",
                      copyable,
                      {{{"コピー", "Copy"},
                        Role::Positive,
                        [copyable] { engine::Window::CopyText(copyable); },
                        {"コピーしました", "Copied"}},
                       {Words("OK"), Role::Negative}}});
}

// Expects a status filled in by waitpid. An exit code of 3 reads "it ended with status 3", and a
// child killed by signal 9 reads "it was stopped by signal 9".
std::string WhyItFailed(int status) {
  if (WIFEXITED(status)) return fmt::format("it ended with status {}", WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return fmt::format("it was stopped by signal {}", WTERMSIG(status));
  return "it stopped";
}

// The opener is asked in a later frame how it went, as it may still be starting the browser.
void Watch(pid_t child, std::function<void(const std::string& why)> failed) {
  int status = 0;
  // WNOHANG keeps the frame from waiting: the result is 0 while the child still runs, its id once
  // it has ended, and negative on an error. Collecting the ended child here also keeps it from
  // staying behind as a zombie.
  const pid_t done = waitpid(child, &status, WNOHANG);
  if (done == 0) return engine::world::Post([child, failed] { Watch(child, failed); }, SecondsBetweenLooks);
  if (done < 0) return failed(std::strerror(errno));
  // The exit code means something only after a normal exit, so that is tested first. A child ended
  // by a signal counts as failed, and status 0 ends the watch without a word.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed(WhyItFailed(status));
}

// No shell sees the link: it is one argument of the program.
bool SpawnOpener(Screens& screens, std::string program, std::string url) {
  // The argument list needs writable characters and a closing null, which is why both strings are
  // taken by value.
  char* const arguments[] = {program.data(), url.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp looks the program up in PATH and returns its error number instead of setting
  // errno.
  if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ); error != 0) {
    engine::LogWarning(
        "cannot open a link: {} {}", program,
        error == ENOENT ? "is not installed" : "could not be started: " + std::string(std::strerror(error)));
    TellCannotOpen(screens, url);
    return false;
  }
  // This may run many frames later, so it holds copies of the program and the link. The screens
  // are held by reference and must still exist then.
  Watch(child, [&screens, program, url](const std::string& why) {
    engine::LogWarning("cannot open a link: {} could not open it, as {}", program, why);
    TellCannotOpen(screens, url);
  });
  // True says only that the program was started; a later failure reaches the player through the
  // dialog, not the caller.
  return true;
}

}  // namespace

void ProvideDeviceFacts() {
  const auto databases = [](const PluginArgs&) { return (engine::DataFolder() / "DB").string(); };
  // Nothing that could identify the machine is given away.
  plugin::Provide("com.halvenor.utility.UserData", {{
                                                       {"getDeviceId", Always("desktop")},
                                                       {"getMacAddress", Always("")},
                                                       {"getDeviceModel", Always("Linux desktop")},
                                                       {"getPackageName", Always("com.halvenor.felimoor")},
                                                       {"getVersionCode", Always(VersionCode)},
                                                       {"getVersionName", Always("1.0.0")},
                                                       {"getCountryCode", Country},
                                                       {"getCountryCodeSim", Country},
                                                       {"isExistApplicationFromApplicationName", IsInstalled},
                                                       {"isExistApplicationFromPackageName", IsInstalled},
                                                       {"getDatabasesDirectory", databases},
                                                   }});
  plugin::Provide("com.halvenor.installreferrer.InstallReferrer", {{{"getReferrer", GetReferrer}}});
  plugin::Provide("android.os.Build$VERSION", {{{"SDK_INT", ApiLevel}}});
}

void UseSystemBrowser(Screens& screens, std::string opener) {
  SetUrlOpener([&screens, opener](const std::string& url) { return SpawnOpener(screens, opener, url); });
}

}  // namespace device::desktop
