// The match list (100).
#include <memory>

#include "handlers/social/SocialCases.h"
#include "screen/GameScr.h"
#include "world/DunItem.h"

namespace qel::social {

void matchList(Message& m) {
  ByteReader& in = m.reader();
  auto& list = GameScr::st().vList;
  // The ranking case fills this same list with rows of another type, so old rows must go first.
  list.removeAllElements();
  // A count byte of 0xFF reads as -1 and gives an empty list, not 255 rows.
  const int n = in.readByte();
  for (int i = 0; i < n; ++i) {
    auto row = std::make_shared<DunItem>();
    row->id = in.readByte();
    row->name1 = in.readUTF();
    row->name2 = in.readUTF();
    list.addElement(row);
  }
  GameScr::gI().openDunList();
}

}  // namespace qel::social
