/*
 * Builds both tabs once at the start by copying template rows down a column, then refreshes only
 * the play time each frame. CreateRecords has to run before the first OnFrame, because it keeps
 * the label that OnFrame writes to. The other values and the trophies stay as they were when the
 * rows were made.
 */
#include "core/hub/record_manager.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "core/nodes.h"
#include "core/number_text.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"

namespace {

constexpr int TrophiesAMetal = 5;

}  // namespace

std::string RecordManager::FormatPlayTime(double seconds) {
  // For example, 90061.9 seconds become 90061: one day with 3661 seconds left, shown as
  // "1.01:01:01".
  const auto whole = engine::Truncate<long long>(seconds);
  const std::string time = ClockText(whole % 86400);
  return whole < 86400 ? time : fmt::format("{}.{}", whole / 86400, time);
}

void RecordManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, SwitchTab); }

void RecordManager::OnStart() {
  CreateRecords();
  CreateTrophies();
  SwitchTab("Record");
}

void RecordManager::CreateRecords() {
  const auto& data = Player();
  const struct {
    const char *title, *icon;
    std::string value;
  } records[] = {
      {"Play time", "icon_clock", FormatPlayTime(data.playTime)},
      {"Logins", "icon_calendar", std::to_string(data.loginTotal)},
      {"Clear stage", "icon_map", std::to_string(data.stageStars.size())},
      {"Endless score", "icon_crown", std::to_string(data.endressScore)},
  };
  int index = 0;
  for (const auto& record : records) {
    const RecordIndex& row = CopyOf(recordIndexOriginal, {0, -recordIndexHeight * index});
    row.titleText->text(record.title);
    row.valueText->text(record.value);
    row.icon->spriteName(record.icon);
    // The play time must stay the first record, since the label of row 0 is the one kept for
    // OnFrame.
    if (index++ == 0) playTimeText = row.valueText;
  }
}

void RecordManager::CreateTrophies() {
  const auto& data = Player();
  const struct {
    const char *title, *picture;
    int reached;
    std::array<int, 15> goals;
  } groups[] = {
      {"hour play",
       "time",
       engine::Truncate(data.playTime / 3600.0),
       {1, 3, 5, 7, 10, 15, 20, 30, 40, 50, 60, 75, 100, 150, 300}},
      {"logins", "login", data.loginTotal, {3, 5, 10, 20, 30, 50, 100, 150, 200, 300, 400, 500, 600, 750, 1000}},
      {"stage clear",
       "stage",
       static_cast<int>(data.stageStars.size()),
       {3, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 100, 110, 120, 150}},
  };
  // The index runs on across the groups, so all trophies form one column: the first login trophy
  // is row 15.
  int index = 0;
  for (const auto& group : groups) {
    for (int rank = 0; rank < std::ssize(group.goals); ++rank) {
      const TrophyIndex& row = CopyOf(trophyIndexOriginal, {0, -trophyIndexHeight * index++});
      row.titleText->text(fmt::format("{} {}", group.goals[rank], group.title));
      // Five goals share a picture: ranks 0 to 4 give 1, 5 to 9 give 2 and 10 to 14 give 3. The 50
      // stage goal has rank 7, so it uses "trophy_stage_2".
      row.trophy->spriteName(fmt::format("trophy_{}_{}", group.picture, rank / TrophiesAMetal + 1));
      // Goals not yet reached are drawn faintly. Hours were cut to whole ones, so 10799 seconds
      // count as 2 and miss the 3 hour goal.
      row.trophy->color = engine::White.WithAlpha(group.reached >= group.goals[rank] ? 1 : 0.3f);
    }
  }
}

void RecordManager::OnFrame() { playTimeText->text(FormatPlayTime(MainManager::instance->playTimeTotal)); }

void RecordManager::SwitchTab(const std::string& tabName) {
  // An unknown name keeps the current tab, but the lists below still scroll back to their start.
  if (tabName == "Record" || tabName == "Trophy") recordWindowFlag = tabName == "Record";
  recordWindow->SetActive(recordWindowFlag);
  trophyWindow->SetActive(!recordWindowFlag);
  recordTabFilter->SetActive(!recordWindowFlag);
  trophyTabFilter->SetActive(recordWindowFlag);
  for (const auto& list : lists) list->ResetPosition();
}
