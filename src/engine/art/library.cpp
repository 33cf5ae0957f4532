#include "engine/art/library.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine::art {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::shared_ptr<const Variables>>;

constexpr int MaxEmbedDepth = 8;
thread_local int embedDepth = 0;

std::string Read(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw Error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

Image ReadBitmap(const fs::path& file) {
  auto image = Image::Decode(Read(file));
  if (!image) throw Error(file.string() + " is not a picture");
  return std::move(*image);
}

Value ToValue(const toml::node& node) {
  if (auto* text = node.as_string()) return text->get();
  if (auto* flag = node.as_boolean()) return flag->get();
  if (auto* array = node.as_array()) {
    Value::List list;
    for (const toml::node& item : *array) list.push_back(ToValue(item));
    return list;
  }
  if (!node.is_number()) throw Error(fmt::format("line {}: not a number, text or list", node.source().begin.line));
  return node.value_or(0.0);
}

std::shared_ptr<const Variables> ToRow(const toml::table* table) {
  auto row = std::make_shared<Variables>();
  if (table) {
    for (const auto& [key, node] : *table) row->emplace(key.str(), ToValue(node));
  }
  return row;
}

// One list of rows for each member of a family.
std::vector<Rows> Combine(const toml::table& family, const toml::table& file) {
  std::vector<Rows> members{Rows{ToRow(family["with"].as_table())}};
  const toml::array* each = family["each"].as_array();
  if (!each) return members;
  for (const toml::node& tableName : *each) {
    const std::string name = tableName.value_or("");
    const toml::array* table = file[name].as_array();
    if (!table || !table->is_array_of_tables()) throw Error("no top-level array of tables named " + name);
    std::vector<Rows> extended;
    for (const toml::node& node : *table) {
      const auto row = ToRow(node.as_table());
      for (const Rows& member : members) extended.emplace_back(member).push_back(row);
    }
    members = std::move(extended);
  }
  return members;
}

Variables Merge(const Rows& rows, Variables variables) {
  for (const auto& row : rows) {
    for (const auto& [key, value] : *row) variables[key] = value;
  }
  return variables;
}

}  // namespace

Library::Library(fs::path root) : root_(std::move(root)) {
  std::vector<fs::path> files;
  std::error_code failure;
  for (const auto& entry : fs::recursive_directory_iterator(root_, failure)) {
    if (!entry.is_regular_file()) continue;
    files.push_back(entry.path());
    if (entry.path().extension() == ".svg") templates_[entry.path()];
  }
  if (failure) errors_.push_back(root_.string() + ": " + failure.message());
  std::ranges::sort(files);
  for (const fs::path& file : files) {
    try {
      Index(file);
    } catch (const toml::parse_error& error) {
      errors_.push_back(fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
    }
  }
}

void Library::Index(const fs::path& file) {
  const std::string folder = file.parent_path().lexically_relative(root_), name = file.stem(), type = file.extension();
  if (type == ".toml") return IndexFamilies(file, folder);
  const bool picture = type == ".svg" || type == ".png" || type == ".jpg" || type == ".jpeg";
  if (picture && !name.starts_with('_')) Add(name, {file, folder, {}});
}

void Library::IndexFamilies(const fs::path& file, const std::string& folder) {
  const toml::table tables = toml::parse_file(file.string());
  const toml::array* families = tables["family"].as_array();
  if (!families || !families->is_array_of_tables()) return;
  for (const toml::node& node : *families) {
    const toml::table& family = *node.as_table();
    try {
      const Template name(family["name"].value_or(""), "name");
      const std::string templateName = family["template"].value_or("");
      const auto drawing = Locate(templateName, file.parent_path());
      if (!drawing) throw Error("no template named " + templateName);
      for (const Rows& rows : Combine(family, tables)) Add(name.Expand(Merge(rows, {})), {*drawing, folder, rows});
    } catch (const Error& error) {
      errors_.push_back(fmt::format("{}:{}: {}", file.string(), node.source().begin.line, error.what()));
    }
  }
}

void Library::Add(const std::string& name, Source source) {
  const auto [entry, isNew] = sources_.try_emplace(name, source);
  if (isNew) return;
  errors_.push_back(
      fmt::format("{}: sprite {} is also made by {}", source.file.string(), name, entry->second.file.string()));
}

const Library::Source& Library::Find(const std::string& name) const {
  const auto found = sources_.find(name);
  if (found == sources_.end()) throw Error("no part or sprite named " + name);
  return found->second;
}

std::optional<fs::path> Library::Locate(const std::string& fileName, const fs::path& folder) const {
  for (const fs::path& place : {folder, root_ / "common"}) {
    if (templates_.contains(place / fileName)) return place / fileName;
  }
  return std::nullopt;
}

const Template& Library::Load(const fs::path& file) {
  const std::scoped_lock lock(loading_);
  auto& parsed = templates_.at(file);
  if (!parsed) parsed = std::make_unique<Template>(Read(file), file);
  return *parsed;
}

std::string Library::Expand(const Source& source, Variables variables) {
  return Load(source.file).Expand(Merge(source.rows, std::move(variables)), this);
}

const Template* Library::FindPart(const std::string& name, const Template& from) {
  const auto file = Locate("_" + name + ".svg", fs::path(from.file()).parent_path());
  return file ? &Load(*file) : nullptr;
}

std::string Library::Embed(const std::string& name, const Variables& variables) {
  const Source& source = Find(name);
  if (source.file.extension() != ".svg") throw Error(name + " is not a drawing");
  if (++embedDepth > MaxEmbedDepth) throw Error(name + " includes itself");
  // A family member is drawn from its own rows alone: the includer's variables would fill in those it leaves unset.
  const std::string contents = Svg(Expand(source, source.rows.empty() ? variables : Variables{})).Contents();
  --embedDepth;
  return contents;
}

Metrics Library::Measure(const std::string& name) {
  const Source& source = Find(name);
  embedDepth = 0;
  if (source.file.extension() == ".svg") {
    std::string tag = Load(source.file).ExpandRootTag(Merge(source.rows, {}), this);
    return Svg(tag.ends_with("/>") ? tag : tag + "</svg>").metrics();
  }
  const Image image = ReadBitmap(source.file);
  return {float(image.width), float(image.height)};
}

Bands Library::Prepare(const std::string& name, int width, int height) {
  const Source& source = Find(name);
  embedDepth = 0;
  if (source.file.extension() == ".svg") return Svg(Expand(source)).Prepare(width, height);
  return BandsOf(ReadBitmap(source.file).Resized(width, height));
}

}  // namespace engine::art
