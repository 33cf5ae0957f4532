#include "server/listener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"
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
// The game's requests carry at most five header lines and a few hundred bytes of head. The request line may take the
// library's own limit for a line, 8 KB, and the header lines as much again. Past either bound the head is refused
// before more of it is read.
constexpr size_t MostHeaderLines = 100;
constexpr size_t LongestHead = 16 << 10;
constexpr char FolderPrefix[] = "felimoor-server-", SocketName[] = "http";

// The reply to a head that goes no further.
std::string HeadRefusal(std::string_view status, std::string_view text) {
  return fmt::format("HTTP/1.1 {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                     status, text.size(), text);
}

// What a whole head says, read as strictly as its lines: a field whose name is not one word, that folds onto the line
// before or holds a control, could be read otherwise by the library, and so could a body whose length is not given
// once. The game's requests give a length to every body and need none of these. Nothing when the head may pass.
std::optional<std::string> RefusalOf(std::string_view head) {
  constexpr std::string_view Word = "!#$%&'*+-.^_`|~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const auto bad = [](std::string_view why) { return HeadRefusal("400 Bad Request", why); };
  const auto lower = [](std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
  };
  std::string_view method;
  std::optional<std::string_view> length;
  bool coded = false;
  for (size_t at = 0, end; (end = head.find("\r\n", at)) != std::string_view::npos; at = end + 2) {
    const std::string_view line = head.substr(at, end - at);
    if (line.empty()) continue;
    if (method.empty()) {
      method = line.substr(0, line.find(' '));
      continue;
    }
    const size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon), value = line.substr(std::min(colon + 1, line.size()));
    if (colon == std::string_view::npos || name.empty() || name.find_first_not_of(Word) != std::string_view::npos)
      return bad("a field of the head has no name of one word");
    if (std::ranges::any_of(value, [](unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7f; }))
      return bad("a field of the head holds a control");
    const std::string field = lower(name);
    if (field == "transfer-encoding") coded = true;
    if (field != "content-length") continue;
    const size_t first = value.find_first_not_of(" \t"), last = value.find_last_not_of(" \t");
    const std::string_view given = first == std::string_view::npos ? "" : value.substr(first, last - first + 1);
    if (given.empty() || (length && *length != given)) return bad("the body's length is not given once");
    length = given;
  }
  if (coded || (method == "POST" && !length)) {
    return HeadRefusal("411 Length Required", "a body is sent with its length");
  }
  return std::nullopt;
}

bool Failed(ssize_t count) { return count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR); }

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

// Whether no server listens there any more: one that is gone leaves its socket refusing, or no socket at all.
bool Deserted(const std::filesystem::path& folder) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const sockaddr_un address = AddressOf((folder / SocketName).string());
  const bool refused = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                       (errno == ECONNREFUSED || errno == ENOENT);
  ::close(probe);
  return refused;
}

// The library listens in a fresh folder that only this user may enter, made in the first temporary folder that has
// room for its socket's name and lets us make one. A server that was killed, or that replaced itself by another
// program, could not remove its own; the next one there does, once it is old enough that its server has had time to
// listen in it.
std::filesystem::path SocketFolder() {
  namespace fs = std::filesystem;
  const auto leftover = [](const fs::path& folder) {
    struct stat facts {};
    if (!folder.filename().string().starts_with(FolderPrefix) || lstat(folder.c_str(), &facts) != 0 ||
        !S_ISDIR(facts.st_mode) || facts.st_uid != getuid())
      return false;
    const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(facts.st_mtime);
    return age > std::chrono::minutes(1) && Deserted(folder);
  };
  std::string tried, why = "no room for the socket's name";
  for (const fs::path& parent : engine::TemporaryParents()) {
    tried += (tried.empty() ? "" : " or ") + parent.string();
    const size_t length = (parent / FolderPrefix).string().size() + std::size("XXXXXX/") + std::size(SocketName);
    if (length > sizeof(sockaddr_un::sun_path)) continue;
    std::error_code error;
    for (fs::directory_iterator entry(parent, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
      std::error_code ignored;
      if (leftover(entry->path())) fs::remove_all(entry->path(), ignored);
    }
    std::string folder = (parent / (std::string(FolderPrefix) + "XXXXXX")).string();
    if (mkdtemp(folder.data())) return folder;
    why = std::strerror(errno);
  }
  throw std::runtime_error(fmt::format("cannot make a folder for the server's socket in {}: {}", tried, why));
}

// One connection from outside, from its first byte to its last. It waits for its peer only until a deadline: one for
// the whole request, and another, set as the reply begins, for the whole reply. A peer that trickles bytes gains
// nothing by it.
class Passage {
 public:
  Passage(int peer, const std::string& library, const std::atomic<bool>& stopping)
      : peer_(peer), libraryPath_(library), stopping_(stopping), deadline_(Clock::now() + Patience) {}
  ~Passage() {
    ::close(peer_);
    if (library_ >= 0) ::close(library_);
  }

  void Run() {
    const Head head = ReadHead();
    if (head == Head::Lost) return;
    if (head == Head::TooLarge) SendAll(HeadRefusal("431 Request Header Fields Too Large", "the head is too large"));
    if (head == Head::Malformed) SendAll(HeadRefusal("400 Bad Request", "a line of the head does not end in CR LF"));
    if (head == Head::Whole) {
      if (const auto refusal = RefusalOf(toLibrary_.substr(0, headLength_))) {
        SendAll(*refusal);
      } else if (OpenLibrary()) {
        Relay();
      }
    }
    Linger();
  }

 private:
  enum class Head { Whole, TooLarge, Malformed, Lost };  // lost when the peer leaves or takes too long

  // Every line of the head ends in CR LF, and a CR or LF alone refuses it: a reader that allowed either could end the
  // head elsewhere than this one does, and what it read past here would not have been measured.
  Head ReadHead() {
    size_t lineStart = 0, lines = 0;
    bool begun = false;
    for (size_t scanned = 0;; ++scanned) {
      while (scanned == toLibrary_.size()) {
        if (!Receive()) return Head::Lost;
      }
      if (scanned >= LongestHead) return Head::TooLarge;
      const char byte = toLibrary_[scanned];
      const bool afterCr = scanned > lineStart && toLibrary_[scanned - 1] == '\r';
      if (afterCr != (byte == '\n')) return Head::Malformed;
      if (byte != '\n') continue;
      if (++lines > MostHeaderLines + 2) return Head::TooLarge;
      const bool empty = scanned - lineStart == 1;
      lineStart = scanned + 1;
      // Empty lines before the request line are part of the head too, so that none of it reaches the library unread.
      if (empty && begun) {
        headLength_ = lineStart;
        return Head::Whole;
      }
      begun = begun || !empty;
    }
  }

  bool Receive() {
    char bytes[4096];
    if (!Await(peer_, POLLIN)) return false;
    const ssize_t count = recv(peer_, bytes, sizeof bytes, MSG_DONTWAIT);
    if (count > 0) toLibrary_.append(bytes, static_cast<size_t>(count));
    return !Failed(count);
  }

  bool OpenLibrary() {
    library_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(libraryPath_);
    // The library's queue is short, and a connection that finds it full waits; not past the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - Clock::now());
    const timeval wait{.tv_sec = left.count() / 1'000'000, .tv_usec = left.count() % 1'000'000};
    setsockopt(library_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    return left.count() > 0 && connect(library_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  // Copies both ways until the library has said all and the peer has taken it.
  void Relay() {
    std::string toPeer;
    // A peer that has said all is not passed on as such: the library takes the end of its input for the end of the
    // connection and drops the reply it owes. A request that stops short is cut off at the deadline instead.
    bool peerDone = false, libraryDone = false, replying = false;
    char bytes[16 << 10];
    while (!libraryDone || !toPeer.empty()) {
      pollfd ready[2] = {{.fd = peer_}, {.fd = library_}};
      if (toLibrary_.empty() && !peerDone) ready[0].events |= POLLIN;
      if (!toPeer.empty()) ready[0].events |= POLLOUT;
      if (toPeer.empty() && !libraryDone) ready[1].events |= POLLIN;
      if (!toLibrary_.empty()) ready[1].events |= POLLOUT;
      for (pollfd& one : ready) one.fd = one.events == 0 ? -1 : one.fd;
      if (!Poll(ready)) return;
      const auto can = [](const pollfd& one, short event) {
        return (one.events & event) != 0 && (one.revents & (event | POLLHUP | POLLERR)) != 0;
      };

      if (can(ready[0], POLLIN)) {
        const ssize_t count = recv(peer_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count > 0) toLibrary_.assign(bytes, static_cast<size_t>(count));
        if (count < 0 && Failed(count)) return;
        peerDone = count == 0;
      }
      if (can(ready[1], POLLOUT)) {
        const ssize_t count = send(library_, toLibrary_.data(), toLibrary_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count > 0) toLibrary_.erase(0, static_cast<size_t>(count));
        if (Failed(count)) {
          // The library has read all it wants; its reply may still come, and the rest of the request is dropped.
          toLibrary_.clear();
          peerDone = true;
        }
      }
      if (can(ready[1], POLLIN)) {
        const ssize_t count = recv(library_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count > 0) {
          toPeer.assign(bytes, static_cast<size_t>(count));
          if (!std::exchange(replying, true)) deadline_ = Clock::now() + Patience;
        }
        libraryDone = Failed(count);
      }
      if (can(ready[0], POLLOUT)) {
        const ssize_t count = send(peer_, toPeer.data(), toPeer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count > 0) toPeer.erase(0, static_cast<size_t>(count));
        if (Failed(count)) return;
      }
    }
  }

  void SendAll(std::string_view bytes) {
    while (!bytes.empty() && Await(peer_, POLLOUT)) {
      const ssize_t count = send(peer_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (Failed(count)) return;
      if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
    }
  }

  // Closing with bytes unread would reset the connection, and the peer could lose its reply with it.
  void Linger() {
    ::shutdown(peer_, SHUT_WR);
    char bytes[4096];
    while (Await(peer_, POLLIN) && !Failed(recv(peer_, bytes, sizeof bytes, MSG_DONTWAIT))) continue;
  }

  // False once the deadline has passed or the server is stopping.
  template <size_t N>
  bool Poll(pollfd (&ready)[N]) const {
    const auto left = deadline_ - Clock::now();
    if (left <= Clock::duration::zero() || stopping_) return false;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::min(left, Glance));
    return poll(ready, N, static_cast<int>(wait.count())) >= 0 || errno == EINTR;
  }

  bool Await(int socket, short event) const {
    for (;;) {
      pollfd ready[1] = {{.fd = socket, .events = event}};
      if (!Poll(ready)) return false;
      if (ready[0].revents != 0) return true;
    }
  }

  const int peer_;
  int library_ = -1;
  const std::string& libraryPath_;
  const std::atomic<bool>& stopping_;
  Clock::time_point deadline_;
  std::string toLibrary_;  // what the peer has sent and the library not yet taken
  size_t headLength_ = 0;
};

void Answer(httplib::Response& response, const Reply& reply) {
  response.status = static_cast<int>(reply.status);
  response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

// Starts a worker whenever a job would otherwise wait behind busy ones.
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

  // Called once nothing more is enqueued; the jobs already taken are still done.
  void shutdown() override {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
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

Listener::Listener(Service& service, int port)
    : http_(std::make_unique<httplib::Server>()), passages_(std::make_unique<Workers>()) {
  http_->Get(".*", [this, &service](const httplib::Request& request, httplib::Response& response) {
    const std::string query = engine::EncodeForm({request.params.begin(), request.params.end()});
    Answer(response, service.Handle(request.path, query, url_));
  });
  // The body is read here because the library's own form reader stops at 8 KB, which a house full of cats exceeds.
  http_->Post(".*", [this, &service](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& read) {
    // A length that is no number, or one past the limit, is refused before any of the body is awaited.
    const std::string length = request.get_header_value("Content-Length");
    if (length.find_first_not_of("0123456789") != std::string::npos)
      return Answer(response, Reply("text/plain", "unreadable length", Status::BadRequest));
    if (length.size() > 9 || (!length.empty() && std::stoul(length) > LargestForm))
      return Answer(response, Reply("text/plain", "the form is too large", Status::TooLarge));
    std::string form;
    const bool whole = !request.is_multipart_form_data() && read([&](const char* bytes, size_t count) {
      form.append(bytes, count);
      return form.size() <= LargestForm;
    });
    const Status refused = form.size() > LargestForm ? Status::TooLarge : Status::BadRequest;
    Answer(response,
           whole ? service.Handle(request.path, form, url_) : Reply("text/plain", "unreadable form", refused));
  });

  // One request a connection, as the gate passes on one head. The library's own time limits only back up the gate's.
  http_->new_task_queue = [] { return new Workers; };
  http_->set_address_family(AF_UNIX);
  http_->set_keep_alive_max_count(1);
  http_->set_read_timeout(Patience);
  http_->set_write_timeout(Patience);
  http_->set_payload_max_length(LargestForm);
  http_->set_socket_options([](socket_t socket) { fcntl(socket, F_SETFD, FD_CLOEXEC); });

  stopper_ = eventfd(0, EFD_CLOEXEC);
  gate_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  // Without it, a restart would wait for the old connections to time out; it never lets two servers share a port.
  setsockopt(gate_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (stopper_ < 0 || bind(gate_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(gate_, SOMAXCONN) != 0 || getsockname(gate_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    Release();
    throw std::runtime_error(fmt::format("cannot listen on {}:{}", Host, port));
  }
  try {
    folder_ = SocketFolder();
  } catch (...) {
    Release();
    throw;
  }
  libraryPath_ = (folder_ / SocketName).string();
  if (!http_->bind_to_port(libraryPath_, 80)) {
    Release();
    throw std::runtime_error(fmt::format("cannot listen in {}", folder_.string()));
  }
  url_ = fmt::format("http://{}:{}", Host, ntohs(address.sin_port));

  serving_ = std::jthread([this] { http_->listen_after_bind(); });
  // Stopping does nothing until the loop runs.
  while (!http_->is_running()) std::this_thread::yield();
  accepting_ = std::jthread([this] { Accept(); });
}

Listener::~Listener() {
  stopping_ = true;
  const uint64_t stop = 1;
  if (write(stopper_, &stop, sizeof stop) != sizeof stop) engine::LogError("the server's gate cannot be woken");
  accepting_.join();
  passages_->shutdown();
  http_->stop();
  serving_.join();
  Release();
}

void Listener::Accept() {
  // Asleep until a connection comes or the server stops, so that an idle game costs nothing here.
  while (!stopping_) {
    pollfd ready[] = {{.fd = gate_, .events = POLLIN}, {.fd = stopper_, .events = POLLIN}};
    if (poll(ready, 2, -1) <= 0 || ready[0].revents == 0) continue;
    const int peer = accept4(gate_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      // Out of descriptors, the connection stays queued; it is tried again once some are free.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        std::this_thread::sleep_for(Glance);
      continue;
    }
    const int on = 1;
    setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    passages_->enqueue([this, peer] { Passage(peer, libraryPath_, stopping_).Run(); });
  }
}

void Listener::Release() {
  if (gate_ >= 0) ::close(gate_);
  if (stopper_ >= 0) ::close(stopper_);
  gate_ = stopper_ = -1;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace server
