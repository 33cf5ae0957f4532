// The game server without its socket: a path and a form go in, a reply comes out. Requests take turns, so handlers
// never meet one another.
#pragma once

#include <mutex>

#include "server/routes.h"

namespace server {

class Service {
 public:
  // Keeps its database in the folder; a damaged one is set aside, and while the disk has no room for it, it is kept in
  // memory. A seed makes every draw repeatable.
  explicit Service(const std::filesystem::path& folder, std::optional<uint64_t> seed = std::nullopt);

  Reply Handle(std::string_view path, std::string_view encodedForm, std::string origin = "http://127.0.0.1");

 private:
  std::filesystem::path File() const;
  // Once the disk has room again, the database that has been kept in memory goes back to its file.
  void WriteOut();

  std::mutex mutex_;
  Context context_;
  Routes routes_;
  bool inMemory_ = false;
};

}  // namespace server
