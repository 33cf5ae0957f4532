// The engine's HTTP client against the real listener.
#include "server/listener.h"

#include "server/server_test.h"

namespace server {
namespace {

using engine::HttpRequest;

HttpRequest Finished(HttpRequest request) {
  EXPECT_TRUE(engine::http::WaitForAll(std::chrono::seconds(20)));
  EXPECT_FALSE(request.isDone()) << "an outcome shows only from the next frame on";
  engine::http::Deliver();
  EXPECT_TRUE(request.isDone());
  return request;
}

TEST_F(ServerTest, ALongFormTravelsWholeAndAHugeOneIsRefused) {
  const Listener listener(service);
  const std::string key = Register();
  const auto upload = [&](int cats) {
    std::string state;
    for (int i = 0; i < cats; ++i) state += "ね こ+=%_1_2_3_4_5_6_7&";
    return Finished(HttpRequest::Post(listener.url() + "/user/updateJoinStatus",
                                      {{"device_id", key}, {"cat_state", state}, {"user_achieve", ""}}));
  };
  EXPECT_EQ(upload(1000).error(), "");
  EXPECT_NE(upload(20000).error(), "");

  const auto restore = Finished(HttpRequest::Get(listener.url() + "/user/loadUserStatusJoin?device_id=" + key));
  const auto cats = engine::JsonView::Parse(restore.text()).value()["userCats"];
  EXPECT_EQ(cats.size(), 1000u);
  EXPECT_EQ(cats[999]["name"].As<std::string>(), "ね こ+=%");
}

TEST_F(ServerTest, RefusalsDeadServersAndOtherSchemesAreErrors) {
  std::string url;
  {
    const Listener listener(service);
    url = listener.url();
    EXPECT_EQ(Finished(HttpRequest::Get(url + "/user/loadAdStatus")).error(), "");
    EXPECT_EQ(Finished(HttpRequest::Get(url + "/nothing")).error(), "HTTP 404");
    EXPECT_ANY_THROW(Listener(service, std::stoi(url.substr(url.rfind(':') + 1))));
  }
  EXPECT_NE(Finished(HttpRequest::Get(url + "/user/loadAdStatus")).error(), "");
  EXPECT_NE(Finished(HttpRequest::Get("file://" + (folder.path() / "server.db").string())).error(), "");
}

}  // namespace
}  // namespace server
