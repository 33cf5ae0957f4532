// The reward server, with sample apps. Opening an app's store page counts as installing it, after which its reward is
// due; an app whose offer carries an install date is on every device already, and waits to be claimed from the list.
#include <fmt/core.h>

#include <algorithm>

#include "server/icons.h"
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

// One entry of the "reward_apps" offer. An empty install_date means that the device has to open
// the store page before it can claim.
struct App {
  int app_id = 0, push_type = 1;
  std::string pckg_name, name_jp, name_en, desc_jp, desc_en, icon, install_date;
  RECORD_FIELDS(app_id, push_type, pckg_name, name_jp, name_en, desc_jp, desc_en, icon, install_date)
};

// The tables below are keyed by this text, so an empty one is refused; otherwise callers without
// an id would share one set of installs and claims.
std::string Device(const Request& request) {
  std::string device = request.Text("device_id");
  if (device.empty()) Refuse(Status::Forbidden, "no device");
  return device;
}

// Looks only in the current offer, so an app no longer offered is not found, whatever rows a
// device still has for it. Returns a copy, as the list ends with the call.
App NamedApp(const Request& request) {
  const auto apps = request.Offer<std::vector<App>>("reward_apps");
  const auto app = std::ranges::find(apps, request.Int("app_id"), &App::app_id);
  if (app == apps.end()) Refuse(Status::NotFound, "no such app");
  return *app;
}

// Knows only the device's own row from StorePage. The offer's install_date is not consulted, so a
// caller that accepts either must check both.
std::optional<std::string> InstallDate(Request& request, const App& app) {
  return request.db.First<std::string>("SELECT date FROM app_install WHERE device = ? AND app_id = ?", Device(request),
                                       app.app_id);
}

// The current offer, in its order, less what this device has claimed.
std::vector<App> UnclaimedApps(Request& request) {
  auto apps = request.Offer<std::vector<App>>("reward_apps");
  std::erase_if(apps, [&](const App& app) {
    return request.db.First<int>("SELECT 1 FROM app_claim WHERE device = ? AND app_id = ?", Device(request), app.app_id)
        .has_value();
  });
  return apps;
}

// A plain INSERT: a second claim of the same app by the same device violates the primary key.
// Callers therefore take the app from UnclaimedApps first.
void Claim(Request& request, const App& app) {
  request.db.Execute("INSERT INTO app_claim VALUES(?, ?)", Device(request), app.app_id);
}

// The status stays true until ListApps records that the device has seen the list; asking here does
// not change it.
Reply CheckNewStatus(Request& request) {
  const bool seen = request.db.First<int>("SELECT 1 FROM app_list_seen WHERE device = ?", Device(request)).has_value();
  return Json::Object({{"status", !seen}, {"list_size", UnclaimedApps(request).size()}});
}

Reply ListApps(Request& request) {
  request.db.Execute("INSERT OR IGNORE INTO app_list_seen VALUES(?)", Device(request));
  Json list = Json::Array();
  for (App app : UnclaimedApps(request)) {
    // The device's own date takes precedence over the offer's; with neither, the field stays
    // empty.
    app.install_date = InstallDate(request, app).value_or(app.install_date);
    list.Append(Json(app)
                    .Set("icon_path", fmt::format("{}/HVReward/icon?app_id={}", request.origin, app.app_id))
                    .Set("market_url", fmt::format("{}/HVReward/store?app_id={}&device_id={}", request.origin,
                                                   app.app_id, engine::EscapeUrl(Device(request)))));
  }
  return Json::Object({{"app_list", list}});
}

// Takes only apps with an install row. If app 1 was opened in the store, app 2 has just the
// offer's date and app 3 has neither, the reply lists app 1 alone, and a second call lists
// nothing.
Reply ClaimAll(Request& request) {
  Json list = Json::Array();
  for (const App& app : UnclaimedApps(request)) {
    if (!InstallDate(request, app)) continue;
    Claim(request, app);
    list.Append(Json::Object({{"app_id", app.app_id}, {"push_type", app.push_type}}));
  }
  return Json::Object({{"reward_list", list}});
}

Reply ClaimOne(Request& request) {
  const auto apps = UnclaimedApps(request);
  const auto app = std::ranges::find(apps, request.Text("package_name"), &App::pckg_name);
  // The search covers unclaimed apps only, so an unknown package and a claimed one end in the same
  // refusal.
  if (app == apps.end()) Refuse(Status::Conflict, "no such reward, or claimed already");
  if (app->install_date.empty() && !InstallDate(request, *app)) Refuse(Status::Forbidden, "not installed");
  Claim(request, *app);
  return Done();
}

Reply AppIcon(Request& request) { return Icon(NamedApp(request).icon); }

Reply StorePage(Request& request) {
  const App app = NamedApp(request);
  // Opening the page again keeps the first date, because the existing row wins.
  request.db.Execute("INSERT OR IGNORE INTO app_install VALUES(?, ?, ?)", Device(request), app.app_id,
                     engine::DateTime::FromTicks(request.now).Format("yyyy-MM-dd"));
  return Reply(
      "text/plain; charset=utf-8",
      fmt::format("{} はサンプルです。インストールしたことになりました。ゲームに戻って報酬を受け取ってください。\n\n"
                  "{} is only a sample, and now counts as installed. Return to the game for your reward.\n",
                  app.name_jp, app.name_en));
}

}  // namespace

// Installs, claims and the seen mark belong to a device, not to an account. Both app tables take
// one row for each pair of device and app, which the INSERT OR IGNORE in StorePage and the plain
// INSERT in Claim rely on.
void AddInstallRewardPaths(Routes& routes) {
  routes.Tables(
      "CREATE TABLE IF NOT EXISTS app_install(device TEXT, app_id INTEGER, date TEXT, PRIMARY KEY(device, app_id));"
      "CREATE TABLE IF NOT EXISTS app_claim(device TEXT, app_id INTEGER, PRIMARY KEY(device, app_id));"
      "CREATE TABLE IF NOT EXISTS app_list_seen(device TEXT PRIMARY KEY)");
  routes.On("/HVReward/rest/user/check_new_status", CheckNewStatus);
  routes.On("/HVReward/rest/user/get_appli_list", ListApps);
  routes.On("/HVReward/rest/user/submit_reward_all", ClaimAll);
  routes.On("/HVReward/rest/user/submit_reward", ClaimOne);
  routes.On("/HVReward/icon", AppIcon);
  routes.On("/HVReward/store", StorePage);
}

}  // namespace server
