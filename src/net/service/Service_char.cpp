// Character management: points, sorting, box coins, window lists, PK mode, server records.
#include <limits>

#include "net/service/Service.h"

namespace qel {

// Sends character requests under messageSubCommand, each told apart by its own number. Most carry
// one value or none; saveRms has the one body with a variable-length block and a check before it
// is written. Field widths differ between similar requests: here the stat is a byte and the points
// a short.
void Service::upPotential(int stat, int points) {
  emit("Service.upPotential", messageSubCommand, -109, [&](ByteWriter& w) {
    w.writeByte(stat);
    w.writeShort(points);
  });
}

// Widths are the reverse of upPotential: the id takes the short and the points take the byte.
void Service::upSkill(int skillTemplateId, int points) {
  emit("Service.upSkill", messageSubCommand, -108, [&](ByteWriter& w) {
    w.writeShort(skillTemplateId);
    w.writeByte(points);
  });
}

void Service::bagSort() {
  emit("Service.bagSort", messageSubCommand, -107);
}
void Service::boxSort() {
  emit("Service.boxSort", messageSubCommand, -106);
}

void Service::boxCoinIn(int coins) {
  emitInt("Service.boxCoinIn", messageSubCommand, -105, coins);
}

void Service::boxCoinOut(int coins) {
  emitInt("Service.boxCoinOut", messageSubCommand, -104, coins);
}

void Service::requestItem(int typeUI) {
  emitByte("Service.requestItem", messageSubCommand, -103, typeUI);
}

void Service::changePk(int mode) {
  emitByte("Service.changePk", messageSubCommand, -93, mode);
}

void Service::buffLive(int charId) {
  emitInt("Service.buffLive", messageSubCommand, -79, charId);
}

void Service::adminMove(int place) {
  emitByte("Service.adminMove", messageSubCommand, -70, place);
}

void Service::saveRms(const std::string& key, const Bytes& data, int type) {
  emit("Service.saveRms", messageSubCommand, -67, [&](ByteWriter& w) {
    // Checked before the first write, so an oversized body throws before the cast below could
    // change its size. 2147483647 bytes still pass.
    if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
      throw GameError("record body too long for its length field");
    w.writeUTF(key);
    // The length precedes the bytes so that a reader can find where data ends and type begins:
    // three bytes go out as 3, the bytes, then type. Empty data gives length 0 and no bytes.
    w.writeInt(static_cast<int32_t>(data.size()));
    w.write(data);
    w.writeByte(type);
  });
}

void Service::loadRMS(const std::string& key) {
  emitUTF("Service.loadRMS", messageSubCommand, -65, key);
}

}  // namespace qel
