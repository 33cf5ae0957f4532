// Messages are sent by name, at once, to every component of an active node. A component lists the ones it answers:
//
//   void Door::Receive(engine::Message& message) { ENGINE_ANSWER(message, Open, Close, SetLabel); }
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.h"

namespace engine {

class Component;
class Node;

class Message {
 public:
  explicit Message(std::string_view name, std::any argument = {}) : name_(name), argument_(std::move(argument)) {}
  // A message that only finds out whether anybody would answer it.
  static Message Probe(std::string_view name);

  bool answered() const { return answered_; }

  // Answers with the overload that fits the argument: a text, an int, a float or a bool. A handler without a parameter
  // accepts any argument, and one that takes a text accepts none as "".
  template <class Handler>
  void Offer(std::string_view name, Handler handler) {
    constexpr bool takesText = std::is_invocable_v<Handler, const std::string&>;
    static_assert(takesText || std::is_invocable_v<Handler> || std::is_invocable_v<Handler, const int&>,
                  "answer other arguments through On<T>");
    if (!Claim(name)) return;
    if (Pass<std::string>(handler) || Pass<int>(handler) || Pass<float>(handler) || Pass<bool>(handler)) return;
    if constexpr (std::is_invocable_v<Handler>) {
      handler();
    } else if constexpr (takesText) {
      handler(std::string());
    } else {
      ThrowWrongArgument();
    }
  }

  // Answers a message whose argument is exactly a T.
  template <class T, class Handler>
  void On(std::string_view name, Handler handler) {
    if (Claim(name) && !Pass<T>(handler)) ThrowWrongArgument();
  }

 private:
  bool Claim(std::string_view name) {
    if (name != name_) return false;
    answered_ = true;
    return !probe_;
  }
  template <class T, class Handler>
  bool Pass(Handler& handler) const {
    if constexpr (std::is_invocable_v<Handler, const T&>) {
      if (const T* value = std::any_cast<T>(&argument_)) {
        handler(*value);
        return true;
      }
    }
    return false;
  }
  [[noreturn]] void ThrowWrongArgument() const;

  std::string_view name_;
  std::any argument_;
  bool probe_ = false;
  bool answered_ = false;
};

// A node, however the caller holds it: itself or one of its components, by reference, pointer or Ref.
class Target {
 public:
  Target() = default;
  Target(std::nullptr_t) {}
  Target(Node* node);
  Target(Component* component);
  Target(Node& node) : Target(&node) {}
  Target(Component& component) : Target(&component) {}
  template <class T>
  Target(const Ref<T>& ref) : Target(ref.get()) {}

  Ref<Node> node;
};

// A message to be sent later, usable wherever a callback is. Without a living target it does nothing.
struct Call {
  Call() = default;
  Call(Target target, std::string name) : target(target.node), name(std::move(name)) {}
  Call(Target target, std::string name, std::string text)
      : target(target.node), name(std::move(name)), argument(std::move(text)) {}

  void operator()() const;

  Ref<Node> target;
  std::string name;
  std::any argument;
};

}  // namespace engine

// Answers up to 64 messages with the methods of the same names.
#define ENGINE_ANSWER(message, ...) ENGINE_RESCAN64(ENGINE_ANSWER_EACH(message, __VA_ARGS__)) static_cast<void>(0)

#define ENGINE_ANSWER_EACH(message, Method, ...)                                                                  \
  message.Offer(#Method, [this](const auto&... a) -> decltype(void(this->Method(a...))) { this->Method(a...); }); \
  __VA_OPT__(ENGINE_ANSWER_AGAIN ENGINE_NO_ARGUMENTS(message, __VA_ARGS__))
#define ENGINE_ANSWER_AGAIN() ENGINE_ANSWER_EACH
#define ENGINE_NO_ARGUMENTS ()
#define ENGINE_RESCAN64(...) ENGINE_RESCAN16(ENGINE_RESCAN16(ENGINE_RESCAN16(ENGINE_RESCAN16(__VA_ARGS__))))
#define ENGINE_RESCAN16(...) ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(__VA_ARGS__))))
#define ENGINE_RESCAN4(...) ENGINE_RESCAN(ENGINE_RESCAN(ENGINE_RESCAN(ENGINE_RESCAN(__VA_ARGS__))))
#define ENGINE_RESCAN(...) __VA_ARGS__
