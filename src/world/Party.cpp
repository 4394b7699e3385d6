/*
 * Builds party rows and keeps their links to the characters on the map. The rows hold shared
 * pointers, so a departed character stays alive until relinkMembers replaces the link or
 * unlinkMember clears it.
 */
#include "world/Party.h"

#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {

Party::Party(int classId, int level, std::string name, int size)
    : name(std::move(name)), level(level), size(size), iconId(classIcon(classId)) {}

Party::Party(int charId, int classId, std::string name, bool isLock)
    : name(std::move(name)), charId(charId), iconId(classIcon(classId)), isLock(isLock) {
  auto me = Char::gIPtr();
  c = charId == me->charID ? me : GameScr::findCharById(charId);
}

int16_t Party::classIcon(int classId) {
  static constexpr int16_t kIcons[] = {647, 1182, 1181, 643, 645, 676, 1119};
  // Class 1 gives 1182; 7 or -1 gives 0 without reading the table.
  return classId >= 0 && classId < 7 ? kIcons[classId] : 0;
}

void Party::relinkMembers() {
  auto& rows = GameScr::st().vParty;
  for (int i = 0; i < rows.size(); ++i) {
    auto row = rows.elementAt(i);
    // The own row keeps the link its constructor made.
    if (!row || row->charId == Char::gI().charID) continue;
    row->c = GameScr::findCharById(row->charId);
  }
}

void Party::unlinkMember(int charId) {
  auto& rows = GameScr::st().vParty;
  for (int i = 0; i < rows.size(); ++i) {
    auto row = rows.elementAt(i);
    if (row && row->charId == charId) {
      row->c.reset();
      return;
    }
  }
}

}  // namespace qel
