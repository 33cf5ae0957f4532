// Keeps a second copy of a program out of a data folder. The system lets go when the process ends, however it ends.
#pragma once

#include <filesystem>

namespace engine {

class FolderLock {
 public:
  // Makes the folder if need be. Throws when it cannot be written to, or is in use; holds nothing when the disk has no
  // room for it.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int handle_ = -1;
};

}  // namespace engine
