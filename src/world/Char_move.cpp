// The character's movement ordered by the server.
//
// Minimal form for the dispatcher: the move-point append.
#include "world/Char.h"

namespace qel {

void Char::gameAA(Char& c, int x, int y) {
  c.vMovePoints.addElement(std::make_shared<MovePoint>(x, y));
  c.statusMe = 6;
}

}  // namespace qel
