// The request layer that nearly every server call goes through: a form is posted and one JSON object comes back. A
// request succeeds when there is no transport error and the body looks like an object, so a success callback must
// still check that GetJson gave a record. The finally callbacks run last either way.
//
//   JsonManager::Send(URL::LoadAdStatus, {Post::DeviceID, Global::deviceId}, [](JsonOperation& reply) { ... });
//
// Requests outlive scenes: a callback holds a Ref to its component, never `this`.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/http.h"
#include "engine/io/json.h"
#include "foundation/net/form_pair_list.h"
#include "foundation/singleton.h"

class JsonOperation : public std::enable_shared_from_this<JsonOperation> {
 public:
  enum class Mode { None, Connect, Success, Failure };
  enum class Status { Pending, Error, WWWError, Maintenance, ServerError, DeficitJson, TimeOut };
  using Callback = std::function<void(JsonOperation&)>;
  using Callbacks = std::vector<Callback>;

  static constexpr float TimeLimit = 30;

  JsonOperation(engine::Component* manager, std::string url, Callback success, Callback failure, Callback finally,
                const FormPairList& parameter);
  virtual ~JsonOperation() = default;

  // The host keeps the request alive until it has ended.
  void Start();

  // The reply as a record; null until there is one, and when it does not parse. Asking again gives the same object.
  template <class T>
  std::shared_ptr<T> GetJson() {
    if (!HasReply()) return nullptr;
    if (auto* cached = std::any_cast<std::shared_ptr<T>>(&json)) return *cached;
    LogBody();
    std::optional<T> parsed = engine::FromJson<T>(request->text());
    if (!parsed) {
      LogUnreadable(typeid(T));
      return nullptr;
    }
    return json.emplace<std::shared_ptr<T>>(std::make_shared<T>(std::move(*parsed)));
  }

  // Nothing is trimmed: a blank before the brace or a line break after it is a failure.
  bool IsJson() const;
  void DebugLog() const;

  void AddSuccess(const Callbacks& callbacks);
  void AddFailure(const Callbacks& callbacks);
  void AddFinally(const Callbacks& callbacks);
  // These two are for a request that has not been started.
  void AddForm(const FormPairList& parameter);
  void RemoveForm(const std::vector<std::string>& names);
  void ActionListExecute(const Callbacks& list);

  std::optional<engine::HttpRequest> request;
  std::string url;
  engine::HttpForm post;  // empty for a GET
  Mode mode = Mode::None;
  Callbacks success, failure, finally;
  bool isComplete = false;
  Status status = Status::Pending;
  engine::Ref<engine::Component> manager;  // runs it

 protected:
  void LogBody() const;
  virtual void LogUnreadable(const std::type_info& type) const;

  std::optional<float> timeLimit = TimeLimit;

 private:
  static engine::Routine Poll(std::shared_ptr<JsonOperation> self);
  void Conclude();
  bool HasReply() const;

  std::any json;
};

class JsonManager : public DontDestroySingleton<JsonManager> {
 public:
  using Callback = JsonOperation::Callback;
  using Operation = std::shared_ptr<JsonOperation>;

  // A request that is not yet started; null without a host or a URL.
  static Operation Create(const std::string& url, Callback success, Callback failure, Callback finally,
                          const FormPairList& parameter);
  static Operation Create(const std::string& url, Callback success, const FormPairList& parameter);
  static Operation Create(const std::string& url, const FormPairList& parameter);
  // Create, then Start when there is something to start.
  static Operation Send(const std::string& url, const FormPairList& parameter, Callback success = {},
                        Callback failure = {}, Callback finally = {});

  Operation Connect(const std::string& url, Callback success, Callback failure, Callback finally,
                    const FormPairList& parameter);
  Operation Connect(const std::string& url, Callback success, const FormPairList& parameter);
  Operation Connect(const std::string& url, const FormPairList& parameter);
};
