// A list of callbacks, which may be changed while it is being sent.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

using Action = std::function<void()>;

template <class... Args>
class Event {
 public:
  void operator+=(std::function<void(Args...)> callback) { callbacks_.push_back(std::move(callback)); }
  void clear() { callbacks_.clear(); }
  bool empty() const { return callbacks_.empty(); }

  void operator()(Args... args) const {
    for (const auto& callback : std::vector(callbacks_)) callback(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> callbacks_;
};

}  // namespace engine
