/*
 * Carries web requests from the main thread to one background thread that drives libcurl, and
 * back. Start hands a shared State to the Courier, whose thread wraps it in a Transfer and puts
 * the result on a list of outcomes. Deliver empties that list on the main thread and writes each
 * reply into its State, so the finished request needs no lock. While a responder is set, new
 * requests go to a queue that Deliver answers itself, and the courier is left out.
 */
#include "engine/io/http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/text/strings.h"

namespace engine {

// The courier's thread reads url, form and longestReply, so they are filled in before Send and
// stay unchanged from then on.
struct HttpRequest::State {
  std::string url;
  std::optional<HttpForm> form;
  size_t longestReply = LongestReply;
  // These two belong to the main thread.
  bool done = false;
  HttpReply reply;
};

namespace {

using Request = std::shared_ptr<HttpRequest::State>;
using Outcome = std::pair<Request, HttpReply>;

// Well past any caller's patience: this only keeps a dead connection from staying for ever.
constexpr long GiveUpSeconds = 120;

// One request in libcurl's hands.
class Transfer {
 public:
  explicit Transfer(Request request) : request_(std::move(request)), easy_(curl_easy_init()) {
    curl_easy_setopt(easy_, CURLOPT_URL, request_->url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    // Without this libcurl may use signals for its timeouts, which does not go with several
    // threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, GiveUpSeconds);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    // libcurl keeps this pointer, so a Transfer must stay at its address; hence it cannot be
    // copied and lives behind a unique_ptr.
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // The encoded form is a temporary, so libcurl has to take a copy. Setting the option also
    // makes the request a POST, even when the form is empty.
    if (request_->form) curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, EncodeForm(*request_->form).c_str());
  }
  ~Transfer() { curl_easy_cleanup(easy_); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* easy() const { return easy_; }

  // To be called once, as it moves the body out. A 404 is a success to libcurl and leaves here
  // with its status and body; Complete turns it into an error.
  Outcome Finish(CURLcode result) {
    if (result != CURLE_OK) return {request_, {.status = 0, .error = curl_easy_strerror(result)}};
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return {request_, {.status = static_cast<int>(status), .body = std::move(body_)}};
  }

 private:
  // Returning less than count makes libcurl abort the transfer. With a limit of 10 bytes and 8
  // held, a piece of 4 would make 12, so it is refused and the request ends with status 0 and
  // libcurl's error.
  static size_t Receive(char* bytes, size_t, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::string& body = transfer.body_;
    if (body.size() + count > transfer.request_->longestReply) return 0;
    body.append(bytes, count);
    return count;
  }

  Request request_;
  CURL* easy_;
  std::string body_;
};

// The thread on which requests travel.
class Courier {
 public:
  Courier() : multi_(curl_multi_init()), thread_([this](std::stop_token stop) { Run(stop); }) {}

  // The wakeup cuts short a poll that could last a second. Only after the join may transfers_ be
  // touched from here, and each easy handle must leave the multi handle before either is cleaned
  // up. Requests still under way are dropped and never become done.
  ~Courier() {
    thread_.request_stop();
    curl_multi_wakeup(multi_);
    thread_.join();
    for (const auto& [easy, transfer] : transfers_) curl_multi_remove_handle(multi_, easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
  }

  void Send(Request request, bool alone) {
    std::scoped_lock lock(mutex_);
    waiting_.push_back(std::move(request));
    oneAtATime_ = alone;
    // Counts from queueing until the outcome is collected, so WaitForAll covers requests that have
    // not started yet.
    ++underWay_;
    curl_multi_wakeup(multi_);
  }

  std::vector<Outcome> TakeOutcomes() {
    std::scoped_lock lock(mutex_);
    return std::exchange(outcomes_, {});
  }

  bool WaitForAll(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [this] { return underWay_ == 0; });
  }

 private:
  void Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
      StartWaiting();
      int running = 0;
      curl_multi_perform(multi_, &running);
      // When something has ended the loop goes round without waiting, since that may have made way
      // for the next queued request. A wakeup sent before the poll begins is not lost: the poll
      // then returns at once.
      if (!CollectEnded()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void StartWaiting() {
    std::scoped_lock lock(mutex_);
    // With oneAtATime_ and three requests waiting, the first starts, transfers_ is no longer
    // empty, and the other two stay queued until CollectEnded has taken the first out.
    while (!waiting_.empty() && (!oneAtATime_ || transfers_.empty())) {
      auto transfer = std::make_unique<Transfer>(std::move(waiting_.front()));
      waiting_.pop_front();
      CURL* easy = transfer->easy();
      curl_multi_add_handle(multi_, easy);
      transfers_.emplace(easy, std::move(transfer));
    }
  }

  bool CollectEnded() {
    bool any = false;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      // The extracted entry keeps the Transfer alive to the end of this round, so its handle is
      // removed from multi_ before the destructor cleans it up. The result is read before that
      // removal, which makes the message invalid.
      const auto entry = transfers_.extract(message->easy_handle);
      Outcome outcome = entry.mapped()->Finish(message->data.result);
      curl_multi_remove_handle(multi_, entry.key());
      std::scoped_lock lock(mutex_);
      outcomes_.push_back(std::move(outcome));
      --underWay_;
      ended_.notify_all();
      any = true;
    }
    return any;
  }

  CURLM* multi_;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;  // The courier's thread alone touches these.

  std::mutex mutex_;
  std::condition_variable ended_;
  std::deque<Request> waiting_;
  std::vector<Outcome> outcomes_;
  int underWay_ = 0;
  bool oneAtATime_ = false;

  // Declared last, so that all the members Run uses exist before the thread starts.
  std::jthread thread_;
};

Courier& TheCourier() {
  // First, so that what libcurl registers for exit runs only after the courier has stopped.
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  static Courier courier;
  return courier;
}

// Until the first request goes to the network, Deliver and WaitForAll leave the courier alone, so
// its thread is not started for nothing.
bool networkUsed = false;
bool oneAtATime = false;
size_t startedCount = 0;
http::Responder responder;
std::vector<Request> intercepted;
std::vector<Outcome> answered;

Request Start(std::string url, std::optional<HttpForm> form, size_t longestReply = HttpRequest::LongestReply) {
  auto request = std::make_shared<HttpRequest::State>();
  request->url = std::move(url);
  request->form = std::move(form);
  request->longestReply = longestReply;
  ++startedCount;
  if (responder) {
    intercepted.push_back(request);
  } else {
    networkUsed = true;
    TheCourier().Send(request, oneAtATime);
  }
  return request;
}

// An error that is already set is kept. A 404 keeps its body and gets the error "HTTP 404", while
// a body over the limit is thrown away with its status.
void Complete(HttpRequest::State& request, HttpReply reply) {
  // The network's replies were cut off on the way already; a test's come whole.
  if (reply.body.size() > request.longestReply) reply = {.status = 0, .error = "the reply is too long"};
  if (reply.error.empty() && reply.status >= 400) reply.error = fmt::format("HTTP {}", reply.status);
  if (reply.error.empty() && reply.status == 0) reply.error = "no answer";
  request.reply = std::move(reply);
  request.done = true;
}

}  // namespace

std::string EscapeUrl(std::string_view text) { return ReplaceAll(PercentEncode(text, " "), " ", "+"); }

// A "%" without two hex digits after it stays as it is: "a+b%21" gives "a b!", but "%4G" and a
// final "%4" come out unchanged.
std::string UnescapeUrl(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = 0;
    const char* digits = text.data() + i + 1;
    if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      plain += static_cast<char>(byte);
      i += 2;
    } else {
      plain += text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

std::string EncodeForm(const HttpForm& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    body += EscapeUrl(name) + '=' + EscapeUrl(value);
  }
  return body;
}

HttpRequest HttpRequest::Get(std::string url, size_t longestReply) {
  return HttpRequest(Start(std::move(url), std::nullopt, longestReply));
}

HttpRequest HttpRequest::Post(std::string url, HttpForm form) {
  return HttpRequest(Start(std::move(url), std::move(form)));
}

const std::string& HttpRequest::url() const { return state_->url; }
bool HttpRequest::isDone() const { return state_->done; }
const std::string& HttpRequest::error() const { return state_->reply.error; }
const std::string& HttpRequest::text() const { return state_->reply.body; }
int HttpRequest::status() const { return state_->done ? state_->reply.status : 0; }

namespace http {

void Deliver() {
  // The queue is emptied first, so a request that the responder itself starts waits for the next
  // Deliver.
  for (const Request& request : std::exchange(intercepted, {})) {
    if (auto reply = responder(request->url, request->form)) answered.emplace_back(request, std::move(*reply));
  }
  for (auto& [request, reply] : answered) {
    // Compares, then counts down: a reply with framesLate 2 is passed over twice and completed by
    // the third Deliver, and one with 0 is completed at once.
    if (reply.framesLate-- <= 0) Complete(*request, std::move(reply));
  }
  std::erase_if(answered, [](const Outcome& outcome) { return outcome.first->done; });
  if (!networkUsed) return;
  for (auto& [request, reply] : TheCourier().TakeOutcomes()) Complete(*request, std::move(reply));
}

// True means the outcomes have been collected, not that they show: a Deliver must still follow.
bool WaitForAll(std::chrono::milliseconds limit) { return !networkUsed || TheCourier().WaitForAll(limit); }
size_t StartedCount() { return startedCount; }
// Takes effect with the next request sent, and then for those still queued too.
void SendOneAtATime(bool on) { oneAtATime = on; }

void Intercept(Responder answerer) {
  responder = std::move(answerer);
  // Without a responder nothing could answer these, so they never become done. Replies already
  // held back in answered still arrive.
  if (!responder) intercepted.clear();
}

}  // namespace http
}  // namespace engine
