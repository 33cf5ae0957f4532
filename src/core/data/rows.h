// The rows of the two databases. Their fields are named as their columns are.
#pragma once

#include <optional>
#include <string>

#include "engine/io/record.h"

// clang-format off
// ORMAccess::CategoryType
enum class ItemCategory {
  Cat = 1, Bed, Bowl, Board, Floor, Curtain, Food, Wall, Window, Mat, Dangle, Toy, Ball, Stand, Sofa, Slide,
  Head, Clothes, Face, Tail, Sale, Max,
};
// clang-format on

// ORMAccess::UseFlagType
enum class ItemUseFlag {
  Sell = -5,         // given away
  CouplingEnd = -4,  // its mix is over and waits for the player
  Coupling = -3,     // mixing
  Waiting = -2,      // acquired, but not yet confirmed by the server
  Get = -1,          // owned
  Cage1 = 0,         // in the room
};

// DressUp::Type. The names are parts of sprite names too.
enum class DressType { head, clothes, face, tail, Max };
inline constexpr DressType AllDressTypes[] = {DressType::head, DressType::clothes, DressType::face, DressType::tail};

struct Tbl_Data_Int {
  int Id = 0, Data = 0;
  RECORD_FIELDS(Id, Data)
};

struct Tbl_Data_Str {
  int Id = 0;
  std::string Data;
  RECORD_FIELDS(Id, Data)
};

struct Tbl_Stage {
  int Game_Mode = 0, Stage_Id = 0, Stage_Data = 0;
  RECORD_FIELDS(Game_Mode, Stage_Id, Stage_Data)
};

// One owned thing. state03 tells apart the rows of one item; the other states depend on the category:
//
//              use_flag           state01       state02   state04        state05
//   cat        ItemUseFlag        strokes       meals     size, percent  seconds left of its mix
//   furniture  ItemUseFlag        x             y                        ORMAccess::State05Type
//   dress      SaveData::UseFlag  pieces
//   sale       purchases, or -1   seconds left  duration
struct Tbl_User_Item {
  int category_id = 0, item_id = 0, use_flag = 0;
  int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0;
  int state06 = 0, state07 = 0, state08 = 0, state09 = 0, state10 = 0;  // never stored
  std::string name;
  RECORD_FIELDS(category_id, item_id, use_flag, state01, state02, state03, state04, state05, name)

  ItemUseFlag useFlag() const { return static_cast<ItemUseFlag>(use_flag); }
};

struct Tbl_Score {
  int Score = 0;
  std::string Name, CountryCode, InsertTime;
  RECORD_FIELDS(Score, Name, CountryCode, InsertTime)
};

struct Tbl_Utility {
  int id = 0;
  RECORD_FIELDS(id)
};

struct Mst_Cat {
  int id = 0;
  std::string name, name_en;
  int image_id = 0;
  int stage_no = 0;  // below 0, an ORMAccessMst::SpecialStageNo
  int condition_patterns1 = 0, condition_patterns1_value = 0;
  int condition_patterns2 = 0, condition_patterns2_value = 0;
  int condition_patterns3 = 0, condition_patterns3_value = 0;
  std::string description, description_en;
  RECORD_FIELDS(id, name, name_en, image_id, stage_no, condition_patterns1, condition_patterns1_value,
                condition_patterns2, condition_patterns2_value, condition_patterns3, condition_patterns3_value,
                description, description_en)
};

struct Mst_Level {
  int id = 0, star = 0, item_type = 0, item_num = 0;
  RECORD_FIELDS(id, star, item_type, item_num)
};
