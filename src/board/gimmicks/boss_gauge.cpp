/*
 * Keeps one row of gauges, copied from a hidden template and placed bossGaugeSpanX apart in order
 * of creation.
 */
#include "board/gimmicks/boss_gauge.h"

#include "board/block_manager.h"
#include "core/nodes.h"

using namespace engine;

namespace {

constexpr float LeaveTime = 2;

Vec3 Slot(std::size_t index) { return {BlockManager::bossGaugeSpanX * index, 0, 0}; }

}  // namespace

void BlockManager::InitBossGauge() { SetActive(bossGaugeOriginal, false); }

void BlockManager::CreateBossGauge(std::string_view faceSpriteName, const Block& block) {
  if (!bossGaugeOriginal) return;
  BossGauge& gauge = *bossGauges.emplace_back(CopyOf(bossGaugeOriginal));
  gauge.face->spriteName(faceSpriteName);
  attribute(block.type).bossGauge = gauge;
  // A lone gauge stays where the template put it.
  if (bossGauges.size() == 1) return;
  for (std::size_t i = 0; i < bossGauges.size(); ++i) bossGauges[i]->node().localPosition = Slot(i);
}

// Removing a gauge that is no longer listed does nothing. The erase comes before the moves, so the
// later gauges already have their new index: the one from slot 2 slides to slot 1 while the
// removed one shrinks.
void BlockManager::RemoveBossGauge(BossGauge& gauge) {
  if (std::erase(bossGauges, &gauge) == 0) return;
  tween::ScaleBy(gauge, Vec3(0.01f), {.time = LeaveTime});
  for (std::size_t i = 0; i < bossGauges.size(); ++i) tween::MoveTo(bossGauges[i], Slot(i), {.time = LeaveTime});
}
