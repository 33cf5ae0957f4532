// Small things that the source files of stage play share.
#pragma once

#include <string>

#include "core/data/player.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/nodes.h"
#include "core/number_text.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "progression/stage_data.h"
#include "progression/world_manager.h"

namespace stage {

namespace tween = engine::tween;
using engine::Call;
using engine::Ease;
using engine::Vec2;
using engine::Vec3;
using Sound = MainManager::SoundType;

inline std::string OutOfMovesText() { return Localized("もう移動できません！！", "Can not be moved!!"); }

inline float MoveTowards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

inline bool MasterOpen() { return SaveData::instance->oRMAccessMst && SaveData::instance->oRMAccessMst->dbManager; }
inline bool OwnsCat(int catNo) {
  return UserItems().GetDataItemOne(ORMAccess::CategoryType::Cat, catNo, 0).has_value();
}

// Whether the player has yet to clear this stage of the Normal world.
inline bool NeverRecorded(int stageNumber) { return std::ssize(Player().stageStars) < stageNumber; }

}  // namespace stage
