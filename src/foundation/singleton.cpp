/*
 * Makes class names readable for the log and keeps a unique node to its first object.
 */
#include "foundation/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "foundation/util/scene_nodes.h"

std::string ShortTypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = readable ? readable.get() : type.name();
  // Without a colon rfind gives npos, and npos + 1 is 0, so the whole name is kept.
  return name.substr(name.rfind(':') + 1);
}

bool Halv::UniqueSceneNode::Awake() {
  const bool skip = Singleton::Awake();
  // Skip is also true when the instance itself is asked again, so the objects are compared first.
  if (skip && &node() != &instance->node()) SceneNodeCustom::Destroy(&node());
  return skip;
}
