// Bag, box and money, item moves, upgrade results, window item lists, stands and trade.
// Reader thread, slot lock held.
#include "autoplay/LockGame.h"
#include "handlers/Cases.h"
#include "handlers/trade/TradeCases.h"
#include "world/Char.h"

namespace qel::cases {

void trade(Controller& c, Message& m) {
  using namespace trading;
  Char& me = Char::gI();
  switch (m.command) {
    case -94: upgradeResult(m); break;
    case 8: bagItemArrives(m); break;
    case 9: bagItemMore(m); break;
    case 10: bagSlotEmptied(m); break;
    case 11: bagItemUsed(m); break;
    case 13: moneyAfterBuy(m); break;
    case 14: saleResult(m); break;
    case 15:
      me.gameAC(m);
      LockGame::fieldAR();
      break;
    case 16: me.gameAE(m); break;
    case 17: me.gameAD(m); break;
    case 19: me.gameAA(m, true); break;
    case 20: me.gameAA(m, false); break;
    case 21: upgradeOrSocket(m); break;
    case 22: splitResult(m); break;
    case 30: titledWindow(m); break;
    case 31: storageBox(m); break;
    case 33: windowList(m); break;
    case 37: tradeOpens(m); break;
    case 43: tradeInvitation(m); break;
    case 45: partnerLocks(m); break;
    case 46: partnerAccepts(m); break;
    case 57: tradeCancelled(m); break;
    case 58: tradeDone(m); break;
    case 102: sentToStand(m); break;
    case 103: standList(m); break;
    case 108: me.gameAB(m); break;
    case 120: me.itemMenhCachToBag(m); break;
    default: break;
  }
}

}  // namespace qel::cases
