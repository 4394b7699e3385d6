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

void challenge(Message& m) {
  const TextTable& t = mResources::t();
  const int id = m.reader().readInt();
  std::shared_ptr<Char> challenger;
  const std::string* question = nullptr;
  int yes = 0;
  bool filtered = true;
  switch (m.command) {
    case 65:
      challenger = GameScr::findCharById(id);
      question = &t.duelInviteSuffix;
      yes = 88812;
      break;
    case 99:
      challenger = GameScr::findCharInMap(id);
      question = &t.arenaChallengeSuffix;
      yes = 88840;
      break;
    default:  // 106, the clan challenge, is never filtered
      challenger = GameScr::findCharById(id);
      question = &t.clanChallengeSuffix;
      yes = 88841;
      filtered = false;
      break;
  }
  if (!challenger) return;
  if (filtered && !passesInviteFilter(challenger->cName)) {
    GameCanvas::st().currentDialog.reset();
    return;
  }
  GameCanvas::startYesNoDlg(challenger->cName + " " + *question, yes, challenger, 8882);
}

void confirmation(Message& m) {
  ByteReader& in = m.reader();
  const int8_t answerId = in.readByte();
  const std::string text = in.readUTF();
  GameCanvas::startYesNoDlg(text, 8890, answerId, 8891);
}

}  // namespace qel::social
