// How a part of a picture is shown: from the left, from the bottom, or clockwise from the top.
#pragma once

namespace engine {

enum class Fill { None, Horizontal, Vertical, Radial };

}  // namespace engine
