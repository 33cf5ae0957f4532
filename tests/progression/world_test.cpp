/*
 * Checks how WorldManager and StageData choose a stage's number, data and stars for the current
 * mode. Both keep their state in statics, so a test sets the mode or an event flag first and then
 * asks. Ordinary modes store their progress, while an endless event puts a template in place of
 * the stage and must leave the player's own stage and stars as they were.
 */
#include "board/block_manager.h"
#include "engine/io/settings.h"
#include "online/event_ranking_manager.h"
#include "progression/hub_test.h"
#include "stage/stage_mode_manager.h"

namespace {

using WorldTest = HubTest;
using Offset = StageData::DataOffset;

TEST_F(WorldTest, EachModeKeepsItsOwnStageAndStars) {
  const std::pair<Mode, int> bases[] = {{Mode::Normal, 0},      {Mode::Difficult, 2000}, {Mode::Event1, 10000},
                                        {Mode::Monday, 3000},   {Mode::Tuesday, 4000},   {Mode::Wednesday, 5000},
                                        {Mode::Thursday, 6000}, {Mode::Friday, 7000},    {Mode::Saturday_Sunday, 8000}};
  for (const auto& [mode, base] : bases) {
    WorldManager::worldMode = mode;
    // The mode before this one has just been set to stage 1, so -1 here shows that the number
    // isn't shared.
    EXPECT_EQ(WorldManager::GetStageNumber(), -1);
    WorldManager::SetStageNumber(1);
    EXPECT_EQ(WorldManager::GetStageNumberAsServer(), base + 1);
    EXPECT_GE(WorldManager::GetStageValue(Offset::BlockColorTotal), 3);
    // Gives modes that follow one another different stars, so that a mix-up between their lists
    // would show after the relaunch.
    const int stars = static_cast<int>(mode) % 3 + 1;
    EXPECT_TRUE(WorldManager::SaveStarData({stars}, 1, stars));
  }
  Relaunch();
  for (const auto& [mode, base] : bases) {
    EXPECT_THAT(*WorldManager::GetStageStars(mode), testing::ElementsAre(static_cast<int>(mode) % 3 + 1));
  }

  // A mode without any stage data must be answered with -1, nullptr or false, and not with another
  // mode's data.
  WorldManager::worldMode = Mode{9};
  EXPECT_EQ(WorldManager::GetStageTotal(), -1);
  EXPECT_EQ(WorldManager::GetStageData(), nullptr);
  EXPECT_FALSE(WorldManager::SaveStarData({1}, 1, 1));
}

TEST_F(WorldTest, AnEndlessEventPlaysItsTemplateAndStoresNothing) {
  StageData::SetEventStageData(4, 90, 7, 8);
  StageData::EndlessEventFlag(true);
  WorldManager::SetStageNumber(6);
  EXPECT_EQ(WorldManager::GetStageValue(Offset::TimeTotal), 90);
  // The board is 7 rows of 8 cells, all filled with 0: 7 × 8 = 56.
  EXPECT_EQ(WorldManager::GetStageData(0, Offset::Blocks), std::string(56, '0'));
  EXPECT_EQ(BlockManager::EventStageHeight, 7);
  EXPECT_EQ(StageData::InitTutorialStageData(1), -1);

  WeeklyEventRankingManager::EventId = 12;
  StageModeManager::WeeklyEvent = true;
  // A weekly event has a number range of its own: 1000 + 12, whatever stage was set.
  EXPECT_EQ(WorldManager::GetStageNumberAsServer(), 1012);
  // The save reports success so that the caller carries on, yet the star total stays 0.
  EXPECT_TRUE(WorldManager::SaveStarData({3}, 1, 3));
  EXPECT_EQ(WorldManager::getStageStarsNumAll(), 0);
}

TEST_F(WorldTest, AnEndlessEventGivesThePlayersStageBackWhenItEnds) {
  // A stage chosen during the event stands.
  for (const auto& [mode, chosen, after] :
       {std::tuple{Mode::Normal, 1, 12}, {Mode::Difficult, 1, 12}, {Mode::Normal, 5, 5}}) {
    WorldManager::worldMode = mode;
    WorldManager::SetStageNumber(12);
    StageData::EndlessEventFlag(true);
    // Raised twice on purpose. The second time must not take the event's stage 1 for the player's
    // and lose the 12.
    StageData::EndlessEventFlag(true);
    EXPECT_EQ(WorldManager::HeldStageNumber(mode), 1);
    WorldManager::SetStageNumber(chosen);
    StageData::EndlessEventFlag(false);
    EXPECT_EQ(WorldManager::GetStageNumber(), after);
    // Lowering the flag again must not restore a second time.
    StageData::EndlessEventFlag(false);
    EXPECT_EQ(WorldManager::GetStageNumber(), after);
  }
}

TEST_F(WorldTest, TheOldMapEventFollowsItsDataNumber) {
  WorldManager::SetWorld(Mode::Event1);
  EXPECT_TRUE(StageData::OldMapFlag && StageData::EventTicketFlag);
  // Number 2 has a board of its own. 5 and -1 must give an answer too, the same 21 moves as number
  // 0.
  for (const auto& [number, moves] : {std::pair{0, "21"}, {2, "17"}, {5, "21"}, {-1, "21"}}) {
    Event1StageData::EventDataNo = number;
    EXPECT_EQ(WorldManager::GetStageData(0, Offset::TouchTotal), moves);
  }
  WorldManager::SetPrevWorld();
  EXPECT_EQ(WorldManager::worldMode, Mode::Normal);
  EXPECT_FALSE(StageData::OldMapFlag || StageData::NotUpdateFlag);
}

TEST_F(WorldTest, OnlyAListedDeviceHasEveryStageOpen) {
  engine::settings::Set("debug.device_ids", R"(["123"])");
  WorldManager::InitDebugDevice();
  EXPECT_TRUE(data().stageStars.empty());
  Global::deviceId = "123";
  WorldManager::InitDebugDevice();
  // The star total equals the number of stages, as one star for each would give.
  EXPECT_EQ(WorldManager::getStageStarsNumAll(), StageData::stageTotal());
}

}  // namespace
