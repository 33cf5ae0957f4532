// The server's paths come in families, one file each. A family names its tables and its handlers:
//
//   void AddGiftPaths(Routes& routes) {
//     routes.Tables("CREATE TABLE IF NOT EXISTS gift(user_id INTEGER REFERENCES account ON DELETE CASCADE, ...)");
//     routes.On("/gift/list", ListGifts);
//   }
//
// and gets a line in families.cpp. The cascade is what makes removing an account remove all of it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/request.h"

namespace server {

struct Reply {
  Reply(const engine::Json& object) : body(object.Text()) {}
  template <engine::Record T>
  Reply(const T& record) : body(engine::ToJson(record)) {}
  Reply(std::string contentType, std::string bytes, Status status = Status::Ok)
      : status(status), contentType(std::move(contentType)), body(std::move(bytes)) {}

  Status status = Status::Ok;
  std::string contentType = "application/json";
  std::string body;
};

// For the calls whose reply nobody reads.
inline Reply Done() { return engine::Json::Object({{"status", true}, {"eof", true}}); }

struct Routes {
  using Handler = std::function<Reply(Request&)>;

  // Run at every start, in the order given.
  void Tables(std::string sql) { tables.push_back(std::move(sql)); }
  // For a POST of a form and for a GET, whose query is then the form.
  void On(std::string path, Handler handler) { handlers.emplace(std::move(path), std::move(handler)); }

  std::vector<std::string> tables;
  std::map<std::string, Handler, std::less<>> handlers;
};

Routes AllRoutes();

}  // namespace server
