#pragma once
// The dispatcher's cases kept beside the frame, one function per command, grouped by topic (the
// other topics have folders of their own); the table of Controller_table.cpp names them. Each
// reads its payload from the message in order.
#include "handlers/Controller.h"

namespace qel::cases {

// The data commands handed on by their sub-command byte (Controller_effects.cpp).
void monsterData(Message& m);  // 122
void effectData(Message& m);   // 125

// Chat, notices and server alerts (Controller_chat.cpp).
void serverAlert(Message& m);         // -26
void serverAnnouncement(Message& m);  // -25
void serverInfo(Message& m);          // -24
void publicChat(Message& m);          // -23
void privateChat(Message& m);         // -22
void worldChat(Message& m);           // -21
void partyChat(Message& m);           // -20
void clanChat(Message& m);            // -19

// Account, service and own-state commands (Controller_account.cpp).
void charLeaves(Message& m);        // 2
void bagQuantity(Message& m);       // 7
void bagItemUsed(Message& m);       // 18
void killCounters(Message& m);      // 26
void ownPosition(Message& m);       // 52
void luckyDrawOrAlert(Message& m);  // 53
void webOffer(Message& m);          // 54
void smsOffer(Message& m);          // 55
void infoPanelValues(Message& m);   // 101
void bagUpgrade(Message& m);        // 112
void hiddenQuest(Message& m);       // 114
void account(Message& m);           // 118
void verification(Message& m);      // 123
void closeDialog(Message& m);       // 126

// Map decorations, pets and count-down icons (Controller_decor.cpp).
void decorations(Message& m);  // 117

// Leaving and entering a map (Controller_map.cpp).
void enterMap(Message& m);  // -18
void leaveMap(Message& m);  // -16

// Characters on the map and the own task step (Controller_chars.cpp).
void charRevivedOwn(Message& m);  // -10
void charWalks(Message& m);       // 1
void charArrives(Message& m);     // 3
void charsPlaced(Message& m);     // 25
void taskStepDone(Message& m);    // 49
void charRevived(Message& m);     // 88
void charRefreshed(Message& m);   // 116

}  // namespace qel::cases
