// The item moves and stone refining results that the own character reads itself. Reader thread,
// slot lock held.
#include "autoplay/LockGame.h"
#include "handlers/trade/TradeCases.h"
#include "world/Char.h"

namespace qel::trade {

void bodyToBag(Message& m) {
  Char::gI().itemBodyToBag(m);
  LockGame::releaseItemUse();  // after a failure too
}
void boxToBag(Message& m) {
  Char::gI().itemBoxToBag(m);
}
void bagToBox(Message& m) {
  Char::gI().itemBagToBox(m);
}
void refineCoins(Message& m) {
  Char::gI().readStoneTrainingResult(m, true);
}
void refineYen(Message& m) {
  Char::gI().readStoneTrainingResult(m, false);
}
void mountToBag(Message& m) {
  Char::gI().itemMountToBag(m);
}
void destinyToBag(Message& m) {
  Char::gI().itemMenhCachToBag(m);
}

}  // namespace qel::trade
