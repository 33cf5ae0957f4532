// Where the game's files lie, and how they are written without ever leaving half a file behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Everything a profile stores lies under this one folder.
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();
// The game's own persistent folder: "files" in the data folder.
std::filesystem::path PersistentFolder();

// The read-only content: $FELIMOOR_ASSETS, else the nearest "share/felimoor" or "assets" above the program.
void SetAssetFolder(const std::filesystem::path& folder);
const std::filesystem::path& AssetFolder();
std::filesystem::path AssetPath(std::string_view relative);
// Throws when the folder is not there.
void RequireAssets();

// The whole file as bytes; absent when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadAsset(std::string_view relative);

// A file that the game reads back whole, or that a player edits, may have grown to any size by damage. Past `most`
// bytes it is left unread and taken for damaged, so that its reader puts its default in its place as for any other
// damage, and a file of gigabytes costs the start neither time nor memory.
struct SmallFile {
  std::optional<std::string> bytes;  // absent when the file is not there, cannot be read, or is too large
  bool tooLarge = false;
};
SmallFile ReadSmallFile(const std::filesystem::path& path, size_t most);
// The bound of a file of a few kilobytes, such as a journal, a ledger or a player's settings: many times what any of
// them holds in play, and still read in a moment.
inline constexpr size_t SmallFileBound = 1 << 20;

// Replaces the file by write, sync and rename, making its folders. On failure it logs and the old file stands.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes);

// WriteFile on a thread of its own, so that a frame never waits for the disk. The latest bytes queued for a path win,
// and ReadFile sees them at once. A write that fails is reported as WriteFile's is, and tried again with the next one
// queued. False while this path's last write is failing.
bool WriteFileSoon(const std::filesystem::path& path, std::string bytes);
// The same for removing it.
void RemoveFileSoon(const std::filesystem::path& path);
// Has what the file holds reach the disk, on the same thread; a file written by other means, such as a database's log.
void SyncFileSoon(const std::filesystem::path& path);
// Waits until everything queued is written, and answers whether all of it was. A game must call it before it ends.
bool FinishWrites();

// Renames a damaged file to "NAME.damaged" ("NAME.damaged-2", ... when taken), so that nothing overwrites it.
// Answers the new name. The player is told, unless the file holds no progress, as the window's place does.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, bool tellThePlayer = true);

// Where a fresh temporary folder may be made, in order: the one the environment names, when it is a folder, then /tmp.
std::vector<std::filesystem::path> TemporaryParents();

// A fresh folder that is removed, with its content, when this goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
