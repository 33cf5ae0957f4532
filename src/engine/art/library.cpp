/*
 * Indexes an art folder into sprite names, then turns a name into metrics or a picture on demand.
 * The constructor fills files_ with picture paths and sources_ with names; neither map gains an
 * entry afterwards, so look-ups in them take no lock. A drawing goes from Bytes through Load,
 * which parses it once, to Expand, which fills it in from its source's rows and offers FindPart
 * and Embed for what it includes. A bitmap is decoded from its bytes at each call.
 */
#include "engine/art/library.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace engine::art {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::shared_ptr<const Variables>>;

constexpr int MaxEmbedDepth = 8;
// Several at once, since a busy disk makes each read wait rather than work.
constexpr int Readers = 8;
// Each thread follows its own chain of embeds, so one thread's depth never counts against
// another's.
thread_local int embedDepth = 0;

std::optional<std::string> Read(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream bytes;
  // An empty file gives an empty string: inserting nothing sets a fail flag on bytes, not the bad
  // flag on stream.
  bytes << stream.rdbuf();
  if (stream.bad()) return std::nullopt;
  return std::move(bytes).str();
}

bool IsPicture(const fs::path& file) {
  const fs::path type = file.extension();
  return type == ".svg" || type == ".png" || type == ".jpg" || type == ".jpeg";
}

Value ToValue(const toml::node& node) {
  if (auto* text = node.as_string()) return text->get();
  if (auto* flag = node.as_boolean()) return flag->get();
  if (auto* array = node.as_array()) {
    Value::List list;
    for (const toml::node& item : *array) list.push_back(ToValue(item));
    return list;
  }
  // Dates and nested tables end here; integers pass and become doubles, so 3 is kept as 3.0.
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
  // Even without a "with" table this holds one empty row, so a family member's rows are never
  // empty. Embed tells members from plain files by that.
  std::vector<Rows> members{Rows{ToRow(family["with"].as_table())}};
  const toml::array* each = family["each"].as_array();
  if (!each) return members;
  for (const toml::node& tableName : *each) {
    const std::string name = tableName.value_or("");
    const toml::array* table = file[name].as_array();
    if (!table || !table->is_array_of_tables()) throw Error("no top-level array of tables named " + name);
    // Every member so far is paired with every row of this table: tables of 2 and 3 rows give 6
    // members, each with its "with" row and one row from either table. The rows themselves are
    // shared, not copied.
    std::vector<Rows> extended;
    for (const toml::node& node : *table) {
      const auto row = ToRow(node.as_table());
      for (const Rows& member : members) extended.emplace_back(member).push_back(row);
    }
    members = std::move(extended);
  }
  return members;
}

// Rows win over the variables passed in, and the last row wins: w=1 then w=2 over a given w=3
// leaves 2.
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
    // Entries must all exist before Index, whose Locate searches them, and before the readers,
    // which look them up unlocked.
    if (IsPicture(entry.path())) files_[entry.path()];
  }
  if (failure) errors_.push_back(root_.string() + ": " + failure.message());
  // Directory order is unspecified; sorting fixes which of two sprites with one name is kept.
  std::ranges::sort(files);
  for (const fs::path& file : files) {
    try {
      Index(file);
    } catch (const toml::parse_error& error) {
      errors_.push_back(fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
    }
  }

  // Most files are read before their sprites are wanted; the order hardly matters, since a sprite reads its own.
  auto unread = std::make_shared<std::vector<std::string>>();
  for (const fs::path& file : files) {
    if (IsPicture(file)) unread->push_back(file);
  }
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (int reader = 0; reader < Readers && size_t(reader) < unread->size(); ++reader) {
    // The lambda shares ownership of the list and the counter, which outlive the constructor that
    // way. Each increment claims one index, so no two readers take the same file from the list.
    readers_.emplace_back([this, unread, next](std::stop_token stop) {
      for (size_t at; !stop.stop_requested() && (at = (*next)++) < unread->size();) Bytes((*unread)[at]);
    });
  }
}

// Reads whatever no reader has claimed, and waits inside call_once for files still being read.
void Library::AwaitFiles() {
  for (const auto& [path, file] : files_) Bytes(path);
}

const std::optional<std::string>& Library::Bytes(const std::string& path) {
  File& file = files_.at(path);
  // A failed read is remembered as absent bytes and not tried again.
  std::call_once(file.reading, [&] { file.bytes = Read(path); });
  return file.bytes;
}

void Library::Index(const fs::path& file) {
  const std::string folder = file.parent_path().lexically_relative(root_), name = file.stem(), type = file.extension();
  if (type == ".toml") return IndexFamilies(file, folder);
  // A leading underscore keeps a picture from being a sprite, though FindPart can still reach a
  // drawing so named.
  if (IsPicture(file) && !name.starts_with('_')) Add(name, {file, folder, {}});
}

void Library::IndexFamilies(const fs::path& file, const std::string& folder) {
  const toml::table tables = toml::parse_file(file.string());
  const toml::array* families = tables["family"].as_array();
  if (!families || !families->is_array_of_tables()) return;
  for (const toml::node& node : *families) {
    const toml::table& family = *node.as_table();
    // An error ends only its own family; members added before it stay, and later families are
    // still indexed.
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
  // The first source keeps the name. It is copied in, since the message below still needs the new
  // one's file.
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
  // The drawing's own folder comes first, so a local file hides a common one. Paths are compared
  // as text, so a name with ".." matches nothing.
  for (const fs::path& place : {folder, root_ / "common"}) {
    const fs::path file = place / fileName;
    if (file.extension() == ".svg" && files_.contains(file)) return file;
  }
  return std::nullopt;
}

const Template& Library::Load(const fs::path& file) {
  Bytes(file);  // Before the lock, since it may wait for the disk.
  const std::scoped_lock lock(loading_);
  File& drawing = files_.at(file);
  // This test must precede the one on bytes, which are also absent once a drawing has been parsed.
  if (!drawing.parsed) {
    if (!drawing.bytes) throw Error("cannot read " + file.string());
    // A faulty drawing keeps its bytes, and fails the same way each time it is wanted.
    drawing.parsed = std::make_unique<Template>(*drawing.bytes, file);
    drawing.bytes.reset();
  }
  return *drawing.parsed;
}

Image Library::ReadBitmap(const fs::path& file) {
  const std::optional<std::string>& bytes = Bytes(file);
  if (!bytes) throw Error("cannot read " + file.string());
  auto image = Image::Decode(*bytes);
  if (!image) throw Error(file.string() + " is not a picture");
  return std::move(*image);
}

std::string Library::Expand(const Source& source, Variables variables) {
  // Load has released its lock by the time expansion begins, so a part or embedded drawing can be
  // loaded in turn.
  return Load(source.file).Expand(Merge(source.rows, std::move(variables)), this);
}

const Template* Library::FindPart(const std::string& name, const Template& from) {
  // For "wheel" wanted by cars/van.svg this tries cars/_wheel.svg, then common/_wheel.svg under
  // the root.
  const auto file = Locate("_" + name + ".svg", fs::path(from.file()).parent_path());
  return file ? &Load(*file) : nullptr;
}

std::string Library::Embed(const std::string& name, const Variables& variables) {
  const Source& source = Find(name);
  if (source.file.extension() != ".svg") throw Error(name + " is not a drawing");
  // Eight nested embeds pass and the ninth throws, which also stops a longer chain that has no
  // loop.
  if (++embedDepth > MaxEmbedDepth) throw Error(name + " includes itself");
  // A family member is drawn from its own rows alone: the includer's variables would fill in those it leaves unset.
  const std::string contents = Svg(Expand(source, source.rows.empty() ? variables : Variables{})).Contents();
  --embedDepth;
  return contents;
}

Metrics Library::Measure(const std::string& name) {
  const Source& source = Find(name);
  // An exception skips the decrement in Embed, so each outer call starts the count afresh.
  embedDepth = 0;
  if (source.file.extension() == ".svg") {
    // Only the root tag is expanded, which spares the rest of the drawing; an open tag is then
    // closed to make a whole document.
    std::string tag = Load(source.file).ExpandRootTag(Merge(source.rows, {}), this);
    return Svg(tag.ends_with("/>") ? tag : tag + "</svg>").metrics();
  }
  const Image image = ReadBitmap(source.file);
  return {float(image.width), float(image.height)};
}

Bands Library::Prepare(const std::string& name, int width, int height, bool mirrored) {
  const Source& source = Find(name);
  embedDepth = 0;
  if (source.file.extension() == ".svg") return Svg(Expand(source)).Prepare(width, height, mirrored);
  return BandsOf(ReadBitmap(source.file).Resized(width, height));
}

}  // namespace engine::art
