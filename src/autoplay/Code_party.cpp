// The party upkeep of the worker's pass.
#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Party.h"

namespace qel {

// Compares the party list with the configured leader and members and sends the requests that bring
// them together. A leader creates the party and invites the missing names; anyone else asks the
// leader or leaves a party led by another.
bool Code::isInParty(const std::string& name) {
  auto& party = GameScr::st().vParty;
  for (int i = 0; i < party.size(); ++i) {
    std::shared_ptr<Party> row = party.elementAt(i);
    if (row && row->name == name) return true;
  }
  return false;
}

bool Code::isMyCharOrPartyMember(const std::string& name) {
  return name == Char::gI().cName || isInParty(name);
}

void Code::partyUpkeep() {
  CodeState& code = st();
  if (!code.cNameLeader) return;
  if (Clock::now() - code.lastPartyCheckTime < 5001) return;
  const std::string leader = *code.cNameLeader;
  auto& party = GameScr::st().vParty;
  if (leader.empty()) {
    // nothing to keep
  } else if (leader == Char::gI().cName) {
    if (party.isEmpty()) {
      Service::gI().createParty();
      pause(50);
    }
    for (int i = 0; i < code.vMember.size(); ++i) {
      const std::string name = code.vMember.elementAt(i);
      if (isInParty(name)) continue;
      Service::gI().addParty(name);
      pause(50);
    }
  } else if (party.isEmpty()) {
    Service::gI().pleaseInputParty(leader);
  } else {
    // Row 0 is taken as the leader's. With another name there, this round only leaves; the leader
    // is asked in a later round, once the list is found empty.
    std::shared_ptr<Party> first = party.elementAt(0);
    if (first && first->name != leader) Service::gI().outParty();
  }
  code.lastPartyCheckTime = Clock::now();
}

}  // namespace qel
