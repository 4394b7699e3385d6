#pragma once
// The family cases of monster templates and souls, server-added monsters, effects, other
// characters' updates, timed effects and pets.
// Each answers whether it handled the sub-command; it reads nothing from a sub-command it does
// not handle. Reader thread, slot lock held.
#include "net/Message.h"

namespace qel::monsters {

bool notMap(int sub, Message& m);       // -28 family
bool subCommand(int sub, Message& m);   // -30 family

}  // namespace qel::monsters
