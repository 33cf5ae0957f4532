// The third request layer: a typed request that starts when it is constructed and may be dropped at once. It succeeds
// only when the reply says "eof" and has no "error".
//
//   HV::Json::JsonController<Reply>(url, [](const Reply& reply) { ... }, [] { ... }, {"name", name, "count", 3});
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/json.h"
#include "engine/scene/component.h"
#include "foundation/net/json_base.h"

namespace HV::Json {

enum class JsonConnectionStatus {
  Connecting,
  Success,
  Failure,
  Error,
  WWWError,
  JsonLack,
  JsonDeserializationFailure,
  TimeOut,
};

// A name or a value of a pair list. An absent value drops its pair; a list sends a field for each element.
struct Value {
  Value(std::nullptr_t) {}
  Value(std::string value) : text(std::move(value)) {}
  Value(const char* value) : text(value) {}
  template <std::integral T>
  Value(T value) : text(std::to_string(value)) {}
  static Value List(std::vector<Value> values) {
    Value list(nullptr);
    list.elements = std::move(values);
    return list;
  }

  std::optional<std::string> text;
  std::optional<std::vector<Value>> elements;
};

// Only runs the requests' routines.
class JsonThread : public engine::Component {};

// All that does not depend on the reply's type.
class JsonRequest {
 public:
  static constexpr float DefaultTimeLimit = 30;

  bool IsComplete() const { return state_->complete; }
  JsonConnectionStatus CurrentStatus() const { return state_->status; }
  const std::string& Log() const { return state_->log; }

 protected:
  struct Handlers {
    std::function<const JsonBase*(const std::string& body)> parse;  // null when it does not parse
    engine::Action success, failure;
  };

  void Start(engine::Ref<JsonThread>& host, std::string url, std::optional<float> timeLimit, Handlers handlers,
             const std::vector<Value>& parameter);

 private:
  struct State {
    bool complete = false;
    JsonConnectionStatus status = JsonConnectionStatus::Connecting;
    std::string log;
  };

  static engine::Routine Send(std::shared_ptr<State> state, std::string url, std::optional<float> timeLimit,
                              Handlers handlers, std::vector<Value> parameter);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <std::derived_from<JsonBase> T>
class JsonController : public JsonRequest {
 public:
  using Success = std::function<void(const T&)>;

  JsonController(std::string url, Success success, engine::Action failure, const std::vector<Value>& parameter = {})
      : JsonController(std::move(url), DefaultTimeLimit, std::move(success), std::move(failure), parameter) {}

  JsonController(std::string url, std::optional<float> timeLimit, Success success, engine::Action failure,
                 const std::vector<Value>& parameter) {
    auto reply = std::make_shared<std::optional<T>>();
    auto parse = [reply](const std::string& body) -> const JsonBase* {
      *reply = engine::FromJson<T>(body);
      return *reply ? &**reply : nullptr;
    };
    auto succeed = [reply, success = std::move(success)] {
      if (success) success(**reply);
    };
    Start(host_, std::move(url), timeLimit, {parse, succeed, std::move(failure)}, parameter);
  }

 private:
  static inline engine::Ref<JsonThread> host_;
};

}  // namespace HV::Json
