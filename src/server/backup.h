// The copies of a player's belongings and room that the game uploads.
#pragma once

#include <map>
#include <string>

#include "server/request.h"

namespace server {

// Uploaded texts by field name.
using Fields = std::map<std::string, std::string, std::less<>>;

// "cat_state", a field for each kind of furniture, "sale", and "h", "c", "f", "t" for the dress-up parts.
Fields Belongings(Request& request, int userId);
// The room as visitors see it: "cats", "bowl", "curtain" and so on. Empty until one has been uploaded.
Fields RoomCopy(Request& request, int userId);

// The numbers of a text such as "3_-1_0"; refuses anything else.
std::vector<int> Numbers(std::string_view text);

}  // namespace server
