// The desktop's store, with the sheet on which a purchase is accepted or cancelled.
#pragma once

#include "engine/scene/node.h"

namespace scenes {

void BuildDesktopStore(engine::Node& node);

}  // namespace scenes
