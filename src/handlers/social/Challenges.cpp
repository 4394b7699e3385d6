// Duel, arena and clan challenges, and the server's yes-or-no confirmations.
#include <memory>
#include <string>

#include "handlers/social/InviteFilter.h"
#include "handlers/social/SocialCases.h"
#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel::social {

namespace {

// The challenger of the message's id, found by `find` (none ends the case), asked about with
// `question`; a filtered challenge from a name the invitation filter refuses closes the dialog.
void askChallenge(Message& m, std::shared_ptr<Char> (*find)(int),
                  const std::string TextTable::*question, int yes, bool filtered) {
  const int id = m.reader().readInt();
  std::shared_ptr<Char> challenger = find(id);
  if (!challenger) return;
  if (filtered && !passesInviteFilter(challenger->cName)) {
    GameCanvas::st().currentDialog.reset();
    return;
  }
  GameCanvas::startYesNoDlg(challenger->cName + " " + mResources::t().*question, yes, challenger,
                            8882);
}

}  // namespace

void duelChallenge(Message& m) {
  askChallenge(m, GameScr::findCharById, &TextTable::duelInviteSuffix, 88812, true);
}

void arenaChallenge(Message& m) {
  askChallenge(m, GameScr::findCharInMap, &TextTable::arenaChallengeSuffix, 88840, true);
}

void clanChallenge(Message& m) {
  askChallenge(m, GameScr::findCharById, &TextTable::clanChallengeSuffix, 88841, false);
}

void confirmation(Message& m) {
  ByteReader& in = m.reader();
  const int8_t answerId = in.readByte();
  const std::string text = in.readUTF();
  GameCanvas::startYesNoDlg(text, 8890, answerId, 8891);
}

}  // namespace qel::social
