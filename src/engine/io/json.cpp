/*
 * Reads and writes JSON through nlohmann's library. Parse puts the document behind a shared
 * pointer, and the views reached from it by key or index point into that document and keep it
 * alive; a null pointer stands for a place that is not there. Values are checked for kind, and
 * numbers for range, before the caller's variable is touched. For writing, a Json owns one node,
 * which Set and Append fill by moving other nodes into it.
 */
#include "engine/io/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/text/number.h"

namespace engine {
namespace {

using Node = nlohmann::ordered_json;

// Reading uses the sorted kind: the ordered one takes quadratic time over a huge object and recurses on a deep one.
using ReadNode = nlohmann::json;

template <class T>
bool ReadInteger(const ReadNode* node, T& out) {
  if (!node || !node->is_number()) return false;
  // A long double holds every 64-bit integer exactly.
  const long double value = std::trunc(node->get<long double>());
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(value);
  return true;
}

template <class T>
bool ReadReal(const ReadNode* node, T& out) {
  // The check is made as a double, so that 1e39 is refused for a float instead of becoming
  // infinite.
  if (!node || !node->is_number() || std::abs(node->get<double>()) > std::numeric_limits<T>::max()) return false;
  out = node->get<T>();
  return true;
}

}  // namespace

std::optional<JsonView> JsonView::Parse(std::string_view text) {
  // The false turns exceptions off; bad text then gives a discarded value.
  auto document = std::make_shared<const ReadNode>(ReadNode::parse(text, nullptr, false));
  if (document->is_discarded()) return std::nullopt;
  return JsonView(std::move(document));
}

bool JsonView::IsObject() const { return node_ && node_->is_object(); }
bool JsonView::IsArray() const { return node_ && node_->is_array(); }
bool JsonView::IsNull() const { return !node_ || node_->is_null(); }
// The library counts a lone number or string as one element; here it has size 0.
size_t JsonView::size() const { return IsArray() || IsObject() ? node_->size() : 0; }

JsonView JsonView::operator[](std::string_view key) const {
  if (!IsObject()) return JsonView(nullptr);
  const auto found = node_->find(key);
  // The new pointer aims at the member but shares ownership of the whole document, so this view
  // may outlive the one it came from.
  return found == node_->end() ? JsonView(nullptr) : JsonView({node_, &*found});
}

JsonView JsonView::operator[](size_t index) const {
  return IsArray() && index < size() ? JsonView({node_, &(*node_)[index]}) : JsonView(nullptr);
}

bool JsonView::ReadValue(bool& out) const {
  if (!node_ || !node_->is_boolean()) return false;
  out = node_->get<bool>();
  return true;
}

bool JsonView::ReadValue(int& out) const { return ReadInteger(node_.get(), out); }
bool JsonView::ReadValue(int64_t& out) const { return ReadInteger(node_.get(), out); }
bool JsonView::ReadValue(float& out) const { return ReadReal(node_.get(), out); }
bool JsonView::ReadValue(double& out) const { return ReadReal(node_.get(), out); }

bool JsonView::ReadValue(std::string& out) const {
  if (!node_ || !node_->is_string()) return false;
  out = node_->get<std::string>();
  return true;
}

Json::Json() : node_(std::make_unique<Node>()) {}
Json::Json(const Json& other) : node_(std::make_unique<Node>(*other.node_)) {}
// The moved-from Json is left without a node, so it may only be assigned to or destroyed.
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(Json other) {
  node_.swap(other.node_);
  return *this;
}

Json Json::Object() {
  Json object;
  *object.node_ = Node::object();
  return object;
}

Json Json::Object(std::initializer_list<Member> members) {
  Json object = Object();
  for (const Member& member : members) object.Set(member.key, member.value);
  return object;
}

Json Json::Array() {
  Json array;
  *array.node_ = Node::array();
  return array;
}

// A key that is already there keeps its place and gets the new value, but a null value does not
// remove it.
Json& Json::Set(std::string_view key, Json value) {
  if (!value.node_->is_null()) (*node_)[std::string(key)] = std::move(*value.node_);
  return *this;
}

Json& Json::Append(Json value) {
  // Unlike Set this keeps a null, so the elements after it hold their positions.
  node_->push_back(std::move(*value.node_));
  return *this;
}

// Invalid UTF-8 is written as the replacement character, where the default handler would throw.
std::string Json::Text() const { return node_->dump(-1, ' ', false, Node::error_handler_t::replace); }

void Json::Assign(bool value) { *node_ = value; }
void Json::Assign(int64_t value) { *node_ = value; }
void Json::Assign(double value) { *node_ = value; }
void Json::Assign(std::string_view value) { *node_ = value; }

// By way of its shortest text, or 0.1f would be written as 0.10000000149011612.
void Json::Assign(float value) { *node_ = ParseDouble(FormatNumber(value)).value_or(value); }

}  // namespace engine
