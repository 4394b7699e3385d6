// Party membership and the order-task lookup.
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Party.h"
#include "world/TaskOrder.h"

namespace qel {

// Looks for this character's own charID in the shared party list; null rows are skipped.
bool Char::Party() const {
  auto& rows = GameScr::st().vParty;
  for (int i = 0; i < rows.size(); ++i) {
    auto row = rows.elementAt(i);
    if (row && row->charId == charID) return true;
  }
  return false;
}

// Searches the list of gI(), not of this object; the first match wins, null if none.
std::shared_ptr<TaskOrder> Char::findTaskOrder(int taskId) {
  auto& orders = gI().taskOrders;
  for (int i = 0; i < orders.size(); ++i) {
    auto t = orders.elementAt(i);
    if (t && t->taskId == taskId) return t;
  }
  return nullptr;
}

}  // namespace qel
