/*
 * Checks the singletons, the defaults given when a platform plugin is missing or bare, and the
 * links that may leave the game. These tests have no shared fixture, so each sets up the plugins,
 * settings and opener that it needs. A link goes from UrlScheme through the "open" method of its
 * plugin to device::OpenUrl, which either hands it to the opener or refuses it. The openers here
 * only note what reaches them.
 */
#include <gmock/gmock.h>

#include "core/global.h"
#include "device/browser.h"
#include "device/desktop/device_facts.h"
#include "device/desktop/stand_ins.h"
#include "engine/io/log.h"
#include "engine/io/settings.h"
#include "foundation/android/url_scheme.h"
#include "foundation/android/user_data.h"
#include "foundation/net/url.h"
#include "scenes/desktop/screens.h"

namespace {

using namespace Halv::Android;
using engine::world::NewNode;

struct Lasting : DontDestroySingleton<Lasting> {};
struct Modest : ComponentSingleton<Modest> {};

TEST(Singleton, ACopyRemovesItselfAndMostTakeTheirNodeAlong) {
  // Held as Refs because objects are destroyed during the test, and a Ref to a destroyed one tests
  // as false.
  const engine::Ref lasting(NewNode("A").Add<Lasting>());
  const engine::Ref modest(NewNode("B").Add<Modest>());
  const engine::Ref lastingCopy(NewNode("C")), modestCopy(NewNode("D"));
  lastingCopy->Add<Lasting>();
  modestCopy->Add<Modest>();
  engine::world::Step();
  // The two bases differ: the copy of Lasting takes node C with it, while the copy of Modest
  // removes only itself and node D stays.
  EXPECT_FALSE(lastingCopy);
  EXPECT_EQ(modestCopy->Get<Modest>(), nullptr);

  engine::world::RegisterScene("Empty", [](engine::Node&) {});
  engine::world::LoadScene("Empty");
  for (int i = 0; i < 3; ++i) engine::world::Step();
  // A change of scene spares the Lasting instance but not the Modest one, whose Instance() must
  // then be null and not point at a dead component.
  EXPECT_TRUE(lasting && Lasting::Instance() == lasting.get());
  EXPECT_EQ(Modest::Instance(), nullptr);
  engine::world::Clear();
}

TEST(Plugin, AMissingOrFailingOneGivesDefaults) {
  engine::LogCapture log;
  EXPECT_EQ(UserData::VersionCode(), -1);
  EXPECT_FALSE(AndroidApiLevel::IsOlder());
  // The plugin now exists but has no methods, so the number falls back to 0, where a wholly
  // missing plugin gave -1.
  device::plugin::Provide("com.halvenor.utility.UserData", {});
  EXPECT_EQ(UserData::VersionCode(), 0);
  EXPECT_EQ(UserData::CountryCodeSimOrLanguage(), "");

  // The setting ends in a slash, yet the address built from it has just one before "Purchase".
  engine::settings::Set("server.url", "http://host:81/");
  device::desktop::ProvideDeviceFacts();
  EXPECT_EQ(URL::Purchase("GetProductList"), "http://host:81/Purchase/GetProductList");
}

TEST(Plugin, LinksAreEscapedAndOnlyWebAndMailOnesOpen) {
  // Static, so that the opener needs no capture and the list is still there if the opener is
  // called after this test, which leaves it set.
  static std::vector<std::string> opened;
  const auto open = [](const device::PluginArgs& args) { return device::OpenUrl(std::get<std::string>(args.at(0))); };
  device::plugin::Provide("com.halvenor.utility.UrlScheme", {{{"open", open}}});
  // emplace_back returns the new element, so the opener reports success for a link that is not
  // empty.
  device::SetUrlOpener([](const std::string& url) { return !opened.emplace_back(url).empty(); });
  device::desktop::ProvideSharing(scenes::DesktopScreens());
  NewNode("UrlScheme").Add<UrlScheme>();
  // The text is added to the link and escaped: the space becomes %20, # becomes %23 and é becomes
  // %C3%A9, while & stays. The other three links must not reach the opener.
  for (const char* url : {"https://host/?t=", "", "file:///etc/", "--help"}) UrlScheme::Open(url, "a b#&é", {}, "");
  EXPECT_THAT(opened, testing::ElementsAre("https://host/?t=a%20b%23&%C3%A9"));
  engine::world::Clear();
}

TEST(Plugin, AMailLinkKeepsOnlyItsAddressSubjectAndBody) {
  static std::vector<std::string> opened;
  device::SetUrlOpener([](const std::string& url) { return !opened.emplace_back(url).empty(); });
  // Each link is paired with what the opener should get, or null if it is refused. Attach, cc, bcc
  // and to are dropped, and subject comes out in lower case. A plus is a plain plus, so 1+1 leaves
  // as 1%2B1, and an escaped & stays escaped, or it would start a new field. A second address, a
  // line break, a missing address and a scheme in capitals are refused.
  const std::pair<const char*, const char*> links[] = {
      {"mailto:help@example.org", "mailto:help@example.org"},
      {"mailto:help@example.org?attach=/home/me/.ssh/id&body=Hi%20there", "mailto:help@example.org?body=Hi%20there"},
      {"mailto:help%40example.org?CC=a@b&bcc=c@d&Subject=1+1&to=e@f", "mailto:help@example.org?subject=1%2B1"},
      {"mailto:help@example.org?body=a%26attach%3D%2Fetc", "mailto:help@example.org?body=a%26attach%3D%2Fetc"},
      {"https://example.org/?attach=x", "https://example.org/?attach=x"},
      {"mailto:a@b,c@d", nullptr},
      {"mailto:a@b%0Acc:c@d", nullptr},
      {"mailto:?body=x", nullptr},
      {"javascript:alert(1)", nullptr},
      {"MAILTO:help@example.org", nullptr},
  };
  for (const auto& [given, sent] : links) {
    opened.clear();
    // A fresh capture for each link, so that an earlier refusal does not count for this one.
    engine::LogCapture log;
    EXPECT_EQ(device::OpenUrl(given), sent != nullptr) << given;
    EXPECT_EQ(opened, sent ? std::vector<std::string>{sent} : std::vector<std::string>{}) << given;
    if (!sent) {
      EXPECT_TRUE(log.Contains("refused")) << given;
    }
  }
  device::SetUrlOpener({});
}

}  // namespace
