// Account protection and the other not-map requests.
#include "net/service/Service.h"

namespace qel {

// Packs each request into one message of the messageNotMap family, where the negative number
// beside the family selects the request. The same numbers recur under messageSubCommand, where
// -105 is boxCoinIn, so family and number must be read as a pair. The order of the writes is the
// layout on the wire. The lambdas capture parameters by reference, so emit has to run them before
// the method returns.
void Service::activeAccProtect(int code) {
  emitInt("Service.activeAccProtect", messageNotMap, -105, code);
}

// Old code first, then new. Both are ints, so a swap would still give a well-formed message.
void Service::updateActive(int oldCode, int newCode) {
  emit("Service.updateActive", messageNotMap, -104, [&](ByteWriter& w) {
    w.writeInt(oldCode);
    w.writeInt(newCode);
  });
}

void Service::openLockAccProtect(int code) {
  emitInt("Service.openLockAccProtect", messageNotMap, -103, code);
}

void Service::clearAccProtect(int code) {
  emitInt("Service.clearAccProtect", messageNotMap, -102, code);
}

// The value goes out before the name, the reverse of the parameter order.
void Service::changeName(const std::string& name, int value) {
  emit("Service.changeName", messageNotMap, -97, [&](ByteWriter& w) {
    w.writeInt(value);
    w.writeUTF(name);
  });
}

// Two strings with nothing to label them: position alone marks the first as the serial.
void Service::sendCardInfo(const std::string& serial, const std::string& code) {
  emit("Service.sendCardInfo", messageNotMap, -99, [&](ByteWriter& w) {
    w.writeUTF(serial);
    w.writeUTF(code);
  });
}

void Service::inputNumSplit(int bagIndex, int amount) {
  emit("Service.inputNumSplit", messageNotMap, -85, [&](ByteWriter& w) {
    w.writeByte(bagIndex);
    w.writeInt(amount);
  });
}

// The three bytes carry no labels, so the caller's argument order decides the role of each.
void Service::doConvertUpgrade(int first, int second, int third) {
  emit("Service.doConvertUpgrade", messageNotMap, -88, [&](ByteWriter& w) {
    w.writeByte(first);
    w.writeByte(second);
    w.writeByte(third);
  });
}

void Service::rewardPB() {
  emit("Service.rewardPB", messageNotMap, -82);
}
void Service::rewardCT() {
  emit("Service.rewardCT", messageNotMap, -79);
}

void Service::adminChat(const std::string& text) {
  emitUTF("Service.adminChat", messageNotMap, -78, text);
}

void Service::selectCard(int card) {
  emitByte("Service.selectCard", messageNotMap, -72, card);
}

// The client has no position source: the answer to the position query is always empty.
void Service::sendGPS() {
  // Both strings are written even though they are empty, which keeps the body at two fields.
  emit("Service.sendGPS", messageNotMap, -59, [&](ByteWriter& w) {
    w.writeUTF("");
    w.writeUTF("");
  });
}

}  // namespace qel
