// What the shop says about each piece of furniture. One Japanese text serves both languages.
#pragma once

#include "shop/item_types.h"

namespace shop {

const char* FurnitureDescription(Category category, int itemNumber);

}  // namespace shop
