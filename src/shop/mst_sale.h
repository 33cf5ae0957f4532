// A timed offer as the server publishes it.
#pragma once

#include <string>

#include "engine/io/record.h"

struct Mst_Sale {
  int id = 0;
  int scene = 0;           // 1: only in the room, 2: only on the stage select
  std::string product_id;  // empty: priced in diamonds
  std::string item_info;   // "category_itemNo_num,..."
  int before = 0, after = 0;
  int conditions_1 = 0, conditions_2 = 0, conditions_3 = 0;
  int conditions_1_num = 0, conditions_2_num = 0, conditions_3_num = 0;
  int loop = 0;     // days until it comes back; 0: never
  int forcing = 0;  // 1: its window opens at first sight
  int need_ver = 0;
  int sale_time = 0;  // seconds of the player's own countdown; without one it runs until end_time
  std::string title_jp, title_en, end_time;
  RECORD_FIELDS(id, scene, product_id, item_info, before, after, conditions_1, conditions_2, conditions_3,
                conditions_1_num, conditions_2_num, conditions_3_num, loop, forcing, need_ver, sale_time, title_jp,
                title_en, end_time)
};
