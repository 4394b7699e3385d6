// Character management: points, sorting, box coins, window lists, PK mode, server records.
#include <limits>

#include "net/service/Service.h"

namespace qel {

void Service::upPotential(int stat, int points) {
  emit("Service.upPotential", -30, -109, [&](ByteWriter& w) {
    w.writeByte(stat);
    w.writeShort(points);
  });
}

void Service::upSkill(int skillTemplateId, int points) {
  emit("Service.upSkill", -30, -108, [&](ByteWriter& w) {
    w.writeShort(skillTemplateId);
    w.writeByte(points);
  });
}

void Service::bagSort() {
  emit("Service.bagSort", -30, -107);
}
void Service::boxSort() {
  emit("Service.boxSort", -30, -106);
}

void Service::boxCoinIn(int coins) {
  emitInt("Service.boxCoinIn", -30, -105, coins);
}

void Service::boxCoinOut(int coins) {
  emitInt("Service.boxCoinOut", -30, -104, coins);
}

void Service::requestItem(int typeUI) {
  emitByte("Service.requestItem", -30, -103, typeUI);
}

void Service::changePk(int mode) {
  emitByte("Service.changePk", -30, -93, mode);
}

void Service::buffLive(int charId) {
  emitInt("Service.buffLive", -30, -79, charId);
}

void Service::adminMove(int place) {
  emitByte("Service.adminMove", -30, -70, place);
}

void Service::saveRms(const std::string& key, const Bytes& data, int type) {
  emit("Service.saveRms", -30, -67, [&](ByteWriter& w) {
    if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
      throw GameError("record body too long for its length field");
    w.writeUTF(key);
    w.writeInt(static_cast<int32_t>(data.size()));
    w.write(data);
    w.writeByte(type);
  });
}

void Service::loadRMS(const std::string& key) {
  emitUTF("Service.loadRMS", -30, -65, key);
}

}  // namespace qel
