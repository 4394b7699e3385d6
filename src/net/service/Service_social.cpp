// Social requests: party, friends and enemies, clan invitations, duels, player information.
#include <algorithm>

#include "net/service/Service.h"
#include "world/Char.h"

namespace qel {

void Service::pleaseInputParty(const std::string& name) {
  emitUTF("Service.pleaseInputParty", 23, kPlain, name);
}

void Service::acceptPleaseParty(const std::string& name) {
  emitUTF("Service.acceptPleaseParty", 24, kPlain, name);
}

// The count of one request is a signed byte: longer lists go out in requests of 127.
static constexpr int kMaxInfoIds = 127;

void Service::requestPlayerInfo(const MyVector<std::shared_ptr<Char>>& chars) {
  request("Service.requestPlayerInfo", [&] {
    std::vector<int> ids;
    for (int i = 0; i < chars.size(); ++i)
      ids.push_back(need(chars.elementAt(i), "empty character entry").charID);
    size_t first = 0;
    do {
      size_t n = std::min(ids.size() - first, static_cast<size_t>(kMaxInfoIds));
      auto m = newMessage(25, kPlain);
      m->writer().writeByte(static_cast<int>(n));
      for (size_t k = 0; k < n; ++k) m->writer().writeInt(ids[first + k]);
      send(m);
      first += n;
    } while (first < ids.size());
  });
}

void Service::addFriend(const std::string& name) {
  emitUTF("Service.addFriend", 59, kPlain, name);
}

void Service::testInvite(int charId) {
  emitInt("Service.testInvite", 65, kPlain, charId);
}

void Service::acceptInviteTest(int charId) {
  emitInt("Service.acceptInviteTest", 66, kPlain, charId);
}

void Service::addCuuSat(int charId) {
  emitInt("Service.addCuuSat", 68, kPlain, charId);
}

void Service::addParty(const std::string& name) {
  emitUTF("Service.addParty", 79, kPlain, name);
}

void Service::addPartyAccept(int charId) {
  emitInt("Service.addPartyAccept", 80, kPlain, charId);
}

void Service::addPartyCancel(int charId) {
  emitInt("Service.addPartyCancel", 81, kPlain, charId);
}

void Service::outParty() {
  emit("Service.outParty", 83);
}

void Service::viewInfo(const std::string& name, int) {
  emit("Service.viewInfo", 93, kPlain, [&](ByteWriter& w) {
    w.writeUTF(name);
    w.writeByte(0);
  });
}

void Service::acceptInviteTestDun(int charId) {
  emitInt("Service.acceptInviteTestDun", 99, kPlain, charId);
}

void Service::acceptInviteTestGT(int charId) {
  emitInt("Service.acceptInviteTestGT", 106, kPlain, charId);
}

void Service::acceptPleaseClan(int charId) {
  emitInt("Service.acceptPleaseClan", -30, -60, charId);
}

void Service::clanPlease(int charId) {
  emitInt("Service.clanPlease", -30, -61, charId);
}

void Service::acceptInviteClan(int charId) {
  emitInt("Service.acceptInviteClan", -30, -62, charId);
}

void Service::clanInvite(int charId) {
  emitInt("Service.clanInvite", -30, -63, charId);
}

void Service::lockParty(bool lock) {
  emit("Service.lockParty", -30, -76, [&](ByteWriter& w) { w.writeBoolean(lock); });
}

void Service::openFindParty() {
  emit("Service.openFindParty", -30, -77);
}
void Service::requestEnemies() {
  emit("Service.requestEnemies", -30, -84);
}
void Service::requestFriend() {
  emit("Service.requestFriend", -30, -85);
}

void Service::removeFriend(const std::string& name) {
  emitUTF("Service.removeFriend", -30, -83, name);
}

void Service::moveMember(int index) {
  emitByte("Service.moveMember", -30, -86, index);
}

void Service::changeTeamLeader(int index) {
  emitByte("Service.changeTeamLeader", -30, -87, index);
}

void Service::createParty() {
  emit("Service.createParty", -30, -88);
}

}  // namespace qel
