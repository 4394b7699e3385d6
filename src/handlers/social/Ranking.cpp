// The challenge ranking list (121).
#include <memory>

#include "handlers/social/SocialCases.h"
#include "screen/GameScr.h"
#include "world/Ranked.h"

namespace qel::social {

void ranking(Message& m) {
  ByteReader& in = m.reader();
  auto& list = GameScr::st().vList;
  // Also drops rows the match list left here, which are of another type.
  list.removeAllElements();
  // Read unsigned, unlike the match list's count: 200 means 200 rows, where a signed byte would be
  // -56 and give none.
  const int n = in.readUnsignedByte();
  for (int i = 0; i < n; ++i) {
    auto row = std::make_shared<Ranked>();
    row->name = in.readUTF();
    row->rank = in.readInt();
    row->text2 = in.readUTF();
    list.addElement(row);
  }
  GameScr::gI().openRankedList();
}

}  // namespace qel::social
