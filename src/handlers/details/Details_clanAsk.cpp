// Clan invitations, join requests and the clan of a character (-30 / -63, -61, -62).
#include "handlers/details/DetailsCases.h"
#include "handlers/details/DetailsShared.h"
#include "handlers/social/InviteFilter.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel::details {

namespace {

constexpr int kAcceptInvitation = 88830, kAcceptRequest = 88831, kDecline = 88811;

// The asking character, or none when it is not on the map or the filter declines it (the
// current dialog is then closed and the decline sent, as if the player had answered no).
std::shared_ptr<Char> asker(int charId) {
  auto c = GameScr::findCharInMap(charId);
  if (!c) return nullptr;
  if (passesInviteFilter(c->cName)) return c;
  GameCanvas::endDlg();
  Service::gI().cancelInviteTrade();
  return nullptr;
}

}  // namespace

void clanInvitation(Message& m) {
  ByteReader& r = m.reader();
  int inviter = r.readInt();
  auto c = asker(inviter);
  if (!c) return;
  std::string clan = r.readUTF();
  GameCanvas::startYesNoDlg(
      c->cName + " " + TarnuUtil::replace(mResources::t().clanInviteSuffix, "#", clan),
      kAcceptInvitation, inviter, kDecline);
}

void clanJoinAsked(Message& m) {
  if (!GameScr::st().isViewClanInvite) return;
  int requester = m.reader().readInt();
  auto c = asker(requester);
  if (!c) return;
  GameCanvas::startYesNoDlg(c->cName + " " + mResources::t().clanRequestSuffix, kAcceptRequest,
                            requester, kDecline);
}

void charClan(Message& m) {
  ByteReader& r = m.reader();
  int id = r.readInt();
  Char& me = Char::gI();
  Char& c = id == me.charID ? me : need(GameScr::findCharById(id), "character");
  c.cClanName = r.readUTF();
  c.ctypeClan = r.readByte();
  if (&c == &me) playTaskEffect(me);
}

}  // namespace qel::details
