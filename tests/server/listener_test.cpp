// The engine's HTTP client against the real listener.
#include "server/listener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// A killed server cannot remove the folder of its socket. The next one does, but keeps those that a server listens in.
TEST_F(ServerTest, TheFolderOfAKilledServersSocketIsRemovedAtTheNextStart) {
  namespace fs = std::filesystem;
  const engine::TemporaryFolder temporary;
  setenv("TMPDIR", temporary.path().c_str(), 1);
  const auto folders = [&] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(temporary.path())) found.push_back(entry.path());
    return found;
  };
  const auto age = [](const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  };
  {
    const Listener live(service);
    ASSERT_EQ(folders().size(), 1u);
    const fs::path listening = folders()[0], killed = listening.parent_path() / "felimoor-server-killed";
    fs::create_directory(killed);
    sockaddr_un address{.sun_family = AF_UNIX};
    (killed / "http").string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socket);
    age(listening);
    age(killed);

    const Listener next(service);
    EXPECT_EQ(Finished(HttpRequest::Get(live.url() + "/user/loadAdStatus")).error(), "");
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_EQ(folders().size(), 2u);
  }
  EXPECT_THAT(folders(), testing::IsEmpty());
  unsetenv("TMPDIR");
}

// A TMPDIR that names no folder is passed over for the next place that takes one.
TEST_F(ServerTest, TheServerStartsWhenTheTemporaryFolderNamedIsMissingOrAFile) {
  const std::filesystem::path file = folder.path() / "file";
  engine::WriteFile(file, "not a folder");
  for (const std::filesystem::path& named : {folder.path() / "missing", file}) {
    setenv("TMPDIR", named.c_str(), 1);
    {
      const Listener listener(service);
      EXPECT_EQ(Finished(HttpRequest::Get(listener.url() + "/user/loadAdStatus")).error(), "") << named;
      const engine::TemporaryFolder temporary;
      EXPECT_TRUE(std::filesystem::is_directory(temporary.path())) << named;
    }
    unsetenv("TMPDIR");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

// A socket on loopback connected to the listener, which gives up waiting for a reply after 20 s.
int Connect(const Listener& listener) {
  const std::string& url = listener.url();
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const timeval patience{.tv_sec = 20};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return socket;
}

// The status of the reply to those bytes, or 0 for none. A peer may say it has sent all before it reads.
int ReplyStatus(const Listener& listener, std::string_view request, bool halfClose = false) {
  const int socket = Connect(listener);
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t count = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) break;
    sent += static_cast<size_t>(count);
  }
  if (halfClose) shutdown(socket, SHUT_WR);
  std::string reply;
  char bytes[4096];
  for (ssize_t count = 0; reply.size() < 12 && (count = recv(socket, bytes, sizeof bytes, 0)) > 0;)
    reply.append(bytes, static_cast<size_t>(count));
  close(socket);
  return reply.starts_with("HTTP/1.1 ") && reply.size() >= 12 ? std::stoi(reply.substr(9, 3)) : 0;
}

// However short its lines, a head has room for only so many, and however few, for only so many bytes.
TEST_F(ServerTest, AHeadPastItsLimitsIsRefused) {
  const Listener listener(service);
  const auto head = [](int lines, const std::string& line, std::string_view before = "") {
    std::string head = std::string(before) + "GET /user/loadAdStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < lines; ++i) head += line + "\r\n";
    return head + "\r\n";
  };
  const std::string longLine = "X: " + std::string(7000, 'x');
  const std::string endedByLf = "GET /user/loadAdStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n\n";
  const std::pair<std::string, int> cases[] = {
      {head(30, "X: 1"), 200},
      {head(1, longLine), 200},
      {head(10'000, "X: 1"), 431},
      {head(3, longLine), 431},
      {head(10'000, "X: 1", "\r\n"), 431},
      // Each line ends in CR LF, so that where the head ends cannot be read two ways.
      {head(10'000, "ab:c", endedByLf), 400},
      {head(300, longLine, endedByLf), 400},
      {head(1, "X: 1\r2"), 400},
      {head(1, "X: 1\n2"), 400},
  };
  for (const auto& [request, status] : cases) EXPECT_EQ(ReplyStatus(listener, request), status) << request.size();
  EXPECT_EQ(Finished(HttpRequest::Get(listener.url() + "/user/loadAdStatus")).error(), "");
}

// Every field of a head has one plain reading, and a body comes with one length: the library would otherwise read on
// past what the gate measured, as with a chunked body's lines, or wait for a body that has no end.
TEST_F(ServerTest, AHeadThatCouldBeReadTwoWaysIsRefused) {
  const Listener listener(service);
  const auto post = [](std::string_view fields, std::string_view body = "a=1") {
    return fmt::format("POST /user/loadAdStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n{}", fields, body);
  };
  const std::pair<std::string, int> cases[] = {
      {post("Content-Length: 3\r\n"), 200},
      {post("content-length:  3 \r\nContent-Length: 3\r\n"), 200},
      {post("Transfer-Encoding: chunked\r\n", "5;" + std::string(100'000, 'e') + "\r\na=123\r\n0\r\n\r\n"), 411},
      {post("Content-Length: 3\r\nTransfer-Encoding: chunked\r\n"), 411},
      {post(""), 411},
      {post("Content-Length:\r\n"), 400},
      {post("Content-Length: 3\r\nContent-Length: 4\r\n"), 400},
      {post("Content-Length : 3\r\n"), 400},
      {post("Content-Length: 3\r\n folded\r\n"), 400},
      {post("Content-Length: 3\r\nno colon\r\n"), 400},
      {post("Content-Length: 3\r\nX: a" + std::string(1, '\0') + "b\r\n"), 400},
  };
  for (const auto& [request, status] : cases)
    EXPECT_EQ(ReplyStatus(listener, request), status) << request.substr(0, 90);
  EXPECT_EQ(Finished(HttpRequest::Get(listener.url() + "/user/loadAdStatus")).error(), "");
}

// A body's length is a number of bytes within the form's limit.
TEST_F(ServerTest, ABodyOfAnUnreadableOrTooLargeLengthIsRefused) {
  const Listener listener(service);
  const auto post = [](std::string_view length, size_t bytes) {
    return fmt::format("POST /user/loadAdStatus HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\na={}", length,
                       std::string(bytes - 2, 'a'));
  };
  const std::pair<std::string, int> cases[] = {
      {post("524288", 524'288), 200},
      {post("524289", 524'289), 413},
      {post("-1", 10), 400},
      {post("1e11", 10), 400},
      {post("99999999999999999999999", 10), 413},
  };
  for (const auto& [request, status] : cases)
    EXPECT_EQ(ReplyStatus(listener, request), status) << request.substr(0, 90);
}

// A peer that says it has sent all as soon as it has still gets its reply.
TEST_F(ServerTest, ARequestWhosePeerHasSaidAllIsAnswered) {
  const Listener listener(service);
  const std::string form = engine::EncodeForm(StatusForm(""));
  const std::string upload = fmt::format(
      "POST /user/updateUserStatus HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: {}\r\n\r\n{}",
      form.size(), form);
  EXPECT_EQ(ReplyStatus(listener, upload, true), 200);
  EXPECT_EQ(ReplyStatus(listener, "GET /user/loadAdStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true), 200);
  EXPECT_THAT(Database().Query<int>("SELECT COUNT(*) FROM account"), testing::ElementsAre(1));
}

// Sockets on loopback that connect and then send nothing, half a request, or a header a byte at a time.
TEST_F(ServerTest, SlowAndIdleConnectionsHoldUpNoOtherAndAreCutOff) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  const Listener listener(service);
  const std::string& url = listener.url();
  enum class Kind { Idle, HalfSent, Dripping };
  std::vector<std::pair<int, Kind>> held;
  for (int i = 0; i < 48; ++i) held.emplace_back(Connect(listener), Kind(i % 3));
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
