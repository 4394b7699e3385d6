#pragma once
// The dispatcher's cases, one function per command, grouped by topic; the table of
// Controller_table.cpp names them. Each reads its payload from the message in order.
#include "handlers/Controller.h"

namespace qel::cases {

// Families and data handlers handed the whole message (Controller_families.cpp).
void subCommands(Controller& c, Message& m);        // -30
void notLogin(Controller& c, Message& m);           // -29
void notMap(Controller& c, Message& m);             // -28
void itemDetails(Controller& c, Message& m);        // 42
void playerItemDetails(Controller& c, Message& m);  // 94
void auctionList(Controller& c, Message& m);        // 104
void gemInlay(Controller& c, Message& m);           // 124
void matchList(Controller& c, Message& m);          // 100
void monsterData(Controller& c, Message& m);        // 122, by its sub-command
void effectData(Controller& c, Message& m);         // 125, by its sub-command

// Chat, notices and server alerts (Controller_chat.cpp).
void serverAlert(Controller& c, Message& m);         // -26
void serverAnnouncement(Controller& c, Message& m);  // -25
void serverInfo(Controller& c, Message& m);          // -24
void publicChat(Controller& c, Message& m);          // -23
void privateChat(Controller& c, Message& m);         // -22
void worldChat(Controller& c, Message& m);           // -21
void partyChat(Controller& c, Message& m);           // -20
void clanChat(Controller& c, Message& m);            // -19

// Account, service and own-state commands (Controller_account.cpp).
void charLeaves(Controller& c, Message& m);        // 2
void bagQuantity(Controller& c, Message& m);       // 7
void bagItemUsed(Controller& c, Message& m);       // 18
void killCounters(Controller& c, Message& m);      // 26
void ownPosition(Controller& c, Message& m);       // 52
void luckyDrawOrAlert(Controller& c, Message& m);  // 53
void webOffer(Controller& c, Message& m);          // 54
void smsOffer(Controller& c, Message& m);          // 55
void infoPanelValues(Controller& c, Message& m);   // 101
void bagUpgrade(Controller& c, Message& m);        // 112
void hiddenQuest(Controller& c, Message& m);       // 114
void account(Controller& c, Message& m);           // 118
void verification(Controller& c, Message& m);      // 123
void closeDialog(Controller& c, Message& m);       // 126

// Map decorations, pets and count-down icons (Controller_decor.cpp).
void decorations(Controller& c, Message& m);  // 117

// Leaving and entering a map (Controller_map.cpp).
void enterMap(Controller& c, Message& m);  // -18
void leaveMap(Controller& c, Message& m);  // -16

// Characters on the map and the own task step (Controller_chars.cpp).
void charRevivedOwn(Controller& c, Message& m);  // -10
void charWalks(Controller& c, Message& m);       // 1
void charArrives(Controller& c, Message& m);     // 3
void charsPlaced(Controller& c, Message& m);     // 25
void taskStepDone(Controller& c, Message& m);    // 49
void charRevived(Controller& c, Message& m);     // 88
void charRefreshed(Controller& c, Message& m);   // 116

// Topic cases, each choosing by m.command (src/handlers/<topic>/).
void combat(Controller& c, Message& m);  // attacks, hits, monsters, falls, duels, ground items
void trade(Controller& c, Message& m);   // bag, box, money, item moves, upgrades, trade, stands
void social(Controller& c, Message& m);  // NPC menus, quests, party, friends, prompts, rankings

}  // namespace qel::cases
