#pragma once
// The bag, box and money, item move, upgrade, window list, stand and trade cases, by topic
// file; the command table names them. Reader thread, slot lock held.
#include <string>

#include "handlers/Controller.h"

namespace qel {
class Item;
}

namespace qel::trade {

// Bag, box and money (Bag.cpp).
void bagItemArrives(Message& m);  // 8
void bagItemMore(Message& m);     // 9
void bagSlotEmptied(Message& m);  // 10
void bagItemUsed(Message& m);     // 11
void moneyAfterBuy(Message& m);   // 13
void saleResult(Message& m);      // 14
void storageBox(Message& m);      // 31

// Item moves and stone refining results read by the own character (Trade.cpp); the move from
// the body releases the item-use gate however it ends (the move catches its own failures).
void bodyToBag(Message& m);     // 15
void boxToBag(Message& m);      // 16
void bagToBox(Message& m);      // 17
void refineCoins(Message& m);   // 19
void refineYen(Message& m);     // 20
void mountToBag(Message& m);    // 108
void destinyToBag(Message& m);  // 120

// Item moves and upgrade results (Upgrade.cpp).
void upgradeResult(Message& m);    // -94
void upgradeOrSocket(Message& m);  // 21
void splitResult(Message& m);      // 22
void titledWindow(Message& m);     // 30

// Window item lists (Lists.cpp).
void windowList(Message& m);  // 33

// Trade (Exchange.cpp).
void tradeInvitation(Message& m);  // 43
void tradeOpens(Message& m);       // 37
void partnerLocks(Message& m);     // 45
void partnerAccepts(Message& m);   // 46
void tradeCancelled(Message& m);   // 57
void tradeDone(Message& m);        // 58

// Stand sale and auction list (Stands.cpp).
void sentToStand(Message& m);  // 102
void standList(Message& m);    // 103

// Shared steps.
// While the trade window is open, a received item's name joins the received goods ("A, B").
void addReceivedGoods(const std::string& name);
// The upgrade windows' one-shot result animation (effect 53) from its first frame.
void startResultAnimation();
// The left and centre soft keys of the in-game screen cleared.
void clearSoftKeys();

}  // namespace qel::trade
