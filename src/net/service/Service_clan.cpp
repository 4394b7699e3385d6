// Clan requests (not-map family).
#include "net/service/Service.h"

namespace qel {

// Sends the clan requests as messageNotMap messages, with the number after the family choosing the
// action. Requests without arguments have no body at all. Members are identified by name, as a
// string, and clan items by a one-byte slot. Nothing is checked or remembered here, so a caller
// learns nothing from the return.
void Service::requestClanInfo() {
  emit("Service.requestClanInfo", messageNotMap, -113);
}
void Service::requestClanMember() {
  emit("Service.requestClanMember", messageNotMap, -112);
}
void Service::requestClanLog() {
  emit("Service.requestClanLog", messageNotMap, -114);
}
void Service::requestClanItem() {
  emit("Service.requestClanItem", messageNotMap, -111);
}

void Service::changeClanAlert(const std::string& notice) {
  emitUTF("Service.changeClanAlert", messageNotMap, -95, notice);
}

// The name comes before the rank byte, while sendClanItem puts its byte before the name.
void Service::changeClanType(const std::string& member, int rank) {
  emit("Service.changeClanType", messageNotMap, -94, [&](ByteWriter& w) {
    w.writeUTF(member);
    w.writeByte(rank);
  });
}

void Service::moveOutClan(const std::string& member) {
  emitUTF("Service.moveOutClan", messageNotMap, -93, member);
}

void Service::outClan() {
  emit("Service.outClan", messageNotMap, -92);
}
void Service::clanUpLevel() {
  emit("Service.clanUpLevel", messageNotMap, -91);
}

// The body is the same as in outputCoinClan; the direction lies in the number alone, -90 here and
// -89 there. The sign of coins is not checked.
void Service::inputCoinClan(int coins) {
  emitInt("Service.inputCoinClan", messageNotMap, -90, coins);
}

void Service::outputCoinClan(int coins) {
  emitInt("Service.outputCoinClan", messageNotMap, -89, coins);
}

void Service::inviteClanDun(const std::string& member) {
  emitUTF("Service.inviteClanDun", messageNotMap, -87, member);
}

void Service::inviteClanBattlefield(const std::string& member) {
  emitUTF("Service.inviteClanBattlefield", messageNotMap, -70, member);
}

// Carries no name, unlike inviteClanBattlefield, and has its own number rather than an empty
// member string.
void Service::inviteClanBattlefieldAll() {
  emit("Service.inviteClanBattlefieldAll", messageNotMap, -69);
}
void Service::acceptClanBattlefield() {
  emit("Service.acceptClanBattlefield", messageNotMap, -68);
}
void Service::unlockClanItem() {
  emit("Service.unlockClanItem", messageNotMap, -62);
}

// The slot byte goes first, then the name of the member.
void Service::sendClanItem(int slot, const std::string& member) {
  emit("Service.sendClanItem", messageNotMap, -61, [&](ByteWriter& w) {
    w.writeByte(slot);
    w.writeUTF(member);
  });
}

void Service::useClanItem(int slot) {
  emitByte("Service.useClanItem", messageNotMap, -60, slot);
}

}  // namespace qel
