#pragma once
// The family cases of clan, party, friends, prompts, rewards and the own item containers; the
// tables of the not-map (-28) and sub-command (-30) families name them. Reader thread, slot lock
// held.
#include "net/Message.h"

namespace qel::details {

// Details_clan.cpp: the own clan (-28).
void clanLog(Message& m);         // -114
void clanInfo(Message& m);        // -113
void clanMembers(Message& m);     // -112
void clanStore(Message& m);       // -111
void clanItemLevel(Message& m);   // -62
void clanNotice(Message& m);      // -95
void clanCreated(Message& m);     // -96
void clanLeft(Message& m);        // -93
void clanFund(Message& m);        // -116
void clanCoinsGiven(Message& m);  // -90

// Details_prompts.cpp: the server's questions (-28).
void renamePrompt(Message& m);   // -97
void topUpPrompt(Message& m);    // -99
void clanWarPrompt(Message& m);  // -70

// Details_rewards.cpp: results, rewards and the card flip (-28).
void caveReview(Message& m);    // -83
void battleResult(Message& m);  // -80
void cardFlip(Message& m);      // -72

// Details_lists.cpp: the party and the friend and enemy lists (-30).
void newLeader(Message& m);      // -87
void expelled(Message& m);       // -86
void partyLock(Message& m);      // -76
void partiesFound(Message& m);   // -77
void friendList(Message& m);     // -85
void enemyList(Message& m);      // -84
void friendRemoved(Message& m);  // -83
void enemyRemoved(Message& m);   // -82

// Details_clanAsk.cpp: clan invitations, join requests and a character's clan (-30).
void clanInvitation(Message& m);  // -63
void clanJoinAsked(Message& m);   // -61
void charClan(Message& m);        // -62

// Details_containers.cpp: mounts, destiny items and the own containers (-30).
void mountSlots(Message& m);    // -54
void destinySlots(Message& m);  // 109
void bagEnlarged(Message& m);   // -91
void wornEmptied(Message& m);   // -80
void boxEmptied(Message& m);    // -75
void bagSorted(Message& m);     // -107
void boxSorted(Message& m);     // -106
void coinsIn(Message& m);       // -105
void coinsOut(Message& m);      // -104

}  // namespace qel::details
