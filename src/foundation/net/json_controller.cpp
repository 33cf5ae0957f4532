/*
 * Runs a typed request from its parameters to its callback. Start finds or makes the host
 * component and gives it the Send routine, which builds the form, waits a frame at a time, and
 * lets Judge turn the finished request into a status. The outcome is written to a State shared
 * with the JsonRequest, so the routine can finish after that object is gone.
 */
#include "foundation/net/json_controller.h"

#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/io/http.h"
#include "engine/scene/world.h"
#include "foundation/debug.h"
#include "foundation/net/secrets.h"
#include "foundation/util/strings.h"

namespace HV::Json {
namespace {

using Halv::StringCustom::SubstringLeft, Halv::StringCustom::SubstringRight;
using Status = JsonConnectionStatus;

void AddField(engine::HttpForm& form, const std::string& name, const Value& value) {
  if (!value.elements) {
    form.emplace_back(name, value.text.value_or(""));
    return;
  }
  // Lists may nest and are flattened under one name: id = [1, [2, 3]] sends id three times. An
  // empty list sends nothing.
  for (const Value& element : *value.elements) AddField(form, name, element);
}

// Absent for a GET.
std::optional<engine::HttpForm> FormOf(const std::vector<Value>& pairs) {
  if (pairs.size() % 2 != 0) Debug::LogError("Postするkeyとobjectの数が一致していません");
  if (pairs.size() % 2 != 0 || pairs.empty()) return std::nullopt;
  engine::HttpForm form;
  for (size_t at = 0; at < pairs.size(); at += 2) {
    const Value& value = pairs[at + 1];
    if (value.text || value.elements) AddField(form, pairs[at].text.value_or(""), value);
  }
  // If every pair was dropped the form is empty but present, so the request is still a POST.
  return form;
}

std::string Describe(std::string_view outcome, const engine::HttpRequest& request, const engine::HttpForm& form) {
  std::string log = fmt::format("JsonController : {}\nUrl : {}", outcome, request.url());
  // Fields and body are masked before they reach the log; keep that when adding to it.
  for (const auto& [name, value] : form) log += fmt::format("\nPost {} : {}", name, MaskField(name, value));
  return log + (request.error().empty() ? "\ntext : " + MaskBody(request.text()) : "\nerorr : " + request.error());
}

template <class Parse>
Status Judge(const engine::HttpRequest& request, const Parse& parse) {
  const std::string& body = request.text();
  const bool braced = SubstringLeft(body, 1) == "{" && SubstringRight(body, 1) == "}";
  // A transport error and a body not enclosed in braces both end here, before any parsing.
  if (!request.error().empty() || !braced) return Status::JsonLack;
  const JsonBase* reply = parse(body);
  if (!reply) Debug::LogError("Jsonのデシリアライズに失敗 : \n" + MaskBody(body));
  // Success needs all three: a parsed reply, eof set and an empty error.
  return reply && reply->eof && reply->error.empty() ? Status::Success : Status::Failure;
}

}  // namespace

void JsonRequest::Start(engine::Ref<JsonThread>& host, std::string url, std::optional<float> timeLimit,
                        Handlers handlers, const std::vector<Value>& parameter) {
  if (url.empty()) return Debug::LogError("urlが設定されていません。");
  // The host is taken by reference and stored back, so later requests for the same reply type
  // share it.
  if (!host) {
    engine::Node& node = engine::world::NewNode("Json Thread");
    node.KeepAcrossScenes();
    host = node.Add<JsonThread>();
  }
  // Send takes its arguments by value, since the routine outlives this call and perhaps this
  // object.
  host->Run(Send(state_, std::move(url), timeLimit, std::move(handlers), parameter));
}

engine::Routine JsonRequest::Send(std::shared_ptr<State> state, std::string url, std::optional<float> timeLimit,
                                  Handlers handlers, std::vector<Value> parameter) {
  const auto form = FormOf(parameter);
  const auto request = form ? engine::HttpRequest::Post(url, *form) : engine::HttpRequest::Get(url);
  const engine::HttpForm sent = form.value_or(engine::HttpForm());
  const double start = engine::clock::RealTime();
  // A finished request is noticed before the clock is read, so a reply seen on the last frame
  // still counts. Without a limit this waits as long as the request does.
  while (!request.isDone() && !(timeLimit && engine::clock::RealTime() - start >= *timeLimit)) {
    co_await engine::NextFrame();
  }

  // The outcome is logged first, so that a callback which throws cannot lose it.
  state->status = request.isDone() ? Judge(request, handlers.parse) : Status::TimeOut;
  if (state->status == Status::TimeOut) {
    Debug::Log(Describe("TimeOut", request, sent));
  } else if (state->status == Status::Success) {
    Debug::Log(state->log = Describe("Success", request, sent));
  } else {
    Debug::LogError(state->log = Describe(state->status == Status::Failure ? "Failure" : "JsonLack", request, sent));
  }
  // Set before the callback, which can therefore already see the request as complete.
  state->complete = true;
  // The success callback reads the reply that Judge's parse stored, so it may run only on Success.
  if (const engine::Action& callback = state->status == Status::Success ? handlers.success : handlers.failure) {
    callback();
  }
}

}  // namespace HV::Json
