/*
 * Opens files for reading and writing, and keeps text files under the persistent folder.
 * CreateFile and Create both end in Open and differ in their default log detail alone: one
 * explains a failure, the other logs its title. WriteTextFile and ReadTextFile both build the full
 * path through TextFilePath, so a text is found again under the path it was written with.
 */
#include "foundation/util/files.h"

#include <cerrno>

#include <fmt/format.h>

#include "engine/io/files.h"
#include "foundation/debug.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::fstream> Open(const fs::path& path, bool force, bool explain) {
  std::error_code error;
  // `error` is captured by reference, so the long log reports whatever the latest step left in it.
  const auto fail = [&](std::string_view title, const fs::path& where) {
    Debug::Log(explain
                   ? fmt::format("{}\nPath : {}\nException : {}\nストレージの権限が許可されていない可能性があります。\n"
                                 "書き込み先が外部ストレージに設定されていない可能性があります。",
                                 title, where.string(), error.message())
                   : std::string(title));
    return std::nullopt;
  };

  if (path.empty()) return std::nullopt;
  if (!fs::is_directory(path, error) && path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
    if (error) return fail("フォルダ作成失敗", path.parent_path());
  }
  // A folder at this path does not count as an existing file: it takes the create branch, and the
  // open then fails.
  const bool exists = fs::is_regular_file(path, error);
  if (exists && force && !fs::remove(path, error)) return fail("ファイル削除失敗", path);

  const bool create = !exists || force;
  // With in and out alone a stream opens only a file that exists, so trunc is added whenever one
  // has to be made.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary | (create ? std::ios::trunc : std::ios::in));
  if (file) return file;
  // The stream keeps no error code of its own, so errno is read before another call can change it.
  error.assign(errno, std::generic_category());
  if (create) return fail("ファイル作成失敗", path);
  Debug::Log("ファイルオープン");
  return std::nullopt;
}

std::string TextFilePath(std::string_view path) {
  const std::string full = fmt::format("{}/{}", engine::PersistentFolder().string(), path);
  // "notes" gains the ending and "notes.txt" stays as it is.
  return full.find(".txt") == std::string::npos ? full + ".txt" : full;
}

}  // namespace

namespace HV::FileExtensions {

std::optional<std::fstream> CreateFile(const fs::path& path, bool force) { return Open(path, force, true); }

void WriteTextFile(std::string_view path, std::string_view text) {
  const std::string full = TextFilePath(path);
  Debug::Log("FileExtensions.WriteTextFile(string path, string text) Path : " + full);
  // The old text is not emptied first, so that it survives a failed write.
  if (CreateFile(full, false) && !engine::WriteFile(full, text)) throw std::runtime_error("cannot write " + full);
}

std::string ReadTextFile(std::string_view path) {
  const std::string full = TextFilePath(path);
  Debug::Log("FileExtensions.ReadTextFile(string path) Path : " + full);
  // A missing file reads as an empty text, not as an error.
  if (!fs::is_regular_file(full)) return "";
  std::optional<std::string> text = engine::ReadFile(full);
  if (!text) throw std::runtime_error("cannot read " + full);
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  Debug::Log(*text);
  return *text;
}

}  // namespace HV::FileExtensions

std::optional<std::fstream> Halv::FileCustom::Create(const fs::path& path, bool force) {
  return Open(path, force, false);
}
