/*
 * Adapts the shared request classes to this namespace's own callback type and rules. JsonManager
 * checks the URL and builds a JsonOperation, whose constructor wraps the callbacks and filters the
 * parameters before the base class sees them. From there the base class does the work, once the
 * caller starts the operation.
 */
#include "foundation/net/halv_json_manager.h"

namespace Halv {
namespace {

::JsonOperation::Callback Widen(JsonOperation::Callback callback) {
  // An empty callback has to stay empty. Wrapped, it would pass the base class's test for empty
  // ones and throw when called.
  if (!callback) return {};
  // The cast holds because the constructor below wraps callbacks only for the object being built,
  // and that is a Halv::JsonOperation.
  return [callback = std::move(callback)](::JsonOperation& self) { callback(static_cast<JsonOperation&>(self)); };
}

// An odd list stays as it is, to be refused.
FormPairList WithoutAbsentValues(const FormPairList& parameter) {
  if (parameter.size() % 2 != 0) return parameter;
  FormPairList present;
  for (size_t i = 0; i < parameter.size(); i += 2) {
    // Only absent values go: a=1, b=absent leaves a=1, while an empty string is a value and stays.
    if (parameter[i + 1].text) AddPair(present, parameter[i], parameter[i + 1]);
  }
  return present;
}

}  // namespace

JsonOperation::JsonOperation(JsonManager* manager, std::string url, std::optional<float> timeLimit, Callback success,
                             Callback failure, Callback finally, const FormPairList& parameter)
    : ::JsonOperation(manager, std::move(url), Widen(std::move(success)), Widen(std::move(failure)),
                      Widen(std::move(finally)), WithoutAbsentValues(parameter)) {
  // Replaces whatever limit the base class set. This is in time, as the limit is read only once
  // the request is polled.
  this->timeLimit = timeLimit;
}

void JsonOperation::AddForm(const FormPairList& parameter) { ::JsonOperation::AddForm(WithoutAbsentValues(parameter)); }

void JsonOperation::LogUnreadable(const std::type_info& type) const {
  Debug::Log("Jsonのオブジェクト化に失敗");
  LogBody();
  Debug::Log("Jsonキャスト失敗 : " + ShortTypeName(type));
}

JsonManager::Operation JsonManager::Create(const std::string& url, std::optional<float> timeLimit, Callback success,
                                           Callback failure, Callback finally, const FormPairList& parameter) {
  JsonManager* host = Instance();
  if (!host) {
    Debug::Log("JsonManagerが見つかりませんでした。");
    return nullptr;
  }
  return host->Connect(url, timeLimit, std::move(success), std::move(failure), std::move(finally), parameter);
}

JsonManager::Operation JsonManager::Connect(const std::string& url, std::optional<float> timeLimit, Callback success,
                                            Callback failure, Callback finally, const FormPairList& parameter) {
  if (url.empty()) {
    Debug::Log("urlが設定されていません。");
    return nullptr;
  }
  // Must be owned by a shared_ptr, because Start takes a shared reference to itself.
  return std::make_shared<JsonOperation>(this, url, timeLimit, std::move(success), std::move(failure),
                                         std::move(finally), parameter);
}

}  // namespace Halv
