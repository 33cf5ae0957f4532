// Everything that depends on a block's type alone. The board holds one record a type (attribute_table.cpp), and the
// game calls it Block::Attribute.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/block_type.h"
#include "core/call_method.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/sprite.h"

class Block;
class BossGauge;

// What a spray of particles is made of: the name of their picture, found once for every spray that shows it.
using ParticleMaterial = engine::SpriteName;

struct BlockAttribute {
  using Types = std::vector<BlockType>;
  static constexpr int Never = 100;  // a run longer than any board

  // A type with a picture for each colour.
  bool coloured() const { return spriteNames.size() >= 4; }

  std::vector<engine::SpriteName> spriteNames;  // by colour
  engine::Vec3 spriteScale{1, 1, 1};
  engine::Vec3 onSpriteScale{1, 1, 1};
  ParticleMaterial explosionMaterial;
  bool clearBlockFlag = false;  // collected when it reaches the bottom
  bool emptyFlag = false;
  bool sideReleaseFlag = false;         // hit by a release beside it
  bool sideSpecialReleaseFlag = false;  // and goes off when it is
  bool swapPossible = true;
  bool swapSuccess = true;  // without it, only a listed partner makes a swap stand
  bool releasePossible = true;
  bool lineXReleaseFlag = false;
  bool lineYReleaseFlag = false;
  bool sameColorReleaseFlag = false;
  bool nineReleaseFlag = false;
  bool plusReleaseFlag = false;
  bool sameCheckFlag = true;       // takes part in runs
  int specialCreateSameX = Never;  // the length of a row run that makes this type
  int specialCreateSameY = Never;
  bool specialCreateCross = false;  // made where two runs cross
  int autoCreateProbability = 0;    // one new block in so many is of this type
  Types releaseChangeType;          // a release leaves one of these in its place
  bool fallFlag = true;
  engine::SpriteName onSpriteName;  // the overlay
  bool throughFlag = false;         // blocks fall past it
  bool autoRelease = false;
  bool autoMoveFlag = false;
  bool autoLongSwapFlag = false;
  bool autoColorChangeFlag = false;
  bool backgroundUse = true;
  bool explosionParticlePlay = true;
  float slowScale = 1;
  float slowTime = 0;
  bool swapReleaseFlag = false;      // released by being swapped
  bool swapPossibleAllFlag = false;  // any swap with it stands
  int lifePoint = 1;
  bool enemyFlag = false;
  bool bossFlag = false;  // its life shows on a gauge
  bool eatFlag = false;
  bool inedibleFlag = false;
  bool inBlackHoleFlag = false;
  bool inRebornLockFlag = false;
  bool randomReleaseFlag = false;
  bool restTouchTimeBombFlag = false;
  bool restTouchEnemyFlag = false;
  int timeBombCount = -1;
  int onlyColor = -1;

  // Partners with which a swap stands without a run, and the combo that each of them sets off.
  Types swapPossibleTypeList;
  Types swapReleaseTypeCrossReleaseList;
  Types swapReleaseTypeNineCrossReleaseList;
  Types swapReleaseTypeNineBombList;
  Types swapReleaseTypeSameColorList;
  Types swapReleaseTypeSameColorLineReleaseList;
  Types swapReleaseTypeDoubleSameColorReleaseList;
  Types swapReleaseTypeAllReleaseList;
  Types specialBlockToHinderList;

  // By colour.
  std::vector<ParticleMaterial> particleMaterialList;
  std::vector<ParticleMaterial> bonusParticleMaterialList;
  std::vector<ParticleMaterial> bigParticleMaterialList;

  std::vector<CallMethod> releaseTweenStartMethodList;
  std::vector<CallMethod> releaseFinishMethodList;
  std::function<void(Block&)> releaseTweenStartMethodListBlock;
  std::function<void(Block&)> releaseTweenFinishMethodListBlock;
  engine::Ref<BossGauge> bossGauge;  // shared by every block of the type
};
