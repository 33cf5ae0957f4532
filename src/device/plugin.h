// The phone's plugin as the game sees it: classes found by name, whose methods take and give plain values. A platform
// provides each class as a table of functions; one that nobody provides cannot be bound.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace device {

using PluginValue = std::variant<std::monostate, bool, int, std::string>;
using PluginArgs = std::vector<PluginValue>;

// Throws when that argument is absent or no text.
inline const std::string& TextAt(const PluginArgs& args, size_t index) { return std::get<std::string>(args.at(index)); }

struct PluginError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PluginClass {
  using Method = std::function<PluginValue(const PluginArgs&)>;

  // Throws when there is no such member, or when it fails. A static field is read as a method without arguments.
  PluginValue Call(std::string_view member, const PluginArgs& args = {}) const;

  // Absent when the call fails or gives another kind of value.
  template <class Result = PluginValue>
  std::optional<Result> TryCall(std::string_view member, const PluginArgs& args = {}) const {
    try {
      if constexpr (std::is_same_v<Result, PluginValue>) {
        return Call(member, args);
      } else {
        return std::get<Result>(Call(member, args));
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  std::map<std::string, Method, std::less<>> members;
};

using PluginHandle = std::shared_ptr<const PluginClass>;

namespace plugin {

void Provide(std::string className, PluginClass pluginClass);
// Null when the platform has no such class.
PluginHandle Bind(std::string_view className);
// Whether this is a phone with its plugin.
bool IsPresent();

// For a platform: sends one text, in a later frame, to the object that has that name by then.
void Answer(std::string objectName, std::string methodName, std::string text);

}  // namespace plugin
}  // namespace device
