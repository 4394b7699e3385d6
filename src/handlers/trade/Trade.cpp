// Bag, box and money, item moves, upgrade results, window item lists, stands and trade.
// Reader thread, slot lock held.
#include "autoplay/LockGame.h"
#include "handlers/Cases.h"
#include "handlers/trade/TradeCases.h"
#include "world/Char.h"

namespace qel::cases {

namespace {

using namespace trading;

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

struct Entry {
  int command;
  void (*handle)(Message&);
};
constexpr Entry kCases[] = {
    {-94, upgradeResult},  {8, bagItemArrives},  {9, bagItemMore},      {10, bagSlotEmptied},
    {11, bagItemUsed},     {13, moneyAfterBuy},  {14, saleResult},      {15, bodyToBag},
    {16, boxToBag},        {17, bagToBox},       {19, refineCoins},     {20, refineYen},
    {21, upgradeOrSocket}, {22, splitResult},    {30, titledWindow},    {31, storageBox},
    {33, windowList},      {37, tradeOpens},     {43, tradeInvitation}, {45, partnerLocks},
    {46, partnerAccepts},  {57, tradeCancelled}, {58, tradeDone},       {102, sentToStand},
    {103, standList},      {108, mountToBag},    {120, destinyToBag},
};

}  // namespace

void trade(Controller& c, Message& m) {
  for (const Entry& e : kCases)
    if (e.command == m.command) return e.handle(m);
}

}  // namespace qel::cases
