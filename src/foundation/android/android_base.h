// Bases that tie a component to a class of the phone's plugin. A call that cannot be made, or that fails inside the
// plugin, never throws: it gives a default.
#pragma once

#include <string>
#include <string_view>

#include "device/plugin.h"
#include "foundation/singleton.h"

namespace Halv::Android {

// Its calls go through the registered component, and are silent when they fail.
template <class T>
class AndroidBase : public Singleton<T> {
 public:
  static constexpr std::string_view Split = "_";

  virtual std::string ClassName() const = 0;

  template <class Result = device::PluginValue>
  static Result Call(std::string_view methodName, const device::PluginArgs& args = {}) {
    const device::PluginHandle plugin = Plugin();
    return plugin ? plugin->template TryCall<Result>(methodName, args).value_or(Result{}) : Result{};
  }

  // The game makes one object of each class, so the plugin's tables do not tell the two kinds of method apart.
  template <class Result = device::PluginValue>
  static Result CallStatic(std::string_view methodName, const device::PluginArgs& args = {}) {
    return Call<Result>(methodName, args);
  }

 protected:
  // Null without a registered component or a class to bind; the next call tries again.
  static device::PluginHandle Plugin() {
    AndroidBase* self = Singleton<T>::Instance();
    if (!self) return nullptr;
    if (!self->handle) self->handle = device::plugin::Bind(self->ClassName());
    return self->handle;
  }

 private:
  device::PluginHandle handle;
};

}  // namespace Halv::Android

// Bound to the plugin class that has T's own name. Failures are logged.
template <class T>
class DontDestroyAndroidSingleton : public DontDestroySingleton<T> {
 public:
  device::PluginHandle GetPlugin() {
    if (!plugin) Bind("com.halvenor.nativebridge." + ShortTypeName(typeid(T)));
    return plugin;
  }

  device::PluginHandle GetPlugin(const std::string& name) {
    if (!plugin || name != className) Bind(className = name);
    return plugin;
  }

  bool CallStaticAction(std::string_view methodName, const device::PluginArgs& args = {}) {
    if (!GetPlugin()) return false;
    if (plugin->TryCall(methodName, args)) return true;
    Debug::Log("GetPlugin().CallStatic(methodName, args)の実行に失敗しました。");
    return false;
  }

  template <class Result>
  Result CallStaticFunc(std::string_view methodName, Result defaultReturn, const device::PluginArgs& args = {}) {
    if (!GetPlugin()) return defaultReturn;
    if (auto result = plugin->template TryCall<Result>(methodName, args)) return *result;
    Debug::Log("GetPlugin().CallStatic<T>(methodName, args)の実行に失敗しました。");
    return defaultReturn;
  }

 private:
  static void Bind(const std::string& name) {
    if (device::PluginHandle bound = device::plugin::Bind(name)) {
      plugin = bound;
    } else {
      Debug::Log(name + "は存在しません。");
    }
  }

  static inline device::PluginHandle plugin;
  static inline std::string className;
};
