/*
 * Finds the asset and data folders, reads files whole, and replaces them through a draft and a
 * rename, so that a path holds either its old bytes or its new ones. Writes are made at once by
 * WriteFile, or queued for one background thread that calls it. Reads ask that queue before the
 * disk, so a caller sees what it queued even while the disk lags behind or refuses. FinishWrites
 * waits until the queue is empty, and also runs at a normal exit once the thread has been started.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include "engine/io/log.h"
#include "engine/io/mishap.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path dataFolder;

// The environment's folder is taken unchecked. Otherwise the search climbs from the program's own
// folder: for /opt/game/bin it tries share/felimoor and assets there, then in /opt/game, then in
// /opt. The root has no relative path and ends the loop, and so does an empty path, left when the
// link cannot be read.
fs::path FindAssets() {
  if (const char* named = std::getenv("FELIMOOR_ASSETS")) return named;
  std::error_code error;
  const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path();
  for (fs::path folder = beside; folder.has_relative_path(); folder = folder.parent_path()) {
    for (const char* place : {"share/felimoor", "assets"}) {
      if (fs::is_regular_file(folder / place / "settings.toml", error)) return folder / place;
    }
  }
  return beside / "assets";
}

fs::path& Assets() {
  static fs::path folder = FindAssets();
  return folder;
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    // A write may take only part of the bytes; the loop goes on with the rest, and tries again
    // after a signal.
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

// At most one byte more than `most`, so that a file that has grown meanwhile shows itself too large; absent when a
// read fails.
std::optional<std::string> ReadUpTo(int file, size_t most, size_t expected) {
  std::string bytes;
  bytes.reserve(std::min(expected, most));
  char chunk[1 << 16];
  while (bytes.size() <= most) {
    const size_t room = most - bytes.size();
    // Asks for one byte past the limit: with most = 10, a file of 11 bytes gives 11, and the
    // caller sees that it is too large. The one is added only to a room smaller than the chunk, so
    // the largest size_t as a limit cannot overflow.
    const ssize_t got = read(file, chunk, room < sizeof chunk ? room + 1 : sizeof chunk);
    if (got == 0) break;
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (got > 0) bytes.append(chunk, got);
  }
  return bytes;
}

// A file or folder that is gone meanwhile needs nothing.
void Sync(const fs::path& path) {
  const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

// A path that is already gone is no error, and counts as removed.
bool Remove(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) LogError("cannot remove {}: {}", path.string(), error.message());
  return !error;
}

// Writes what WriteFileSoon queues, one path at a time in the order first queued.
class Writer {
 public:
  // Never destroyed: something may still be queued while the program ends.
  static Writer& Get() {
    static Writer& writer = *new Writer;
    return writer;
  }

  // Absent bytes remove the file.
  bool Queue(const fs::path& path, std::optional<std::string> bytes) {
    std::scoped_lock lock(mutex_);
    if (!started_) Start();
    // Normalized, so that "a/./b" and "a/b" share one entry.
    Entry& entry = pending_[path.lexically_normal()];
    // The answer tells of an earlier write to this path that failed, as this one has not been
    // tried yet.
    const bool failing = std::exchange(entry.failing, false);
    // Only the newest bytes are kept: two writes queued before the thread gets to them cost one
    // write to the disk.
    entry.bytes = std::move(bytes);
    ++entry.version;
    RetryFailed();
    // A path that already waits keeps its place.
    if (!std::exchange(entry.queued, true)) order_.push_back(path.lexically_normal());
    wake_.notify_all();
    return !failing;
  }

  // What a read must see instead of the disk: absent when nothing is queued for the path.
  std::optional<std::optional<std::string>> Queued(const fs::path& path) {
    std::scoped_lock lock(mutex_);
    const auto found = pending_.find(path.lexically_normal());
    if (found == pending_.end()) return std::nullopt;
    // Absent bytes inside a present result mean a queued removal, which a reader must take for a
    // missing file.
    return found->second.bytes;
  }

  // Only the disk is waited for: what the file holds is already there.
  void QueueSync(const fs::path& path) {
    std::scoped_lock lock(mutex_);
    if (!started_) Start();
    syncs_.insert(path.lexically_normal());
    wake_.notify_all();
  }

  bool Finish() {
    std::unique_lock lock(mutex_);
    RetryFailed();
    if (!started_ && !(order_.empty() && syncs_.empty())) Start();
    wake_.notify_all();
    // An item being written has left the queue already, so busy_ must be watched too.
    idle_.wait(lock, [&] { return order_.empty() && syncs_.empty() && !busy_; });
    return std::ranges::none_of(pending_, [](const auto& entry) { return entry.second.failing; });
  }

 private:
  // Lives from the first Queue until its newest bytes are on disk. While queued is set its path is
  // in order_; failing means that the last try failed and nothing newer has replaced it.
  struct Entry {
    std::optional<std::string> bytes;
    uint64_t version = 0;
    bool queued = false, failing = false;
  };

  Writer() {
    // A forked child has only the thread that forked, and must start a writer of its own for what it inherits.
    pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); },
                   [] {
                     Writer& writer = Get();
                     // The lost thread may have been waiting on these.
                     new (&writer.wake_) std::condition_variable;
                     new (&writer.idle_) std::condition_variable;
                     // A busy_ left set by the lost thread would keep Finish waiting forever.
                     writer.started_ = writer.busy_ = false;
                     for (auto& [path, entry] : writer.pending_) {
                       // What the lost thread was writing is no longer marked as queued, so it
                       // goes back into the queue here.
                       if (!std::exchange(entry.queued, true)) writer.order_.push_back(path);
                     }
                     writer.mutex_.unlock();
                   });
  }

  // The caller holds the mutex, so the new thread waits in Run until the caller lets go.
  void Start() {
    started_ = true;
    std::thread([this] { Run(); }).detach();
    static const bool finishing = std::atexit([] { Get().Finish(); }) == 0;
    (void)finishing;
  }

  // Called by Queue and Finish with the mutex held. The thread never retries by itself, so a full
  // disk does not keep it spinning.
  void RetryFailed() {
    for (auto& [path, entry] : pending_) {
      if (entry.failing && !std::exchange(entry.queued, true)) order_.push_back(path);
    }
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return !order_.empty() || !syncs_.empty(); });
      if (order_.empty()) {
        const fs::path path = syncs_.extract(syncs_.begin()).value();
        busy_ = true;
        // Unlocked while the disk works, so that those who queue or read do not wait for it.
        lock.unlock();
        Sync(path);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
        continue;
      }
      const fs::path path = std::move(order_.front());
      order_.pop_front();
      Entry& entry = pending_.at(path);      // Only this thread erases one.
      entry.queued = entry.failing = false;  // Tried now, so not queued again meanwhile.
      // Copied, since Queue may replace the entry's bytes while the lock is open.
      const std::optional<std::string> bytes = entry.bytes;
      const uint64_t version = entry.version;
      busy_ = true;
      lock.unlock();
      const bool done = bytes ? WriteFile(path, *bytes) : Remove(path);
      lock.lock();
      busy_ = false;
      // If version 3 was written while Queue made it 4, this result says nothing of the new bytes:
      // the entry stays, and is already queued for another turn.
      if (entry.version == version) {
        // A failed entry keeps its bytes, for the next try and for reads.
        entry.failing = !done;
        if (done && !entry.queued) pending_.erase(path);
      }
      idle_.notify_all();
    }
  }

  // Guards all the fields below, entries included.
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::map<fs::path, Entry> pending_;
  std::deque<fs::path> order_;
  std::set<fs::path> syncs_;
  bool started_ = false, busy_ = false;
};

}  // namespace

void SetDataFolder(const fs::path& folder) { dataFolder = folder; }

const fs::path& DataFolder() {
  // Code that runs without an app, as in a test, must not write into the working directory.
  if (dataFolder.empty()) {
    static const TemporaryFolder scratch;
    dataFolder = scratch.path();
  }
  return dataFolder;
}

fs::path PersistentFolder() { return DataFolder() / "files"; }

void SetAssetFolder(const fs::path& folder) { Assets() = folder; }
const fs::path& AssetFolder() { return Assets(); }
fs::path AssetPath(std::string_view relative) { return Assets() / relative; }

// The search may end with a folder that it never checked; this turns a missing one into an error.
void RequireAssets() {
  std::error_code error;
  if (!fs::is_directory(Assets(), error)) throw std::runtime_error("the asset folder is missing: " + Assets().string());
}

std::optional<std::string> ReadFile(const fs::path& path) {
  return ReadSmallFile(path, std::numeric_limits<size_t>::max()).bytes;
}

SmallFile ReadSmallFile(const fs::path& path, size_t most) {
  SmallFile read;
  if (auto queued = Writer::Get().Queued(path)) {
    read.bytes = *std::move(queued);
  } else if (const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); file >= 0) {
    struct stat facts {};
    // Opened without blocking, as a named pipe would otherwise hold the call until something
    // writes to it. Whatever is not a regular file is passed over and leaves the bytes absent.
    if (fstat(file, &facts) == 0 && S_ISREG(facts.st_mode)) {
      read.tooLarge = static_cast<uintmax_t>(facts.st_size) > most;
      if (!read.tooLarge) read.bytes = ReadUpTo(file, most, facts.st_size);
    }
    close(file);
  }
  // Catches what the size test above cannot: queued bytes, and a file that grew after its size was
  // taken.
  if (read.bytes && read.bytes->size() > most) read = {.tooLarge = true};
  if (read.tooLarge) LogWarning("{} is larger than {} bytes, and is taken for damaged", path.string(), most);
  return read;
}

std::optional<std::string> ReadAsset(std::string_view relative) { return ReadFile(AssetPath(relative)); }

bool WriteFile(const fs::path& path, std::string_view bytes) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  const std::string draft = path.string() + ".new";
  const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The order matters. The draft must be on disk before it takes the name, or a power cut could
  // leave the name on a file without its content.
  const bool written =
      file >= 0 && WriteAll(file, bytes) && fsync(file) == 0 && rename(draft.c_str(), path.c_str()) == 0;
  // Taken before close and remove, which may change errno.
  const std::error_code error(errno, std::generic_category());
  if (file >= 0) close(file);
  if (!written) {
    fs::remove(draft, ignored);
    LogError("cannot write {}: {}", path.string(), error.message());
    ReportMishap({Mishap::Kind::CannotWrite, path});
    return false;
  }
  Sync(path.parent_path());  // the rename itself lasts only once the folder is on disk
  return true;
}

bool WriteFileSoon(const fs::path& path, std::string bytes) { return Writer::Get().Queue(path, std::move(bytes)); }
void RemoveFileSoon(const fs::path& path) { Writer::Get().Queue(path, std::nullopt); }
void SyncFileSoon(const fs::path& path) { Writer::Get().QueueSync(path); }
bool FinishWrites() { return Writer::Get().Finish(); }

std::optional<fs::path> SetAside(const fs::path& path, bool tellThePlayer) {
  std::error_code error;
  std::string aside = path.string() + ".damaged";
  // The first copy has no number: save.damaged, then save.damaged-2, save.damaged-3, so no earlier
  // one is overwritten.
  for (int n = 2; fs::exists(aside, error); ++n) aside = fmt::format("{}.damaged-{}", path.string(), n);
  fs::rename(path, aside, error);
  if (error) {
    LogError("cannot set the damaged {} aside: {}", path.string(), error.message());
    return std::nullopt;
  }
  LogWarning("{} is damaged; it is kept as {}", path.string(), aside);
  if (tellThePlayer) ReportMishap({Mishap::Kind::Damaged, aside});
  return aside;
}

std::vector<fs::path> TemporaryParents() {
  std::vector<fs::path> parents;
  std::error_code missing;  // a TMPDIR that names no folder is passed over, as if unset
  if (fs::path named = fs::temp_directory_path(missing); !missing && !named.empty()) parents.push_back(named);
  // Tried second, and listed only once if it was already named.
  if (std::ranges::find(parents, fs::path("/tmp")) == parents.end()) parents.emplace_back("/tmp");
  return parents;
}

TemporaryFolder::TemporaryFolder() {
  int error = 0;
  for (const fs::path& parent : TemporaryParents()) {
    std::string name = (parent / "felimoor-XXXXXX").string();
    // Writes the name it chose over the X's, in place.
    if (mkdtemp(name.data())) {
      path_ = name;
      return;
    }
    // If no parent works, the error of the last one is thrown.
    error = errno;
  }
  throw std::system_error(error, std::generic_category(), "cannot make a temporary folder");
}

// A folder that cannot be removed is left behind, as a destructor must not throw.
TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace engine
