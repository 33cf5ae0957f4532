// The first request layer, which the ad table and the share counts still go through. It is the second layer
// (json_manager.h) but for three things: its host lasts only as long as its scene, a request has no time limit unless
// it is given one, and a pair without a value is left out.
#pragma once

#include "foundation/net/json_manager.h"

namespace Halv {

struct CommonJsonObject {
  bool status = false, eof = false;
  RECORD_FIELDS(status, eof)
};

struct UtilityJsonObject : CommonJsonObject {
  int count = 0;
  bool result = false;
  RECORD_FIELDS_AFTER(CommonJsonObject, count, result)
};

class JsonManager;

class JsonOperation : public ::JsonOperation {
 public:
  using Callback = std::function<void(JsonOperation&)>;

  JsonOperation(JsonManager* manager, std::string url, std::optional<float> timeLimit, Callback success,
                Callback failure, Callback finally, const FormPairList& parameter);

  Mode CurrentMode() const { return mode; }
  Status CurrentStatus() const { return status; }
  bool IsComplete() const { return isComplete; }
  bool IsJason() const { return IsJson(); }
  void AddForm(const FormPairList& parameter);

 private:
  void LogUnreadable(const std::type_info& type) const override;
};

class JsonManager : public Singleton<JsonManager> {
 public:
  using Callback = JsonOperation::Callback;
  using Operation = std::shared_ptr<JsonOperation>;

  // A request that is not yet started; null without a host or a URL.
  static Operation Create(const std::string& url, std::optional<float> timeLimit, Callback success, Callback failure,
                          Callback finally, const FormPairList& parameter);
  static Operation Create(const std::string& url, Callback success, Callback failure, Callback finally,
                          const FormPairList& parameter) {
    return Create(url, std::nullopt, std::move(success), std::move(failure), std::move(finally), parameter);
  }
  static Operation Create(const std::string& url, Callback success, const FormPairList& parameter) {
    return Create(url, std::move(success), {}, {}, parameter);
  }
  static Operation Create(const std::string& url, const FormPairList& parameter) { return Create(url, {}, parameter); }

  Operation Connect(const std::string& url, std::optional<float> timeLimit, Callback success, Callback failure,
                    Callback finally, const FormPairList& parameter);
};

}  // namespace Halv
