// A server on an empty folder, spoken to without a socket.
#pragma once

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "server/service.h"

namespace server {

// The form with those fields changed or added.
inline engine::HttpForm With(engine::HttpForm form, const engine::HttpForm& changes) {
  for (const auto& change : changes) {
    std::erase_if(form, [&](const auto& field) { return field.first == change.first; });
    form.push_back(change);
  }
  return form;
}

class ServerTest : public testing::Test {
 protected:
  static engine::HttpForm StatusForm(const std::string& key) {
    return {{"device_id", key},    {"country_code", "JP"},  {"user_state01", "3"},  {"user_state02", "600"},
            {"user_state03", "1"}, {"user_state04", "6"},   {"user_state05", "2"},  {"user_state10", "15"},
            {"user_event", "1"},   {"user_achieve", "321"}, {"user_difficult", ""}, {"user_items", "1_-1_0"}};
  }

  Status StatusOf(std::string_view path, const engine::HttpForm& form) {
    return service.Handle(path, engine::EncodeForm(form)).status;
  }

  // Fails the test when the request is refused.
  std::string PostForText(std::string_view path, const engine::HttpForm& form) {
    const Reply reply = service.Handle(path, engine::EncodeForm(form));
    EXPECT_EQ(reply.status, Status::Ok) << path << ": " << reply.body;
    return reply.body;
  }

  engine::JsonView Post(std::string_view path, const engine::HttpForm& form) {
    return engine::JsonView::Parse(PostForText(path, form)).value();
  }

  // A new account's key.
  std::string Register(const engine::HttpForm& changes = {}) {
    return Post("/user/updateUserStatus", With(StatusForm(""), changes))["deviceId"].As<std::string>();
  }

  // A second connection, to look behind the paths or to set a scene.
  engine::Database Database() const { return engine::Database(folder.path() / "server.db"); }

  engine::TemporaryFolder folder;
  Service service{folder.path()};
};

}  // namespace server
