/*
 * Compares, cuts and fills in texts, and turns an XML document into a tree of XmlElement. The
 * Substring functions work through engine::utf8, so they count characters, not bytes. Parse checks
 * the document with pugixml and then copies it through ElementOf, so the tree outlives the
 * parser's own document.
 */
#include "foundation/util/strings.h"

#include <pugixml.hpp>

#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace Halvenor::Basic::String {

bool CompareLikeSize(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

bool HasString(std::string_view target, std::string_view word) {
  // An empty word is never found, although find alone would report it at position 0.
  return !word.empty() && target.find(word) != std::string_view::npos;
}

std::string SubstringLeft(std::string_view text, std::size_t length) {
  return engine::utf8::Substring(text, 0, length);
}

std::string SubstringMiddle(std::string_view text, std::size_t start, std::size_t length) {
  // Position 1 becomes index 0, so `start` has to be at least 1.
  return engine::utf8::Substring(text, start - 1, length);
}

std::string SubstringRight(std::string_view text, std::size_t length) {
  const std::size_t total = engine::utf8::Length(text);
  // Of 5 characters, a length of 2 starts at index 3; a length of 9 is cut to 5 and gives the
  // whole text.
  return engine::utf8::Substring(text, total - std::min(length, total));
}

}  // namespace Halvenor::Basic::String

namespace Halv::StringCustom {
namespace {

XmlElement ElementOf(const pugi::xml_node& node) {
  XmlElement element{node.name(), node.text().get()};
  for (const pugi::xml_node& child : node.children()) {
    // pugixml also lists text and comments as children; only elements can match a field or be a
    // list item.
    if (child.type() == pugi::node_element) element.children.push_back(ElementOf(child));
  }
  return element;
}

}  // namespace

std::string Append(std::string_view top, const std::vector<std::string>& texts) {
  return top.empty() || texts.empty() ? "" : std::string(top) + engine::Join(texts, "");
}

std::string OrderReplace(std::string before, const std::vector<std::string>& after) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!after[i].empty()) before = engine::ReplaceAll(before, "#" + std::to_string(i), after[i]);
  }
  return before;
}

XmlElement XmlElement::Parse(std::string_view document) {
  pugi::xml_document parsed;
  if (const auto result = parsed.load_buffer(document.data(), document.size()); !result) {
    throw std::runtime_error(result.description());
  }
  return ElementOf(parsed.document_element());
}

}  // namespace Halv::StringCustom
