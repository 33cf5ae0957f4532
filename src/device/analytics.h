// The phone's own analytics service.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace device {

class Analytics {
 public:
  static constexpr char SignUpMethodProperty[] = "sign_up_method", LoginEvent[] = "login";

  // Null on a platform without one.
  static inline std::unique_ptr<Analytics> platform;

  virtual ~Analytics() = default;

  // Answers later, perhaps on another thread.
  virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void ResetData() = 0;
};

}  // namespace device
