// The details family's two sub-command switches: the -28 cases (clan, prompts, reviews, the card
// flip) and the -30 cases (party, friends and enemies, clan membership, the own containers and
// coins).
#include "handlers/details/DetailsCases.h"

namespace qel::details {

using Case = void (*)(Message&);

// Picks the case first and calls it at a single place. An unknown number returns false before
// anything is read from the message, so the caller still has it whole. True means the number was
// known; an exception from the case passes through.
bool notMap(int sub, Message& m) {
  Case c = nullptr;
  switch (sub) {
    case -114: c = clanLog; break;
    case -113: c = clanInfo; break;
    case -112: c = clanMembers; break;
    case -111: c = clanStore; break;
    case -62: c = clanItemLevel; break;
    case -95: c = clanNotice; break;
    case -96: c = clanCreated; break;
    case -93: c = clanLeft; break;
    case -116: c = clanFund; break;
    case -90: c = clanCoinsGiven; break;
    case -97: c = renamePrompt; break;
    case -99: c = topUpPrompt; break;
    case -70: c = clanWarPrompt; break;
    case -83: c = caveReview; break;
    case -80: c = battleResult; break;
    case -72: c = cardFlip; break;
    default: return false;
  }
  c(m);
  return true;
}

// Works like notMap but for its own numbering, so the tables must stay apart: -62, -80 and -83
// occur in both with different cases. For example, -83 is caveReview there and friendRemoved here.
bool subCommand(int sub, Message& m) {
  Case c = nullptr;
  switch (sub) {
    case -87: c = newLeader; break;
    case -86: c = expelled; break;
    case -76: c = partyLock; break;
    case -77: c = partiesFound; break;
    case -85: c = friendList; break;
    case -84: c = enemyList; break;
    case -83: c = friendRemoved; break;
    case -82: c = enemyRemoved; break;
    case -63: c = clanInvitation; break;
    case -61: c = clanJoinAsked; break;
    case -62: c = charClan; break;
    case -54: c = mountSlots; break;
    case 109: c = destinySlots; break;
    case -91: c = bagEnlarged; break;
    case -80: c = wornEmptied; break;
    case -75: c = boxEmptied; break;
    case -107: c = bagSorted; break;
    case -106: c = boxSorted; break;
    case -105: c = coinsIn; break;
    case -104: c = coinsOut; break;
    default: return false;
  }
  c(m);
  return true;
}

}  // namespace qel::details
