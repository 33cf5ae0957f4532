// Bases for components that exist once and are reached through a static Instance(). Each removes later copies of
// itself; most take the copy's whole object with them, so give every singleton an object of its own.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/world.h"
#include "foundation/debug.h"

// A class's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);

namespace Halv {

// Registers itself when it is created, and lasts as long as its scene.
template <class T>
class Singleton : public engine::Component {
 public:
  // Null, and a line in the log, when there is none.
  static T* Instance() {
    if (!instance) Debug::Log(ShortTypeName(typeid(T)) + " is not exist.");
    return instance;
  }

  void OnCreate() override { Awake(); }

  // False when this has just become the instance: an override calls it first and initialises only then.
  virtual bool Awake() {
    if (instance.get() == this) return true;
    if (!instance) {
      instance = static_cast<T*>(this);
      return false;
    }
    enabled(false);
    node().Destroy();
    return true;
  }

 protected:
  static inline engine::Ref<T> instance;
};

template <class T>
class SingletonDontDestroy : public Singleton<T> {
 public:
  bool Awake() override {
    const bool skip = Singleton<T>::Awake();
    if (!skip) this->node().KeepAcrossScenes();
    return skip;
  }
};

// Of all the objects that carry this, only the first stays.
class UniqueSceneNode : public Singleton<UniqueSceneNode> {
 public:
  bool Awake() override;
};

class DontDestroySceneNode : public engine::Component {
 public:
  void OnCreate() override { node().KeepAcrossScenes(); }
};

}  // namespace Halv

// Found in the loaded scenes on first use. A copy removes only itself.
template <class T>
class ComponentSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (!instance) instance = engine::world::FindFirst<T>();
    if (!instance) Debug::Log(ShortTypeName(typeid(T)) + "は存在しません。");
    return instance;
  }

  void OnCreate() override { CheckExistInstance(); }

  bool CheckExistInstance() {
    if (Instance() == this) return true;
    Destroy();
    return false;
  }

 private:
  static inline engine::Ref<T> instance;
};

// The same, but it outlives scenes, and a copy takes its object with it.
template <class T>
class DontDestroySingleton : public ComponentSingleton<T> {
 public:
  void OnCreate() override {
    if (CheckExistInstance()) this->node().KeepAcrossScenes();
  }

  bool CheckExistInstance() {
    if (ComponentSingleton<T>::CheckExistInstance()) return true;
    this->node().Destroy();
    return false;
  }
};
