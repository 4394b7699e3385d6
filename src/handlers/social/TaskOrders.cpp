// Task orders of the own character added (96) and removed (98).
#include <memory>
#include <string>

#include "autoplay/LockGame.h"
#include "handlers/social/SocialCases.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/TaskOrder.h"

namespace qel::social {

namespace {

constexpr int kTaskMarker = 21;

}  // namespace

void taskOrderAdded(Message& m) {
  ByteReader& in = m.reader();
  // Each field gets its own statement because the evaluation order of call arguments is
  // unspecified, and the reader must advance in exactly this order.
  const int taskId = in.readByte();
  const int count = in.readInt();
  const int maxCount = in.readInt();
  std::string name = in.readUTF();
  std::string description = in.readUTF();
  const int killId = in.readUnsignedByte();
  const int mapId = in.readUnsignedByte();
  Char::gI().taskOrders.addElement(std::make_shared<TaskOrder>(
      taskId, count, maxCount, std::move(name), std::move(description), killId, mapId));
  startOwnMark(kTaskMarker);
  LockGame::releaseTaskOrder();
}

void taskOrderRemoved(Message& m) {
  const int kind = m.reader().readByte();
  auto& orders = Char::gI().taskOrders;
  for (int i = 0; i < orders.size(); ++i) {
    auto order = elementOrNull(orders, i);
    // Null entries are skipped and the first match ends the loop, so a second order with the same
    // id would stay. Without a match the list is unchanged, yet the mark and the release below
    // still happen.
    if (order && order->taskId == kind) {
      orders.removeElement(order);
      break;
    }
  }
  startOwnMark(kTaskMarker);
  LockGame::releaseOrderRemoved();
}

}  // namespace qel::social
