// What must hold of the player's record whatever the player or the server does.
#pragma once

#include <string>

#include "engine/io/record.h"

namespace drive {

// What only the removal of the account may take away.
struct Holdings {
  int stages = 0, stars = 0;
  int cats = 0;  // Those given away count too: their rows stay.
  std::string accountKey;

  RECORD_FIELDS(stages, stars, cats, accountKey)
};

// As the running game has them.
Holdings CurrentHoldings();

// Throws on a negative currency or on anything lost since `known`, which it then brings up to date.
void Audit(Holdings& known);

}  // namespace drive
