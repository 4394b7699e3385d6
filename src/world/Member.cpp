/*
 * Fills a clan list row, resolving the class id to an icon id once, at construction.
 */
#include "world/Member.h"

#include "world/Party.h"

namespace qel {

Member::Member(int classId, int level, int type, std::string name, int pointClan, bool isOnline)
    : name(std::move(name)),
      iconId(Party::classIcon(classId)),
      level(level),
      type(type),
      pointClan(pointClan),
      isOnline(isOnline) {}

}  // namespace qel
