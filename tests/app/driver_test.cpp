// The driver and the app, on a scene of the test's own.
#include "drive/driver.h"

#include <gmock/gmock.h>

#include "drive/sight.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"

namespace drive {
namespace {

using namespace engine;
using testing::ElementsAre;

// What the scene's components were told, in order. It outlives each test, so the fixture clears
// it.
std::vector<std::string> heard;

struct Probe : Component, PointerListener {
  void OnClick() override {
    if (node().name == "Faulty") throw std::runtime_error("broken");
    heard.push_back(node().name);
  }
};

struct Witness : Component {
  void OnPause() override { heard.push_back("pause"); }
  void OnResume() override { heard.push_back(clock::Today().Format("resume HH:mm")); }
  void OnQuit() override { heard.push_back("quit"); }
};

void AddButton(Node& root, std::string name, std::string_view text, Vec2 at) {
  Node& button = root.AddChild(std::move(name), at);
  button.Add<BoxCollider>(Vec2(120, 60));
  button.Add<Probe>();
  button.AddChild("Caption").Add<Label>().text(text);
}

struct Driving : testing::Test {
  Driving() {
    heard.clear();
    world::RegisterScene("Probe", [](Node& root) {
      root.AddChild("Witness").Add<Witness>();
      AddButton(root, "Covered", "Under", {0, 0});
      // Lies exactly over "Covered" and is added later, so it takes the touches meant for both.
      // The colour tags and the line break test that the text is still found as "Buy now".
      AddButton(root.AddChild("Shop"), "Buy", "[ff0000]Buy[-]\nnow", {0, 0});
      AddButton(root, "Faulty", "Oops", {-100, 300});
      AddButton(root, "Outside", "Away", {900, 0});
    });
  }

  // Members are built before the constructor's body runs, so the driver is made before this
  // fixture registers the scene; the scene is needed only when the game starts.
  Driver game{{.options = {.firstScene = "Probe"}}};
};

TEST_F(Driving, TapsAreRealTouchesOnWhatIsInSight) {
  for (const char* line : {"tap text Buy now", "tap object Shop/Buy", "tap text Under", "tap 240 400", "tap 240 700",
                           "drag 200 400 280 400", "expect no text Away", "expect no object Outside"}) {
    EXPECT_EQ(game.Run(line), "ok");
  }
  // The first four taps all land on the upper button, even the one aimed at "Under". The tap at
  // 240 700 meets no button, and the drag, though it stays on the button, is no click.
  EXPECT_THAT(heard, ElementsAre("Buy", "Buy", "Buy", "Buy"));
  // The scene's centre is at 240, 400 and y counts downwards here: -100, 300 becomes 240 - 100 =
  // 140 and 400 - 300 = 100.
  EXPECT_THAT(game.Run("dump"), testing::HasSubstr(R"({"object":"Caption","text":"Oops","x":140,"y":100,)"));
  EXPECT_THAT(Look(), testing::Contains(testing::Field(&Sighting::tappable, false)).Times(1));
  for (const char* line : {"tap text Away", "until text Away", "expect no text Buy", "tap 1", "wait -1", "seed 2"}) {
    EXPECT_THROW(game.Run(line), Failure) << line;
  }
}

TEST_F(Driving, AwayAndClosingReachTheGameInOrder) {
  game.Run("away 5400");
  game.Close();
  // 5400 seconds are an hour and a half, so the game's clock went from 12:00 to 13:30. Closing
  // pauses the game before it quits.
  EXPECT_THAT(heard, ElementsAre("pause", "resume 13:30", "pause", "quit"));
}

TEST_F(Driving, AnExceptionInTheGameFailsTheCommand) {
  const LogCapture log;
  EXPECT_THROW(game.Run("tap text Oops"), Failure);
  EXPECT_TRUE(game.faulted());
}

TEST_F(Driving, TheLocalServerAnswersBetweenFrames) {
  game.Run(R"(offer ad_flags [{"id": 77}])");
  game.Start();
  const auto request = HttpRequest::Get(settings::Text("server.url") + "/user/loadAdStatus");
  // The reply arrives only while frames run, so the text is read after them.
  game.Frames(2);
  EXPECT_THAT(request.text(), testing::HasSubstr(R"("id":77)"));
}

}  // namespace
}  // namespace drive
