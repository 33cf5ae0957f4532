// Web requests that never block a frame. They travel on a thread of their own, during a pause too, but an outcome shows
// only from the start of a later frame, so a request never changes under the code that is looking at it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names and values, sent in this order.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding as in a form: a space is "+".
std::string EscapeUrl(std::string_view text);
std::string UnescapeUrl(std::string_view text);
std::string EncodeForm(const HttpForm& form);

struct HttpReply {
  int status = 200;  // 0 when no server answered.
  std::string body = {};
  std::string error = {};
  int framesLate = 0;  // Holds back a reply that is given through Intercept.
};

// A handle on a request that is on its way. Copies share it, and dropping them all does not abort it.
class HttpRequest {
 public:
  // A reply longer than this is an error.
  static constexpr size_t LongestReply = 16 << 20;

  static HttpRequest Get(std::string url, size_t longestReply = LongestReply);
  static HttpRequest Post(std::string url, HttpForm form);

  const std::string& url() const;
  bool isDone() const;
  // These are empty until the request is done. A status of 400 or more is an error too.
  const std::string& error() const;
  const std::string& text() const;
  int status() const;

  struct State;

 private:
  explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

namespace http {

// Lets the requests that have ended show it. The app calls this before each frame.
void Deliver();
// Waits until nothing is on its way; false when the time ran out first.
bool WaitForAll(std::chrono::milliseconds limit);
// How many requests have been started so far.
size_t StartedCount();
// Sends requests one after another, so that the server sees the same order in every run.
void SendOneAtATime(bool on);

// For tests: answers in the network's place, at the next Deliver. `form` is absent for a GET; an absent reply never
// comes. An empty function brings the network back.
using Responder = std::function<std::optional<HttpReply>(const std::string& url, const std::optional<HttpForm>& form)>;
void Intercept(Responder responder);

}  // namespace http
}  // namespace engine
