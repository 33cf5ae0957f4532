/*
 * Keeps the provided classes in one table by name, and passes a platform's answers on through the
 * world's queue. A bound handle shares ownership of its class, so it stays valid when a later
 * Provide replaces that name.
 */
#include "device/plugin.h"

#include "engine/scene/world.h"

namespace device {
namespace {

// A local static, so that it exists even for a Provide that runs during static initialisation.
std::map<std::string, PluginHandle, std::less<>>& Classes() {
  static std::map<std::string, PluginHandle, std::less<>> classes;
  return classes;
}

}  // namespace

PluginValue PluginClass::Call(std::string_view member, const PluginArgs& args) const {
  const auto found = members.find(member);
  if (found == members.end()) throw PluginError("the plugin has no " + std::string(member));
  return found->second(args);
}

void plugin::Provide(std::string className, PluginClass pluginClass) {
  Classes()[std::move(className)] = std::make_shared<PluginClass>(std::move(pluginClass));
}

PluginHandle plugin::Bind(std::string_view className) {
  const auto found = Classes().find(className);
  return found == Classes().end() ? nullptr : found->second;
}

bool plugin::IsPresent() { return !Classes().empty(); }

void plugin::Answer(std::string objectName, std::string methodName, std::string text) {
  if (objectName.empty()) return;
  engine::world::Post([=] {
    if (engine::Node* receiver = engine::world::Find(objectName)) receiver->Send(methodName, text);
  });
}

}  // namespace device
