// Social requests: party, friends and enemies, clan invitations, duels, player information.
#include <algorithm>

#include "net/service/Service.h"
#include "world/Char.h"

namespace qel {

// Sends social requests, some as plain commands and some under messageSubCommand. Depending on the
// request, a person is given by name, by character id or by a one-byte index, so the forms cannot
// be exchanged. Invitations and their answers are separate commands with no link kept between them
// here. Most bodies hold one value; requestPlayerInfo is the exception and may send several
// messages.
void Service::pleaseInputParty(const std::string& name) {
  emitUTF("Service.pleaseInputParty", 23, kPlain, name);
}

void Service::acceptPleaseParty(const std::string& name) {
  emitUTF("Service.acceptPleaseParty", 24, kPlain, name);
}

// The count of one request is a signed byte: longer lists go out in requests of 127.
static constexpr int kMaxInfoIds = 127;

// Collects the ids of all the characters, then sends them in batches, each with its own count.
void Service::requestPlayerInfo(const MyVector<std::shared_ptr<Char>>& chars) {
  request("Service.requestPlayerInfo", [&] {
    // The ids are gathered before any message is made, so an empty entry stops the request before
    // part of the list has gone out.
    std::vector<int> ids;
    for (int i = 0; i < chars.size(); ++i)
      ids.push_back(need(chars.elementAt(i), "empty character entry").charID);
    size_t first = 0;
    // The body runs at least once, so an empty list still sends one message with count 0.
    do {
      // 300 ids go out as 127, 127 and 46. With exactly 254, first reaches the size after two
      // rounds and no empty third message follows.
      size_t n = std::min(ids.size() - first, static_cast<size_t>(kMaxInfoIds));
      // Each batch needs a new message, since the count is its first field.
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

// Duel invitations and answers all carry just a character id; the command tells them apart, 65
// here and 66 for the answer.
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

// Has the same body as addPartyCancel, so 80 or 81 alone carries the decision.
void Service::addPartyAccept(int charId) {
  emitInt("Service.addPartyAccept", 80, kPlain, charId);
}

void Service::addPartyCancel(int charId) {
  emitInt("Service.addPartyCancel", 81, kPlain, charId);
}

void Service::outParty() {
  emit("Service.outParty", 83);
}

// Sends a fixed 0 byte after the name; the unnamed second argument does not reach the message.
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

// The four clan requests from here to clanInvite share one body and differ in their number, -60 to
// -63. Under messageNotMap, -60 to -62 mean other clan requests, so the family must not be
// changed.
void Service::acceptPleaseClan(int charId) {
  emitInt("Service.acceptPleaseClan", messageSubCommand, -60, charId);
}

void Service::clanPlease(int charId) {
  emitInt("Service.clanPlease", messageSubCommand, -61, charId);
}

void Service::acceptInviteClan(int charId) {
  emitInt("Service.acceptInviteClan", messageSubCommand, -62, charId);
}

void Service::clanInvite(int charId) {
  emitInt("Service.clanInvite", messageSubCommand, -63, charId);
}

// Sends the wanted state, not a toggle, so repeating a call repeats the same state.
void Service::lockParty(bool lock) {
  emit("Service.lockParty", messageSubCommand, -76, [&](ByteWriter& w) { w.writeBoolean(lock); });
}

void Service::openFindParty() {
  emit("Service.openFindParty", messageSubCommand, -77);
}
void Service::requestEnemies() {
  emit("Service.requestEnemies", messageSubCommand, -84);
}
void Service::requestFriend() {
  emit("Service.requestFriend", messageSubCommand, -85);
}

// Goes by name like addFriend, but under messageSubCommand instead of as a plain command.
void Service::removeFriend(const std::string& name) {
  emitUTF("Service.removeFriend", messageSubCommand, -83, name);
}

// The member is given by index, not by name or id, so it depends on the current order of the list.
void Service::moveMember(int index) {
  emitByte("Service.moveMember", messageSubCommand, -86, index);
}

void Service::changeTeamLeader(int index) {
  emitByte("Service.changeTeamLeader", messageSubCommand, -87, index);
}

void Service::createParty() {
  emit("Service.createParty", messageSubCommand, -88);
}

}  // namespace qel
