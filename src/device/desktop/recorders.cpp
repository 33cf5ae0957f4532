/*
 * Writes analytics events and planned notifications to two text files instead of sending them.
 * Both recorders format one line with tabs between its parts and pass it to a Journal, which
 * rewrites its file with the newest lines. Permission and dependency answers are posted, so they
 * come after the request has returned.
 */
#include <fmt/format.h>

#include "device/analytics.h"
#include "device/desktop/stand_ins.h"
#include "device/notifications.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"
#include "engine/text/strings.h"

namespace device::desktop {
namespace {

// A file under "device" that holds the newest lines written to it.
class Journal {
 public:
  explicit Journal(std::string_view name) : file_(engine::DataFolder() / "device" / name) {}

  void Add(std::string line) {
    // The whole file is read back for each line, so lines from earlier runs count towards the
    // limit too. A file that is too large is set aside and the journal starts afresh.
    const engine::SmallFile kept = engine::ReadSmallFile(file_, engine::SmallFileBound);
    if (kept.tooLarge) engine::SetAside(file_, false);
    std::vector<std::string> lines = engine::Split(kept.bytes.value_or(""), "\n");
    lines.back() = std::move(line);  // in place of the nothing after the last line break
    // With 101 lines the first one goes and the newest 100 stay.
    if (lines.size() > LinesKept) lines.erase(lines.begin(), lines.end() - LinesKept);
    engine::WriteFileSoon(file_, engine::Join(lines, "\n") + "\n");
  }

  void Clear() { engine::RemoveFileSoon(file_); }

 private:
  static constexpr size_t LinesKept = 100;

  std::filesystem::path file_;
};

class RecordedAnalytics : public Analytics {
 public:
  void CheckAndFixDependencies(std::function<void(bool)> done) override {
    engine::world::Post([done] { done(true); });
  }
  void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) override { properties_[name] = value; }
  // The id is the account's key, so only the fact of it is kept.
  void SetUserId(const std::string& id) override { identified_ = !id.empty(); }

  void LogEvent(const std::string& name) override {
    // Events logged while collection is off are dropped, not held back for later, and collection
    // starts off.
    if (!collecting_) return;
    std::string line = fmt::format("{}\t{}\tuser={}", engine::clock::Today().Format(), name, identified_ ? "***" : "");
    // The map is ordered by name, so the properties follow in the same order on every line.
    for (const auto& [property, value] : properties_) line += fmt::format("\t{}={}", property, value);
    events_.Add(std::move(line));
  }

  // Forgets the user, the properties and the written events, but leaves collection switched as it
  // was.
  void ResetData() override {
    identified_ = false;
    properties_.clear();
    events_.Clear();
  }

 private:
  Journal events_{"analytics.txt"};
  std::map<std::string, std::string> properties_;
  bool collecting_ = false, identified_ = false;
};

// Nothing of the game runs once its window is closed, so the plan is only written down.
class RecordedNotifications : public Notifications {
 public:
  // One channel is remembered, the last registered; Schedule ignores notifications for another.
  void RegisterChannel(const Channel& channel) override { channelId_ = channel.id; }

  void Schedule(const Notification& notification, const std::string& channelId) override {
    if (channelId != channelId_) return;
    planned_.Add(fmt::format("{}\t{}\t{}", engine::DateTime::FromTicks(notification.fireTime).Format(),
                             notification.title, notification.text));
  }

  // Removes the whole file, so plans written by earlier runs go as well.
  void CancelAll() override { planned_.Clear(); }

  void RequestPermission() override {
    // Stays pending until the post runs and reads the setting, so the game sees the same steps as
    // with a real prompt.
    permission_ = Permission::RequestPending;
    engine::world::Post([this] {
      permission_ = engine::settings::Flag("device.allow_notifications") ? Permission::Allowed : Permission::Denied;
    });
  }

  Permission permission() const override { return permission_; }

 private:
  Journal planned_{"notifications.txt"};
  std::string channelId_;
  Permission permission_ = Permission::NotRequested;
};

}  // namespace

void ProvideRecorders() {
  Analytics::platform = std::make_unique<RecordedAnalytics>();
  Notifications::platform = std::make_unique<RecordedNotifications>();
}

}  // namespace device::desktop
