// What nearly every component needs. Widgets come from their own headers under engine/ui/.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
