#pragma once
// The cases of the social topic, one per command, each reading its payload in order. Reader
// thread, slot lock held; a failure goes to the dispatcher.
#include "net/Message.h"

namespace qel::social {

// Starts the mark of that effect over the own character (frame 0); a missing effect is printed
// and leaves the mark out, so what follows (a gate release) still happens.
void startOwnMark(int effect);

// Party and invitations (Party.cpp).
void joinRequest(Message& m);  // 23
void invitation(Message& m);   // 79
void partyList(Message& m);    // 82
void partyGone(Message& m);    // 83

// Friends (Friends.cpp).
void friendAddedMe(Message& m);  // 59
void friendChange(Message& m);   // 84
// While the friends window is open: the friend list sorted and shown from its first row, the
// list scroll back at the top.
void refreshFriendWindow();

// Challenges, confirmations and the match list (Challenges.cpp, MatchList.cpp).
void duelChallenge(Message& m);   // 65
void arenaChallenge(Message& m);  // 99
void clanChallenge(Message& m);   // 106, never filtered
void confirmation(Message& m);    // 107
// 100: GameScr.vList emptied, then one row per entry (signed count, then id byte and two texts
// each), then the list window opened.
void matchList(Message& m);  // 100

// Menus of non-player characters, the zone list and the main quest (Quests.cpp).
void npcMenu(Message& m);        // 34
void zoneList(Message& m);       // 36
void newQuest(Message& m);       // 47
void questStepDone(Message& m);  // 48
void questCount(Message& m);     // 50

// Speech of non-player characters, their menus and text prompts (NpcSpeech.cpp).
void npcSpeech(Message& m);      // 38
void npcSpeechMenu(Message& m);  // 39
void npcMenuOpen(Message& m);    // 40
void menuRows(Message& m);       // 109
void textPrompt(Message& m);     // 92

// Another player's details (PlayerPanel.cpp), the ranking list (Ranking.cpp), task orders
// (TaskOrders.cpp).
void playerPanel(Message& m);       // 93
void ranking(Message& m);           // 121
void taskOrderAdded(Message& m);    // 96
void taskOrderRemoved(Message& m);  // 98

}  // namespace qel::social
