// Join requests, invitations and the own party list.
#include <memory>
#include <string>

#include "autoplay/Code.h"
#include "handlers/Guards.h"
#include "handlers/social/InviteFilter.h"
#include "handlers/social/SocialCases.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"
#include "world/NameTags.h"
#include "world/Party.h"

namespace qel::social {

namespace {
constexpr int kPartyRows = 6;
}  // namespace

// Group members and the leader are known by their names without the leading tag the server puts
// before some names; the server is answered with the name as it came.
void joinRequest(Message& m) {
  const std::string name = m.reader().readUTF();
  if (Code::isMember(withoutLeadingTag(name))) {
    Service::gI().acceptPleaseParty(name);
    return;
  }
  if (!passesInviteFilter(name)) {
    GameCanvas::st().currentDialog.reset();
    return;
  }
  GameCanvas::startYesNoDlg(name + " " + mResources::t().partyRequestSuffix, 8889, name, 8882);
}

void invitation(Message& m) {
  ByteReader& in = m.reader();
  const int inviterId = in.readInt();
  const std::string name = in.readUTF();
  const std::string bare = withoutLeadingTag(name);
  const auto& leader = Code::st().cNameLeader;
  if ((leader && *leader == bare) || Code::isMember(bare)) {
    Service::gI().addPartyAccept(inviterId);
    return;
  }
  if (!passesInviteFilter(name)) {
    Service::gI().addPartyCancel(inviterId);
    GameCanvas::endDlg();
    return;
  }
  GameCanvas::startYesNoDlg(name + " " + mResources::t().partyInviteSuffix, 8887, inviterId, 8888,
                            inviterId);
}

// Only the user chooses the auto-play group leader: a party list never sets it, and the own
// character leaves a party whose leader is not the one chosen.
void partyList(Message& m) {
  auto& party = GameScr::st().vParty;
  party.removeAllElements();
  ByteReader& in = m.reader();
  const bool locked = in.readUnsignedByte() != 0;
  quietly([&] {
    for (int i = 0; i < kPartyRows; ++i) {
      const int charId = in.readInt();
      const int classId = in.readByte();
      std::string name = in.readUTF();
      party.addElement(std::make_shared<Party>(charId, classId, std::move(name), locked));
    }
  });
  GameScr::gI().setPartyLeftCommand();
  const Party& first = need(elementOrNull(party, 0), "empty party list");
  const auto& leader = Code::st().cNameLeader;
  if (leader && first.name != *leader) Service::gI().outParty();
}

void partyGone(Message& m) {
  GameScr::st().vParty.removeAllElements();
  GameScr::gI().setPartyLeftCommand();
}

}  // namespace qel::social
