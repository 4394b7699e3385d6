// NPC menus and quests, party, friends, challenges, prompts, player panel, rankings, task orders.
// Reader thread, slot lock held.
#include "handlers/Cases.h"
#include "handlers/social/SocialCases.h"

namespace qel::cases {

void social(Controller& c, Message& m) {
  // The payload is untouched here, so each handler starts at its first byte. Nothing is caught
  // either: what a handler throws passes on to the caller.
  switch (m.command) {
    case 23: social::joinRequest(m); break;
    case 34: social::npcMenu(m); break;
    case 36: social::zoneList(m); break;
    case 38: social::npcSpeech(m); break;
    case 39: social::npcSpeechMenu(m); break;
    case 40: social::npcMenuOpen(m); break;
    // 47 stores the quest that 48 and 50 then change. Arriving without one, 48 only releases its
    // gate, while 50 treats it as a failure.
    case 47: social::newQuest(m); break;
    case 48: social::questStepDone(m); break;
    case 50: social::questCount(m); break;
    case 59: social::friendAddedMe(m); break;
    case 65:
    case 99:
    case 106: social::challenge(m); break;
    case 79: social::invitation(m); break;
    case 82: social::partyList(m); break;
    case 83: social::partyGone(m); break;
    case 84: social::friendChange(m); break;
    case 92: social::textPrompt(m); break;
    case 93: social::playerPanel(m); break;
    case 96: social::taskOrderAdded(m); break;
    case 98: social::taskOrderRemoved(m); break;
    case 100: social::matchList(m); break;
    case 107: social::confirmation(m); break;
    case 109: social::menuRows(m); break;
    case 121: social::ranking(m); break;
    // An unlisted command is ignored with its payload unread.
    default: break;
  }
}

}  // namespace qel::cases
