// Movement, map and zone requests.
#include "net/service/Service.h"

namespace qel {

void Service::charMove(int x, int y) {
  SlotScope scope;
  // A report of the last position sent is not repeated.
  if (x == xx && y == yy) return;
  emit("Service.charMove", 1, kPlain, [&](ByteWriter& w) {
    w.writeShort(x);
    w.writeShort(y);
    xx = x;
    yy = y;
  });
}

void Service::requestChangeMap() {
  emit("Service.requestChangeMap", -17);
}
void Service::openUIZone() {
  emit("Service.openUIZone", 36);
}

void Service::requestChangeZone(int zone, int itemIndex) {
  emit("Service.requestChangeZone", 28, kPlain, [&](ByteWriter& w) {
    w.writeByte(zone);
    w.writeByte(itemIndex);
  });
}

void Service::returnTownFromDead() {
  emit("Service.returnTownFromDead", -9);
}
void Service::wakeUpFromDead() {
  emit("Service.wakeUpFromDead", -10);
}

}  // namespace qel
