#include "engine/scene/message.h"

#include <stdexcept>

#include "engine/scene/node.h"

namespace engine {

Message Message::Probe(std::string_view name) {
  Message message(name);
  message.probe_ = true;
  return message;
}

void Message::ThrowWrongArgument() const {
  throw std::logic_error("message " + std::string(name_) + " came with the wrong kind of argument");
}

Target::Target(Node* node) : node(node) {}
Target::Target(Component* component) : node(component ? &component->node() : nullptr) {}

void Call::operator()() const {
  // The receiver may change the list that holds this record, so the name is copied.
  if (target) target->SendValue(std::string(name), argument);
}

}  // namespace engine
