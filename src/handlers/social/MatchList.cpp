// The match list (100). Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "screen/GameScr.h"
#include "world/DunItem.h"

namespace qel {

void Controller::readMatchList(Message& msg) {
  ByteReader& in = msg.reader();
  const int n = in.readByte();
  auto& list = GameScr::st().vList;
  list.removeAllElements();
  for (int i = 0; i < n; ++i) {
    auto row = std::make_shared<DunItem>();
    row->id = in.readByte();
    row->name1 = in.readUTF();
    row->name2 = in.readUTF();
    list.addElement(row);
  }
}

}  // namespace qel
