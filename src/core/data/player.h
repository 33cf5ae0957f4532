// The player's record, for the many that read and change it.
#pragma once

#include "core/data/save_data.h"

inline SaveData::Data& Player() { return SaveData::instance->data; }

// How the starter pack's offer stands, in Data::itemPack.
inline constexpr int StarterOffered = 1, StarterBought = 2, StarterExpired = 3;
