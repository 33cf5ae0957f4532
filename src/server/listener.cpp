#include "server/listener.h"

#include <fmt/format.h>
#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <vector>

#include "server/service.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char Host[] = "127.0.0.1";
constexpr size_t LargestForm = 512 << 10;
// On loopback even the largest form arrives in well under a millisecond; this is room for a machine that is very
// busy. A request must come whole within it, and its reply be taken within it again.
constexpr Clock::duration Patience = std::chrono::seconds(5);
// However many connections are slow, each holds up only its own worker; past this many, new ones wait their turn.
constexpr size_t MostWorkers = 128;
// How often a waiting connection looks whether the server is stopping.
constexpr Clock::duration Glance = std::chrono::milliseconds(100);

// Starts a worker whenever a connection would otherwise wait behind busy ones.
class Workers final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> job) override {
    {
      const std::scoped_lock lock(mutex_);
      jobs_.push_back(std::move(job));
      try {
        if (idle_ < jobs_.size() && threads_.size() < MostWorkers) threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // A machine out of threads still has the workers started before.
      }
    }
    wake_.notify_one();
  }

  // Called once nothing more is enqueued; the connections already taken are still answered or closed.
  void shutdown() override {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      if (jobs_.empty()) return;
      const std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

// One connection's socket, which waits for its peer only until a deadline: one for the whole request, and another,
// set as the reply begins, for the whole reply. A peer that trickles bytes gains nothing by it.
class Connection final : public httplib::Stream {
 public:
  Connection(socket_t socket, const std::atomic<socket_t>& listening)
      : socket_(socket), listening_(listening), deadline_(Clock::now() + Patience) {}

  bool is_readable() const override { return buffered_ < received_ || Await(POLLIN); }
  bool is_writable() const override { return Await(POLLOUT); }

  ssize_t read(char* bytes, size_t size) override {
    if (buffered_ == received_) {
      if (!Await(POLLIN)) return -1;
      const ssize_t count = recv(socket_, buffer_.data(), buffer_.size(), 0);
      if (count <= 0) return count;
      buffered_ = 0;
      received_ = static_cast<size_t>(count);
    }
    const size_t count = std::min(size, received_ - buffered_);
    std::copy_n(buffer_.data() + buffered_, count, bytes);
    buffered_ += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (!replying_) deadline_ = Clock::now() + Patience;
    replying_ = true;
    return Await(POLLOUT) ? send(socket_, bytes, size, MSG_NOSIGNAL) : -1;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Name(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Name(getsockname, ip, port); }
  socket_t socket() const override { return socket_; }

 private:
  // False once the deadline has passed or the server is stopping.
  bool Await(short event) const {
    for (;;) {
      const auto left = deadline_ - Clock::now();
      if (left <= Clock::duration::zero() || listening_ == INVALID_SOCKET) return false;
      pollfd ready{.fd = socket_, .events = event};
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::min(left, Glance));
      const int found = poll(&ready, 1, static_cast<int>(wait.count()));
      if (found > 0) return (ready.revents & (event | POLLHUP | POLLERR)) != 0;
      if (found < 0 && errno != EINTR) return false;
    }
  }

  void Name(int (*find)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "", service[NI_MAXSERV] = "";
    if (find(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
      return;
    }
    ip = host;
    port = std::atoi(service);
  }

  socket_t socket_;
  const std::atomic<socket_t>& listening_;
  Clock::time_point deadline_;
  bool replying_ = false;
  std::array<char, 4096> buffer_{};
  size_t buffered_ = 0, received_ = 0;
};

// One request a connection: an idle one would otherwise hold its worker, and the game's exit, until it timed out.
class Http final : public httplib::Server {
 public:
  // The library's queue of connections not yet taken holds five; in a burst it overflows, and a connection that finds
  // it full tries again only a second later. Listening again on the bound socket only changes the length.
  void LengthenQueue() { ::listen(svr_sock_, SOMAXCONN); }

 private:
  bool process_and_close_socket(socket_t socket) override {
    bool closed = false;
    const bool answered = [&] {
      Connection connection(socket, svr_sock_);
      return process_request(connection, true, closed, nullptr);
    }();
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return answered;
  }
};

void Answer(httplib::Response& response, const Reply& reply) {
  response.status = static_cast<int>(reply.status);
  response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

Listener::Listener(Service& service, int port) : http_(std::make_unique<Http>()) {
  http_->new_task_queue = [] { return new Workers; };
  http_->set_tcp_nodelay(true);
  // The library's default would let a second server share the port unnoticed.
  http_->set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    fcntl(socket, F_SETFD, FD_CLOEXEC);
  });

  http_->Get(".*", [this, &service](const httplib::Request& request, httplib::Response& response) {
    const std::string query = engine::EncodeForm({request.params.begin(), request.params.end()});
    Answer(response, service.Handle(request.path, query, url_));
  });
  // The body is read here because the library's own form reader stops at 8 KB, which a house full of cats exceeds.
  http_->Post(".*", [this, &service](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& read) {
    std::string form;
    const bool whole = !request.is_multipart_form_data() && read([&](const char* bytes, size_t count) {
      form.append(bytes, count);
      return form.size() <= LargestForm;
    });
    const Status refused = form.size() > LargestForm ? Status::TooLarge : Status::BadRequest;
    Answer(response,
           whole ? service.Handle(request.path, form, url_) : Reply("text/plain", "unreadable form", refused));
  });

  const int bound = port == 0 ? http_->bind_to_any_port(Host) : http_->bind_to_port(Host, port) ? port : -1;
  if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", Host, port));
  static_cast<Http&>(*http_).LengthenQueue();
  url_ = fmt::format("http://{}:{}", Host, bound);
  thread_ = std::jthread([this] { http_->listen_after_bind(); });
  // Stopping does nothing until the loop runs.
  while (!http_->is_running()) std::this_thread::yield();
}

Listener::~Listener() { http_->stop(); }

}  // namespace server
