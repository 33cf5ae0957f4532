// The player's record and belongings, for the many that read and change them.
#pragma once

#include "core/data/save_data.h"

inline SaveData::Data& Player() { return SaveData::instance->data; }
inline ORMAccess& UserItems() { return *SaveData::instance->oRMAccess; }

// How the starter pack's offer stands, in Data::itemPack.
inline constexpr int StarterOffered = 1, StarterBought = 2, StarterExpired = 3;
