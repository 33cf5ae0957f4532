// The present box, and the events that fill it.
#pragma once

#include <string>

#include "server/request.h"

namespace server {

void GivePresent(Request& request, int userId, int category, int item, int amount, const std::string& message);

struct Account;
// Puts the prizes of the ended events that the account took part in into its box, once. In events.cpp.
void SettleEvents(Request& request, const Account& account);

}  // namespace server
