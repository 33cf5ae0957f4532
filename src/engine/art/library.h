// Every sprite under an art folder, by name: SVG, PNG and JPEG files, and the members of the families that the TOML
// tables describe. Opening it lists the names, and then threads of its own read every picture's file, so that drawing
// need not wait for a busy disk. A source is parsed and expanded when its sprite is first wanted.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/art/svg.h"
#include "engine/art/template.h"

namespace engine::art {

class Library : private Template::Includes {
 public:
  struct Source {
    std::filesystem::path file;
    std::string folder;                                  // Relative to the root.
    std::vector<std::shared_ptr<const Variables>> rows;  // Later rows override earlier ones.
  };

  // A file that cannot be indexed is skipped and listed in errors().
  explicit Library(std::filesystem::path root);

  const std::map<std::string, Source, std::less<>>& sources() const { return sources_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // Waits until every file has been read: from then on, nothing waits for the disk.
  void AwaitFiles();

  // These throw Error for an unknown name or a faulty source. Several threads may call them at once.
  Metrics Measure(const std::string& name);
  // Mirrored is for drawings whose metrics are upright; any other is drawn as it stands.
  Bands Prepare(const std::string& name, int width, int height, bool mirrored = false);
  Image Rasterise(const std::string& name, int width, int height) { return Prepare(name, width, height)(0, height); }

 private:
  void Index(const std::filesystem::path& file);
  void IndexFamilies(const std::filesystem::path& file, const std::string& folder);
  void Add(const std::string& name, Source source);
  const Source& Find(const std::string& name) const;
  const Template& Load(const std::filesystem::path& file);
  Image ReadBitmap(const std::filesystem::path& file);
  std::optional<std::filesystem::path> Locate(const std::string& fileName, const std::filesystem::path& folder) const;
  std::string Expand(const Source& source, Variables variables = {});

  const Template* FindPart(const std::string& name, const Template& from) override;
  std::string Embed(const std::string& name, const Variables& variables) override;

  struct File {
    std::once_flag reading;            // Whoever wants the file first reads it; anyone else then waits.
    std::optional<std::string> bytes;  // Absent when it could not be read; a drawing's go once it is parsed.
    std::unique_ptr<Template> parsed;  // Drawings only; null until first wanted.
  };
  const std::optional<std::string>& Bytes(const std::string& path);

  std::filesystem::path root_;
  std::map<std::string, Source, std::less<>> sources_;
  std::unordered_map<std::string, File> files_;  // Every picture and drawing, by path.
  std::vector<std::string> errors_;
  std::mutex loading_;                 // Only for parsing: no file is read while it is held.
  std::vector<std::jthread> readers_;  // Last, so that they stop before what they fill goes.
};

}  // namespace engine::art
