/*
 * Builds, sends and concludes server requests. JsonManager checks the URL and makes a
 * JsonOperation, which gathers callbacks and form fields until Start creates the HTTP request and
 * runs Poll on the manager. Poll waits for the reply or the deadline, Conclude sets the mode and
 * runs the success or failure list, and the finally list comes last. Callbacks receive the
 * operation itself and read the outcome from it.
 */
#include "foundation/net/json_manager.h"

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "foundation/net/secrets.h"
#include "foundation/util/strings.h"

namespace {

namespace String = Halvenor::Basic::String;

constexpr std::string_view NoHost = "JsonManagerの参照がありません。";
constexpr std::string_view NoUrl = "urlが設定されていません。";

void AppendPresent(JsonOperation::Callbacks& list, const JsonOperation::Callbacks& callbacks) {
  for (const auto& callback : callbacks) {
    // Empty callbacks are dropped here, so callers can pass {} for those they do not need.
    if (callback) list.push_back(callback);
  }
}

}  // namespace

JsonOperation::JsonOperation(engine::Component* manager, std::string url, Callback success, Callback failure,
                             Callback finally, const FormPairList& parameter)
    : url(std::move(url)), manager(manager) {
  // Tests the member, because the parameter of the same name has been moved from. On failure the
  // callbacks and form are not taken.
  if (!manager || this->url.empty()) {
    Debug::Log(manager ? NoUrl : NoHost);
    return;
  }
  AddSuccess({std::move(success)});
  AddFailure({std::move(failure)});
  AddFinally({std::move(finally)});
  if (!parameter.empty()) AddForm(parameter);
}

void JsonOperation::AddSuccess(const Callbacks& callbacks) { AppendPresent(success, callbacks); }
void JsonOperation::AddFailure(const Callbacks& callbacks) { AppendPresent(failure, callbacks); }
void JsonOperation::AddFinally(const Callbacks& callbacks) { AppendPresent(finally, callbacks); }

void JsonOperation::AddForm(const FormPairList& parameter) {
  if (parameter.empty()) {
    Debug::Log("formが設定されていません。");
  } else if (parameter.size() % 2 != 0) {
    Debug::LogError("Hash requires an even number of arguments!");
    // An odd list also discards the fields added earlier, and with none left Start sends a GET.
    post.clear();
  } else {
    for (size_t i = 0; i < parameter.size(); i += 2) {
      // Fields add up over several calls and a repeated name is kept twice. An absent value is
      // sent as empty text.
      post.emplace_back(parameter[i].text.value_or(""), parameter[i + 1].text.value_or(""));
    }
  }
}

void JsonOperation::RemoveForm(const std::vector<std::string>& names) {
  // Removes every field with one of the names, duplicates included; a name that is not there is
  // ignored.
  std::erase_if(post, [&](const auto& field) { return std::ranges::count(names, field.first) > 0; });
}

void JsonOperation::ActionListExecute(const Callbacks& list) {
  // Walks a copy, so a callback may add to the same list without upsetting the loop. What it adds
  // does not run in this pass.
  for (const Callback& callback : Callbacks(list)) {
    if (callback) callback(*this);
  }
}

void JsonOperation::Start() {
  if (!manager) {
    Debug::Log(NoHost);
    return;
  }
  // The form is read here, so fields changed after Start only count if it is called again.
  request = post.empty() ? engine::HttpRequest::Get(url) : engine::HttpRequest::Post(url, post);
  json.reset();
  status = Status::Pending;
  mode = Mode::Connect;
  // The routine holds a shared reference, so the caller may drop the operation while it runs. It
  // must already be owned by a shared_ptr, as Connect arranges.
  manager->Run(Poll(shared_from_this()));
}

engine::Routine JsonOperation::Poll(std::shared_ptr<JsonOperation> self) {
  // A limit of 30 at time 12 gives a deadline of 42. No limit gives infinity, which is never
  // reached.
  const double deadline = engine::clock::RealTime() + self->timeLimit.value_or(INFINITY);
  self->isComplete = false;
  while (!self->request->isDone() && engine::clock::RealTime() < deadline) co_await engine::NextFrame();

  // Guarded, so that the finally callbacks run even when another callback throws.
  engine::Guard([&] { self->Conclude(); });
  // The success and failure callbacks run before this and still see the request as incomplete; the
  // finally callbacks see it complete.
  self->isComplete = true;
  self->ActionListExecute(self->finally);
}

void JsonOperation::Conclude() {
  if (!request->isDone()) {
    status = Status::TimeOut;
    mode = Mode::Failure;
    ActionListExecute(failure);
    Debug::Log("タイムアウトしました。");
    return;
  }
  DebugLog();
  // Set before any callback runs. The mode is what tells success from failure: a reply that is not
  // JSON changes the mode but leaves the status alone.
  mode = HasReply() ? Mode::Success : Mode::Failure;
  if (!request->error().empty()) {
    status = Status::WWWError;
  } else if (mode == Mode::Failure) {
    Debug::Log("Jsonのデシリアライズに失敗しました・");
  }
  ActionListExecute(mode == Mode::Success ? success : failure);
}

bool JsonOperation::IsJson() const {
  // Looks only at the ends of the text, so "{oops}" passes; it is not a parse. Before Start there
  // is no request and the answer is false.
  return request && String::SubstringLeft(request->text(), 1) == "{" &&
         String::SubstringRight(request->text(), 1) == "}";
}

// IsJson comes first because it tests for a missing request, which the other two conditions
// dereference.
bool JsonOperation::HasReply() const { return IsJson() && request->isDone() && request->error().empty(); }

void JsonOperation::DebugLog() const {
  // Leaves before any text is masked or joined, work that a release build would throw away.
  if (!Debug::isDebugBuild) return;
  if (!request) {
    Debug::Log("wwwの参照がありません。");
    return;
  }
  Debug::Log(request->url());
  request->error().empty() ? LogBody() : Debug::Log(request->error());
  for (const auto& [name, value] : post) Debug::Log(String::Append(name, " : ", MaskField(name, value)));
}

void JsonOperation::LogBody() const {
  // The request must exist here; DebugLog checks that before calling.
  if (Debug::isDebugBuild) Debug::Log(MaskBody(request->text()));
}

void JsonOperation::LogUnreadable(const std::type_info& type) const {
  Debug::Log("FormatException: Input string was not in the correct format");
  Debug::Log("JSONキャスト失敗 : " + ShortTypeName(type));
}

JsonManager::Operation JsonManager::Create(const std::string& url, Callback success, Callback failure, Callback finally,
                                           const FormPairList& parameter) {
  JsonManager* host = Instance();
  if (!host) {
    Debug::Log("JsonManagerが見つかりませんでした。");
    return nullptr;
  }
  return host->Connect(url, std::move(success), std::move(failure), std::move(finally), parameter);
}

JsonManager::Operation JsonManager::Create(const std::string& url, Callback success, const FormPairList& parameter) {
  return Create(url, std::move(success), {}, {}, parameter);
}

JsonManager::Operation JsonManager::Create(const std::string& url, const FormPairList& parameter) {
  return Create(url, {}, {}, {}, parameter);
}

JsonManager::Operation JsonManager::Send(const std::string& url, const FormPairList& parameter, Callback success,
                                         Callback failure, Callback finally) {
  Operation operation = Create(url, std::move(success), std::move(failure), std::move(finally), parameter);
  // Create returns null without a host or a URL, so the caller of Send has to expect null too.
  if (operation) operation->Start();
  return operation;
}

JsonManager::Operation JsonManager::Connect(const std::string& url, Callback success, Callback failure,
                                            Callback finally, const FormPairList& parameter) {
  if (url.empty()) {
    Debug::Log(NoUrl);
    return nullptr;
  }
  // The manager passes itself as the component that will run the request's routine.
  return std::make_shared<JsonOperation>(this, url, std::move(success), std::move(failure), std::move(finally),
                                         parameter);
}

JsonManager::Operation JsonManager::Connect(const std::string& url, Callback success, const FormPairList& parameter) {
  return Connect(url, std::move(success), {}, {}, parameter);
}

JsonManager::Operation JsonManager::Connect(const std::string& url, const FormPairList& parameter) {
  return Connect(url, {}, {}, {}, parameter);
}
