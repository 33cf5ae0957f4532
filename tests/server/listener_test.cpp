// The engine's HTTP client against the real listener.
#include "server/listener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "server/server_test.h"

namespace server {
namespace {

using engine::HttpRequest;

HttpRequest Finished(HttpRequest request) {
  EXPECT_TRUE(engine::http::WaitForAll(std::chrono::seconds(20)));
  EXPECT_FALSE(request.isDone()) << "an outcome shows only from the next frame on";
  engine::http::Deliver();
  EXPECT_TRUE(request.isDone());
  return request;
}

TEST_F(ServerTest, ALongFormTravelsWholeAndAHugeOneIsRefused) {
  const Listener listener(service);
  const std::string key = Register();
  const auto upload = [&](int cats) {
    std::string state;
    for (int i = 0; i < cats; ++i) state += "ね こ+=%_1_2_3_4_5_6_7&";
    return Finished(HttpRequest::Post(listener.url() + "/user/updateJoinStatus",
                                      {{"device_id", key}, {"cat_state", state}, {"user_achieve", ""}}));
  };
  EXPECT_EQ(upload(1000).error(), "");
  EXPECT_NE(upload(20000).error(), "");

  const auto restore = Finished(HttpRequest::Get(listener.url() + "/user/loadUserStatusJoin?device_id=" + key));
  const auto cats = engine::JsonView::Parse(restore.text()).value()["userCats"];
  EXPECT_EQ(cats.size(), 1000u);
  EXPECT_EQ(cats[999]["name"].As<std::string>(), "ね こ+=%");
}

TEST_F(ServerTest, RefusalsDeadServersAndOtherSchemesAreErrors) {
  std::string url;
  {
    const Listener listener(service);
    url = listener.url();
    EXPECT_EQ(Finished(HttpRequest::Get(url + "/user/loadAdStatus")).error(), "");
    EXPECT_EQ(Finished(HttpRequest::Get(url + "/nothing")).error(), "HTTP 404");
    EXPECT_ANY_THROW(Listener(service, std::stoi(url.substr(url.rfind(':') + 1))));
  }
  EXPECT_NE(Finished(HttpRequest::Get(url + "/user/loadAdStatus")).error(), "");
  EXPECT_NE(Finished(HttpRequest::Get("file://" + (folder.path() / "server.db").string())).error(), "");
}

// Sockets on loopback that connect and then send nothing, half a request, or a header a byte at a time.
TEST_F(ServerTest, SlowAndIdleConnectionsHoldUpNoOtherAndAreCutOff) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  const Listener listener(service);
  const std::string& url = listener.url();
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  enum class Kind { Idle, HalfSent, Dripping };
  std::vector<std::pair<int, Kind>> held;
  for (int i = 0; i < 48; ++i) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    held.emplace_back(socket, Kind(i % 3));
  }
  const auto send = [](int socket, std::string_view bytes) {
    ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  };
  for (const auto& [socket, kind] : held) {
    if (kind == Kind::HalfSent) send(socket, "POST /user/loadAdStatus HTTP/1.1\r\nContent-Length: 99\r\n\r\nde");
    if (kind == Kind::Dripping) send(socket, "GET /user/loadAdStatus HTTP/1.1\r\nX: ");
  }

  const auto asked = Clock::now();
  EXPECT_EQ(Finished(HttpRequest::Get(url + "/user/loadAdStatus")).error(), "");
  EXPECT_LT(Clock::now() - asked, 2s) << "a request waits for slow connections";

  // Each is refused or closed by the server well before this: its reply, if any, ends.
  const auto ended = [](int socket) {
    char bytes[512];
    ssize_t count = 0;
    while ((count = recv(socket, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) continue;
    return count == 0 || errno != EAGAIN;
  };
  const auto deadline = Clock::now() + 20s;
  while (!held.empty() && Clock::now() < deadline) {
    for (const auto& [socket, kind] : held)
      if (kind == Kind::Dripping) send(socket, "x");
    std::this_thread::sleep_for(200ms);
    std::erase_if(held, [&](const auto& connection) {
      const bool closed = ended(connection.first);
      if (closed) close(connection.first);
      return closed;
    });
  }
  EXPECT_THAT(held, testing::IsEmpty());
  for (const auto& connection : held) close(connection.first);
}

}  // namespace
}  // namespace server
