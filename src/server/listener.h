// Serves a Service over HTTP on this machine only, on threads of its own, for as long as it lives.
//
// A connection is first met by a gate of ours, which reads the request's head within its limits and its deadline,
// each line ended by CR LF. Only a whole head goes on to the HTTP library, which listens on a socket in a folder that
// only this user can enter, and the rest of the exchange is copied both ways under the deadline again.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class Service;
class Workers;

class Listener {
 public:
  // Port 0 takes any free one. Throws when the port cannot be had.
  explicit Listener(Service& service, int port = 0);
  ~Listener();

  // "http://127.0.0.1:PORT"
  const std::string& url() const { return url_; }

 private:
  void Accept();
  // Closes the gate and removes the folder.
  void Release();

  std::unique_ptr<httplib::Server> http_;
  std::filesystem::path folder_;  // holds the library's socket
  std::string libraryPath_;
  std::string url_;
  int gate_ = -1;     // the socket that the game connects to
  int stopper_ = -1;  // wakes the gate's wait for a connection when the server stops
  std::atomic<bool> stopping_ = false;
  std::unique_ptr<Workers> passages_;
  std::jthread serving_, accepting_;
};

}  // namespace server
