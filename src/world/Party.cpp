#include "world/Party.h"

#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {

namespace {
std::shared_ptr<Char> linkFor(int charId) {
  std::shared_ptr<Char> me = Char::gIPtr();
  if (me->charID == charId) return me;
  return GameScr::gameAE(charId);
}
}  // namespace

Party::Party(int charId, int classId, std::string name, bool isLock)
    : charId(charId), classId(classId), name(std::move(name)), isLock(isLock), c(linkFor(charId)) {}

void Party::gameAA() {
  for (const auto& row : GameScr::st().vParty.snapshot())
    if (row) row->c = linkFor(row->charId);
}

}  // namespace qel
