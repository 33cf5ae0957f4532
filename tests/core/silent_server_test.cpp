/*
 * Runs the whole app against a local socket that accepts connections but never answers, and checks
 * that start-up reaches the title without waiting for the network.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include "app/app.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/scene/world.h"

namespace {

// Without the driver, which waits for replies between frames.
TEST(SilentServer, TheTitleComesWhileEveryRequestStillHangs) {
  // It takes connections and never reads them.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at 0, so the system picks a free one, which getsockname then reads back.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(listener, SOMAXCONN), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);

  const engine::TemporaryFolder profile;
  app::Options options;
  options.dataFolder = profile.path();
  options.settings = {"server.url=http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))};
  app::App game(options);
  for (int frame = 0; frame < 120; ++frame) game.Frame();

  EXPECT_EQ(engine::world::ActiveSceneName(), "Title");
  // With no time to wait, false means that requests are still pending, so the title did not come
  // from their having failed.
  EXPECT_FALSE(engine::http::WaitForAll({}));
  close(listener);
}

}  // namespace
