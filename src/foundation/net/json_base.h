// What every reply of the third request layer carries.
#pragma once

#include <string>

#include "engine/io/record.h"

namespace HV::Json {

struct JsonBase {
  bool eof = false;  // the server finished the request normally
  std::string error;
  std::string serverDateTime;
  RECORD_FIELDS(eof, error, serverDateTime)
};

}  // namespace HV::Json
