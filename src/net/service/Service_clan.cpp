// Clan requests (not-map family).
#include "net/service/Service.h"

namespace qel {

void Service::requestClanInfo() {
  emit("Service.requestClanInfo", -28, -113);
}
void Service::requestClanMember() {
  emit("Service.requestClanMember", -28, -112);
}
void Service::requestClanLog() {
  emit("Service.requestClanLog", -28, -114);
}
void Service::requestClanItem() {
  emit("Service.requestClanItem", -28, -111);
}

void Service::changeClanAlert(const std::string& notice) {
  emitUTF("Service.changeClanAlert", -28, -95, notice);
}

void Service::changeClanType(const std::string& member, int rank) {
  emit("Service.changeClanType", -28, -94, [&](ByteWriter& w) {
    w.writeUTF(member);
    w.writeByte(rank);
  });
}

void Service::moveOutClan(const std::string& member) {
  emitUTF("Service.moveOutClan", -28, -93, member);
}

void Service::outClan() {
  emit("Service.outClan", -28, -92);
}
void Service::clanUpLevel() {
  emit("Service.clanUpLevel", -28, -91);
}

void Service::inputCoinClan(int coins) {
  emitInt("Service.inputCoinClan", -28, -90, coins);
}

void Service::outputCoinClan(int coins) {
  emitInt("Service.outputCoinClan", -28, -89, coins);
}

void Service::inviteClanDun(const std::string& member) {
  emitUTF("Service.inviteClanDun", -28, -87, member);
}

void Service::inviteClanBattlefield(const std::string& member) {
  emitUTF("Service.inviteClanBattlefield", -28, -70, member);
}

void Service::inviteClanBattlefieldAll() {
  emit("Service.inviteClanBattlefieldAll", -28, -69);
}
void Service::acceptClanBattlefield() {
  emit("Service.acceptClanBattlefield", -28, -68);
}
void Service::unlockClanItem() {
  emit("Service.unlockClanItem", -28, -62);
}

void Service::sendClanItem(int slot, const std::string& member) {
  emit("Service.sendClanItem", -28, -61, [&](ByteWriter& w) {
    w.writeByte(slot);
    w.writeUTF(member);
  });
}

void Service::useClanItem(int slot) {
  emitByte("Service.useClanItem", -28, -60, slot);
}

}  // namespace qel
