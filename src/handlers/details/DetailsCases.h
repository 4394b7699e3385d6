#pragma once
// The family cases of item details, clan, party, friends, prompts, rewards and the own item
// containers.
// Each answers whether it handled the sub-command; it reads nothing from a sub-command it does
// not handle. Reader thread, slot lock held.
#include "net/Message.h"

namespace qel::details {

bool notMap(int sub, Message& m);       // -28 family
bool subCommand(int sub, Message& m);   // -30 family

}  // namespace qel::details
