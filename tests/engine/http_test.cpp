/*
 * Drives the HTTP client against a one-shot server on the loopback interface and checks what the
 * request holds afterwards. Fetch starts the server, sends a GET, waits for the transfer and calls
 * Deliver before it hands the request back, so the tests read a finished one. The second test also
 * feeds replies through Intercept, which takes the place of the network there.
 */
#include "engine/io/http.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// Has a server on this machine answer with those bytes and hang up.
engine::HttpRequest Fetch(const std::string& answer, size_t longestReply = engine::HttpRequest::LongestReply) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one; getsockname writes it back here for the URL.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 1) == 0 &&
              getsockname(listener, generic, &size) == 0);
  const std::jthread server([&] {
    const int connection = accept(listener, nullptr, nullptr);
    char question[4096];
    recv(connection, question, sizeof question, 0);
    // A client that stops reading early may have closed its end; without MSG_NOSIGNAL the SIGPIPE
    // would end the test process.
    send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(connection);
  });

  const auto request =
      engine::HttpRequest::Get(fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port)), longestReply);
  EXPECT_TRUE(engine::http::WaitForAll(60s));
  engine::http::Deliver();
  // Wakes an accept that is still blocked because no client came; otherwise joining the server
  // thread on return would hang.
  shutdown(listener, SHUT_RDWR);
  close(listener);
  return request;
}

TEST(Http, ABrokenOrEndlessReplyIsAnErrorWithoutABody) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  EXPECT_EQ(Fetch(ok + "Content-Length: 2\r\n\r\n{}").text(), "{}");
  for (const std::string& answer : {std::string(), std::string("rubbish"), ok + "Content-Length: 50\r\n\r\n{}",
                                    ok + "\r\n" + std::string(17 << 20, 'x'),
                                    std::string("HTTP/1.1 302 Found\r\nLocation: file:///dev/null\r\n\r\n")}) {
    const engine::HttpRequest request = Fetch(answer);
    EXPECT_TRUE(request.isDone() && !request.error().empty() && request.text().empty()) << answer.substr(0, 50);
  }
}

// Whether the network or a test gives it.
TEST(Http, AReplyLongerThanItsRequestAllowsIsAnError) {
  const std::string ok = "HTTP/1.1 200 OK\r\n\r\n";
  EXPECT_EQ(Fetch(ok + "12345", 5).text(), "12345");
  const engine::HttpRequest cut = Fetch(ok + "123456", 5);
  EXPECT_TRUE(!cut.error().empty() && cut.text().empty());

  engine::http::Intercept([](const auto&, const auto&) { return engine::HttpReply{.body = "123456"}; });
  // The limit is inclusive: six bytes pass a limit of 6 and fail one of 5.
  const auto whole = engine::HttpRequest::Get("http://127.0.0.1:9/", 6),
             over = engine::HttpRequest::Get(whole.url(), 5);
  engine::http::Deliver();
  engine::http::Intercept({});
  EXPECT_EQ(whole.text(), "123456");
  EXPECT_TRUE(over.isDone() && !over.error().empty() && over.text().empty());
}

}  // namespace
