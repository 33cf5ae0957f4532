// Serves a Service over HTTP on this machine only, on threads of its own, for as long as it lives.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class Service;

class Listener {
 public:
  // Port 0 takes any free one. Throws when the port cannot be had.
  explicit Listener(Service& service, int port = 0);
  ~Listener();

  // "http://127.0.0.1:PORT"
  const std::string& url() const { return url_; }

 private:
  std::unique_ptr<httplib::Server> http_;
  std::string url_;
  std::jthread thread_;
};

}  // namespace server
