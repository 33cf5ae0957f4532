/*
 * Makes the folder, checks that it can be written to, and holds an exclusive flock on it for as
 * long as the object lives.
 */
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/io/log.h"

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Without room for the folder there is nothing yet to guard, and the game plays on from memory.
  if (error == std::errc::no_space_on_device ||
      (error.category() == std::system_category() && error.value() == EDQUOT)) {
    LogWarning("there is no room for the data folder {}", folder.string());
    return;
  }
  const bool writable = !error && access(folder.c_str(), W_OK) == 0;
  // The lock goes with the open file, so without O_CLOEXEC a program started from here would
  // inherit the handle and could keep the folder locked.
  handle_ = writable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (handle_ < 0) {
    if (!error) error.assign(errno, std::generic_category());
    throw std::system_error(error, "cannot write to the data folder " + folder.string());
  }
  if (flock(handle_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // No destructor runs for an object whose constructor throws, so the handle is closed here.
    close(handle_);
    throw std::runtime_error("another copy is already running on " + folder.string());
  }
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) close(handle_);
}

}  // namespace engine
