/*
 * Follows a request of JsonManager from sending to its callbacks, without a network. The fixture's
 * interceptor keeps the posted form and answers with whatever reply holds at that moment. Send
 * attaches callbacks that write their names into heard, and Frame delivers the answers and steps
 * the world, after which the order of the calls can be read as one text.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/io/log.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/secrets.h"

namespace {

using engine::HttpReply;
using Status = JsonOperation::Status;

struct Request : testing::Test {
  Request() {
    engine::world::NewNode("Host").Add<JsonManager>();
    engine::http::Intercept([this](const std::string&, const std::optional<engine::HttpForm>& posted) {
      form = posted;
      return reply;
    });
  }
  ~Request() override {
    engine::world::Clear();
    // The interceptor captures this fixture, so it must not outlive it.
    engine::http::Intercept({});
  }

  // Starts a new record on each call, so heard tells of the latest request alone. The space in "
  // finally" makes a full run read "success finally".
  JsonManager::Operation Send(const FormPairList& pairs = {}) {
    heard.clear();
    const auto note = [this](const char* word) { return [this, word](JsonOperation&) { heard += word; }; };
    return JsonManager::Send("http://server/path", pairs, note("success"), note("failure"), note(" finally"));
  }

  // Answers are delivered before the step, so one frame is enough to finish a request that has its
  // reply.
  static void Frame() {
    engine::http::Deliver();
    engine::world::Step();
  }

  engine::LogCapture log;
  // Without a value the request stays unanswered, which is how the timeout is reached.
  std::optional<HttpReply> reply = HttpReply{200, "{}"};
  std::optional<engine::HttpForm> form;
  std::string heard;
};

TEST_F(Request, OnlyAnUntrimmedObjectSucceeds) {
  // Only the outer braces are looked at: "{oops}" succeeds, while a space before or a line break
  // after the object fails. A bad body leaves the status at Pending; the 500 sets WWWError even
  // though its body is sound.
  const std::tuple<HttpReply, std::string, Status> cases[] = {
      {{200, "{}"}, "success", Status::Pending},  {{200, "{oops}"}, "success", Status::Pending},
      {{200, " {}"}, "failure", Status::Pending}, {{200, "{}\n"}, "failure", Status::Pending},
      {{200, ""}, "failure", Status::Pending},    {{500, "{}"}, "failure", Status::WWWError},
  };
  for (const auto& [answer, outcome, status] : cases) {
    reply = answer;
    const auto request = Send();
    EXPECT_EQ(heard, "");
    Frame();
    EXPECT_EQ(heard, outcome + " finally") << answer.body;
    EXPECT_EQ(request->status, status);
  }
}

TEST_F(Request, TimesOutAfterThirtySecondsPausesIncluded) {
  reply.reset();
  const auto request = Send();
  // The clock jumps with no frames in between, as in a pause. Nothing happens at 29 seconds, and
  // the request fails at 30.
  engine::clock::Skip(29);
  Frame();
  EXPECT_EQ(heard, "");
  engine::clock::Skip(1);
  Frame();
  EXPECT_EQ(heard, "failure finally");
  EXPECT_EQ(request->status, Status::TimeOut);
}

TEST_F(Request, FinallyRunsAfterACallbackThrows) {
  // The throwing callback runs beside the one from Send. Its exception ends up as an engine fault
  // and does not leave Frame.
  Send()->AddSuccess({[](JsonOperation&) { throw std::runtime_error("broken"); }});
  Frame();
  EXPECT_EQ(heard, "success finally");
  EXPECT_NE(engine::TakeFault(), "");
}

TEST_F(Request, PairsKeepTheirOrderAndAnOddListIsAGet) {
  Send({"b", 2, "a", std::nullopt});
  Frame();
  // An absent value is posted as an empty text here and keeps its place. A list of one item makes
  // no pair, so no form is sent at all.
  EXPECT_EQ(form, (engine::HttpForm{{"b", "2"}, {"a", ""}}));
  Send({"a"});
  Frame();
  EXPECT_EQ(form, std::nullopt);
}

TEST_F(Request, SecretsTravelButAreNotLogged) {
  reply = HttpReply{200, R"({"deviceId":"SECRET"})"};
  Send({"device_id", "SECRET", "change_code", "SECRET"});
  Frame();
  EXPECT_EQ(form->at(0).second, "SECRET");
  EXPECT_FALSE(log.Contains("SECRET"));
  // Masking goes by key, so "deviceId" as the value of "name" stays. It copes with a space before
  // the colon, a bare number, an escaped quote inside a text and a text that is cut off before its
  // closing quote.
  EXPECT_EQ(MaskBody(R"({"name":"deviceId","changeCode" : 12,"receipt":"a\"b","deviceId":"cut)"),
            R"({"name":"deviceId","changeCode" : ***,"receipt":***,"deviceId":***)");
}

}  // namespace
