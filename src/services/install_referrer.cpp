/*
 * Asks a device plugin for the install referrer, stores the answer in the preferences and posts it
 * to the server. Initialize starts this, and GetReferrer makes a receiver node and gives the
 * plugin its name. The plugin's message reaches OnReceive, then Store, and the stored values go on
 * to Register. The flag, texts and times live in the preferences, so they outlast the process.
 */
#include "services/install_referrer.h"

#include <fmt/format.h>

#include <ctime>
#include <random>

#include "device/network.h"
#include "device/plugin.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "foundation/debug.h"
#include "foundation/net/json_controller.h"
#include "foundation/net/url.h"

namespace HV {
namespace {

using engine::Prefs;
using Pairs = InstallReferrer::Pairs;

// The setting holds the name of the preference, not its value: "click" looks up
// preference_keys.referrer_click, and the text found there is the key.
std::string Key(const std::string& property) { return engine::settings::Text("preference_keys.referrer_" + property); }

// Times are kept as decimal text. Missing or unreadable text gives 0, so a stored 0 looks the same
// as no time at all.
int64_t StoredTime(const std::string& property) {
  return engine::ParseInt64(Prefs().GetString(Key(property))).value_or(0);
}

// A piece without a name is no pair.
Pairs ParseQuery(std::string_view text) {
  if (text.starts_with('?')) text.remove_prefix(1);
  Pairs pairs;
  for (const std::string& piece : engine::Split(text, "&")) {
    const size_t equals = piece.find('=');
    // For "?a=1&b&=2&c=" the pairs are a with "1" and c with an empty value; "b" and "=2" are
    // dropped. Only the first equals sign divides, so "a=b=c" gives a the value "b=c".
    if (equals == 0 || equals == std::string::npos) continue;
    // Unescaping waits until the text is split, so an escaped & or = inside a value cannot divide
    // it.
    pairs.emplace_back(engine::UnescapeUrl(piece.substr(0, equals)), engine::UnescapeUrl(piece.substr(equals + 1)));
  }
  return pairs;
}

std::string NewGuid() {
  std::random_device source;
  // The fixed 4 and 8 are the version and variant digits of a random GUID; only the x places are
  // filled.
  std::string guid = "xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx";
  for (char& digit : guid) {
    if (digit == 'x') digit = "0123456789abcdef"[source() % 16];
  }
  return guid;
}

}  // namespace

bool InstallReferrer::IsRegistered() { return Prefs().GetInt(Key("registered")) == 1; }
void InstallReferrer::IsRegistered(bool value) { Prefs().SetInt(Key("registered"), value); }

std::optional<std::string> InstallReferrer::Referrer() {
  if (!Prefs().HasKey(Key("text"))) return std::nullopt;
  return Prefs().GetString(Key("text"));
}
void InstallReferrer::Referrer(const std::string& value) { Prefs().SetString(Key("text"), value); }

int64_t InstallReferrer::Click() { return StoredTime("click"); }
void InstallReferrer::Click(int64_t value) { Prefs().SetString(Key("click"), std::to_string(value)); }

int64_t InstallReferrer::Begin() { return StoredTime("begin"); }
void InstallReferrer::Begin(int64_t value) { Prefs().SetString(Key("begin"), std::to_string(value)); }

Pairs InstallReferrer::Query() { return ParseQuery(Prefs().GetString(Key("query"))); }
void InstallReferrer::Query(const Pairs& value) { Prefs().SetString(Key("query"), engine::EncodeForm(value)); }

int64_t InstallReferrer::ToUnixTime(const engine::DateTime& targetTime) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  local.tm_year = targetTime.year - 1900;
  local.tm_mon = targetTime.month - 1;
  local.tm_mday = targetTime.day;
  local.tm_hour = targetTime.hour;
  local.tm_min = targetTime.minute;
  local.tm_sec = targetTime.second;
  // A negative value lets mktime work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

void InstallReferrer::Initialize(const std::string& generate_id) {
  // Being offline returns before the flag is set, so a later call can still make the attempt.
  if (IsRegistered() || !device::IsNetworkReachable()) return;
  // Set before the plugin is asked, so a second call during the wait does not start another
  // request.
  IsRegistered(true);
  GetReferrer([generate_id](const std::string& referrer, int64_t click, int64_t begin, const Pairs&) {
    Register(generate_id, referrer, click, begin);
  });
}

void InstallReferrer::GetReferrer(Result result) {
  // The plugin is given only this name to answer to, and the random part keeps overlapping
  // requests apart.
  const std::string receiver = "InstallReferrerReceiver_" + NewGuid();
  InstallReferrerReceiver::Create(receiver, [result = std::move(result)](const std::string& message) {
    // The result gets the values as read back from the preferences. It is not called when Store
    // refuses the message.
    if (Store(message) && result) result(Referrer().value_or(""), Click(), Begin(), Query());
  });
  try {
    const device::PluginHandle plugin = device::plugin::Bind("com.halvenor.installreferrer.InstallReferrer");
    // Thrown so that a missing class ends in the same log line as a failed call.
    if (!plugin) throw device::PluginError("the plugin has no such class");
    plugin->Call("getReferrer", {receiver, "OnReceive"});
  } catch (const std::exception& error) {
    Debug::Log(fmt::format("HV.InstallReferrer.GetReferrer : {}", error.what()));
  }
}

// The message is "referrer,click,begin". What comes before a faulty part stays stored.
bool InstallReferrer::Store(const std::string& message) {
  const std::vector<std::string> parts = engine::Split(message, ",");
  const auto timeAt = [&](size_t i) { return i < parts.size() ? engine::ParseInt64(parts[i]) : std::nullopt; };
  Referrer(parts[0]);
  // A missing part and one that is no number both stop here. "a=1,100" stores the referrer and the
  // click, then returns false, and the begin time and query keep their earlier values.
  if (!timeAt(1)) return false;
  Click(*timeAt(1));
  if (!timeAt(2)) return false;
  Begin(*timeAt(2));
  Query(ParseQuery(parts[0]));
  return true;
}

void InstallReferrer::Register(const std::string& generate_id, const std::string& referrer, int64_t click,
                               int64_t begin) {
  if (generate_id.empty()) return;
  const auto registered = [](const Json::JsonBase&) {
    Debug::Log("リファラ登録成功");
    IsRegistered(true);
  };
  Json::JsonController<Json::JsonBase>(
      URL::Referrer, registered, [] { Debug::LogError("通信失敗"); },
      {"generate_id", generate_id, "referrer", referrer, "click", click, "begin", begin});
}

void InstallReferrerReceiver::Create(const std::string& name, Handler onReceive) {
  engine::Node& node = engine::world::NewNode(name);
  // The answer may come after a change of scene, and the node must still be there to take it.
  node.KeepAcrossScenes();
  node.Add<InstallReferrerReceiver>()._onReceive = std::move(onReceive);
}

void InstallReferrerReceiver::OnReceive(const std::string& message) {
  node().Destroy();
  // The handler is taken out before it runs, so a second message finds it empty and does nothing.
  if (const auto onReceive = std::exchange(_onReceive, {})) onReceive(message);
}

void InstallReferrerReceiver::Receive(engine::Message& message) { ENGINE_ANSWER(message, OnReceive); }

}  // namespace HV
