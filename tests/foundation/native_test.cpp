/*
 * Puts the Android dialogs, the menu buttons and the older request layer to work in a running
 * game. Keys and taps go in through the fixture's game, and waits between them let dialogs appear
 * and close. A small listener component gathers the texts that the buttons send, so a test can
 * compare them in order. The last two tests look below the screen instead: one stands in for the
 * dialog plugin to read its arguments, the other intercepts requests and never answers them.
 */
#include "core/game_test.h"
#include "drive/sight.h"
#include "foundation/android/menu_button.h"
#include "foundation/net/halv_json_manager.h"

namespace {

using namespace Halv::Android;
using NativeTest = GameTest;

class Listener : public engine::Component {
 public:
  std::vector<std::string> heard;

  void Hear(const std::string& text) { heard.push_back(text); }
  // Buttons name their target method as the text "Hear", so the listener has to answer that
  // message by name.
  void Receive(engine::Message& message) override { ENGINE_ANSWER(message, Hear); }
};

TEST_F(NativeTest, TheMenuKeyAsksBeforeQuitting) {
  game.Wait(1);
  game.Key(engine::Key::Menu);
  game.Wait(0.5f);
  // Back must dismiss the question without quitting, and the second press of Menu shows that it
  // can be asked again.
  game.Key(engine::Key::Back);
  game.Wait(1);
  EXPECT_EQ(engine::world::Find("DeviceDialog"), nullptr);
  EXPECT_FALSE(engine::world::QuitRequested());

  game.Key(engine::Key::Menu);
  game.Wait(0.5f);
  // The label of the button follows the language of the game, so either one will do.
  EXPECT_TRUE(drive::FindObject("DeviceDialog/Yes") || drive::FindObject("DeviceDialog/はい"));
}

TEST_F(NativeTest, DialogAndMenuButtonsAnswerTheirObjects) {
  // With this object gone, the menu key pressed below is left to the AndroidMenuButton.
  engine::world::Find("MenuKey")->Destroy();
  auto& listener = engine::world::NewNode("Listener").Add<Listener>();
  engine::world::NewNode("Alert").Add<AlertDialog>();
  AlertDialog::Show({.Title = "Title",
                     .PositiveButton = {"Left", listener.node(), "Hear", "positive"},
                     .NegativeButton = {"Right", listener.node(), "Hear", "negative"}});
  game.Wait(0.5f);
  game.Run("tap object DeviceDialog/Right");
  game.Wait(0.5f);

  // "Idle" has neither target nor method. "Call" has both but no parameter, which is why the
  // listener ends with an empty text after "negative".
  engine::world::NewNode("Menu").Add<AndroidMenuButton>().item = {
      {.text = "Idle"}, {"Call", R::drawable::ic_menu_help, listener.node(), "Hear"}};
  game.Key(engine::Key::Menu);
  game.Wait(0.5f);
  game.Run("tap object DeviceDialog/Call");
  game.Wait(0.5f);
  EXPECT_THAT(listener.heard, testing::ElementsAre("negative", ""));

  engine::world::NewNode("Progress").Add<ProgressDialog>();
  ProgressDialog::Show({.Title = "Working"});
  game.Key(engine::Key::Back);
  game.Wait(0.5f);
  // Back leaves a progress dialog standing; here it goes when Close is called.
  EXPECT_TRUE(drive::FindText("Working"));
  ProgressDialog::Close();
  game.Frames();
  EXPECT_FALSE(drive::FindText("Working"));
}

TEST_F(NativeTest, AnAlertPacksAbsentParametersAsSeparators) {
  std::string packed;
  // Params travel as argument 15 of "show". An absent value in front gives two separators where a
  // plain join would give one: absent and "2" become "__2".
  const auto show = [&](const device::PluginArgs& args) { return packed = device::TextAt(args, 15); };
  device::plugin::Provide("com.halvenor.utility.Dialog", {{{"show", show}}});
  engine::world::NewNode("Alert").Add<AlertDialog>();
  AlertDialog::Show({.Params = {"1", std::nullopt, "2"}});
  EXPECT_EQ(packed, "1__2");
  AlertDialog::Show({.Params = {std::nullopt, "2"}});
  EXPECT_EQ(packed, "__2");
}

TEST_F(NativeTest, TheFirstLayerDropsAbsentValuesAndWaitsUnlessLimited) {
  std::optional<engine::HttpForm> posted;
  engine::http::Intercept([&](const std::string& url, const auto& form) -> std::optional<engine::HttpReply> {
    if (url.ends_with("/patient")) posted = form;
    // skip
    return std::nullopt;
  });
  // The list is read in pairs: "a" has no value and is dropped, while "type" and 3 are posted as
  // "3".
  const auto patient = Halv::JsonManager::Create("http://server.example/patient", {"a", std::nullopt, "type", 3});
  const auto hasty = Halv::JsonManager::Create("http://server.example/hasty", 2.0f, {}, {}, {}, {});
  patient->Start();
  hasty->Start();
  // Forty steps of a second outlast the 2 seconds allowed to hasty, while patient was given no
  // limit and is still waiting at the end.
  for (int second = 0; second < 40; ++second) {
    engine::http::Deliver();
    engine::world::Step(1);
  }
  EXPECT_EQ(posted, (engine::HttpForm{{"type", "3"}}));
  EXPECT_FALSE(patient->IsComplete());
  EXPECT_EQ(hasty->CurrentStatus(), Halv::JsonOperation::Status::TimeOut);
}

}  // namespace
