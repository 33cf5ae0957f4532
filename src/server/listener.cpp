#include "server/listener.h"

#include <fmt/format.h>
#include <httplib.h>

#include "server/service.h"

namespace server {
namespace {

constexpr char Host[] = "127.0.0.1";
constexpr size_t LargestForm = 512 << 10;
constexpr size_t Threads = 4;

void Answer(httplib::Response& response, const Reply& reply) {
  response.status = static_cast<int>(reply.status);
  response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

Listener::Listener(Service& service, int port) : http_(std::make_unique<httplib::Server>()) {
  http_->new_task_queue = [] { return new httplib::ThreadPool(Threads); };
  // An idle connection would hold up the game's exit until it timed out.
  http_->set_keep_alive_max_count(1);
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
  url_ = fmt::format("http://{}:{}", Host, bound);
  thread_ = std::jthread([this] { http_->listen_after_bind(); });
  // Stopping does nothing until the loop runs.
  while (!http_->is_running()) std::this_thread::yield();
}

Listener::~Listener() { http_->stop(); }

}  // namespace server
