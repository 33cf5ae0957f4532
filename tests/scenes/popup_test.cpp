// The kit's popups in line: one that waits its turn behind a notice keeps its opening hooks until it comes forward.
#include <gtest/gtest.h>

#include "core/message_window.h"
#include "engine/engine.h"
#include "scenes/kit/kit.h"

namespace {

struct Hook : engine::Component {
  int heard = 0;
  void Heard() { ++heard; }
  void Receive(engine::Message& message) override { ENGINE_ANSWER(message, Heard); }
};

struct InLine : testing::Test {
  ~InLine() override { engine::world::Clear(); }

  static void Frames(int count) {
    while (count-- > 0) engine::world::Step(1 / 60.0f);
  }

  engine::Node& root = engine::world::NewNode("Screen");
  Hook& hook = root.Add<Hook>();
  kit::Popup notice{root, "Notice", {300, 200}};
  kit::Popup popup{root, "Popup", {300, 200}};
};

TEST_F(InLine, APopupOpensItsHooksOnlyOnceItComesForward) {
  notice.Depth(kit::Layer::Popups + 50);
  popup.WhenOpened(hook, "Heard");
  for (const bool instant : {false, true}) {
    if (instant) popup.Instant();
    notice.window().Open();
    popup.window().Open();
    Frames(120);
    EXPECT_EQ(hook.heard, 0) << instant;
    notice.window().Close();
    Frames(120);
    EXPECT_EQ(hook.heard, 1) << instant;
    popup.window().Close();
    Frames(120);
    hook.heard = 0;
  }

  // Alone it opens as ever; closed while it waits, it never shows and its hooks never run.
  popup.window().Open();
  Frames(120);
  EXPECT_EQ(hook.heard, 1);
  popup.window().Close();
  Frames(120);
  notice.window().Open();
  popup.window().Open();
  Frames(120);
  popup.window().Close();
  Frames(120);
  notice.window().Close();
  Frames(120);
  EXPECT_EQ(hook.heard, 1);
}

}  // namespace
