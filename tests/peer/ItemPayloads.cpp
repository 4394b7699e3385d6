/*
 * Builds the payloads of the server's bag, box, upgrade, window, trade and stand messages. The
 * builders start from a fresh writer, share no state and leave out the command number, which
 * itemSeeds() pairs with them. Optional fields that are unset write no bytes, so the same builder
 * can return payloads of different lengths. params() and record() hold the field runs that several
 * messages have in common.
 */
#include "peer/ItemPayloads.h"

namespace qel::peer::kit {

namespace {
// The same run follows the slot in bagUse() but comes ahead of the slots in bodyToBag() and
// slotToBag().
void params(PeerWriter& w, const PeerParams& p) {
  w.i8(p.speed).i32(p.maxHP).i32(p.maxMP).i16(p.buffHp).i16(p.buffMp);
}
// Upgrade and quantity carry no presence flag, so a reader must know from the template whether to
// expect them.
void record(PeerWriter& w, const PeerBagItem& item, bool signedQuantity) {
  w.i16(item.templateId).boolean(item.lock);
  if (item.upgrade) w.i8(*item.upgrade);
  w.boolean(item.expires);
  // The mask keeps the low 16 bits: 40,000 stays as it is and -1 becomes 65,535. With
  // signedQuantity the value reaches the writer unchanged.
  if (item.quantity) w.i16(signedQuantity ? *item.quantity : *item.quantity & 0xFFFF);
}
}  // namespace

Buf bagItem(int slot, const PeerBagItem& item) {
  PeerWriter w;
  w.i8(slot);
  record(w, item, false);
  return w.take();
}

Buf bagMore(int slot, std::optional<int> amount) {
  PeerWriter w;
  // The slot is written unsigned here, so 200, as in the seeds, fits; bagItem() and bagSlot() use
  // a signed byte.
  w.u8(slot);
  if (amount) w.i16(*amount);
  return w.take();
}

Buf bagSlot(int slot) {
  PeerWriter w;
  w.i8(slot);
  return w.take();
}

Buf bagUse(int slot, const PeerParams& p) {
  PeerWriter w;
  w.i8(slot);
  params(w, p);
  return w.take();
}

Buf money(int coins, int yen, int gold) {
  PeerWriter w;
  w.i32(coins).i32(yen).i32(gold);
  return w.take();
}

Buf sale(int slot, int yen, std::optional<int> amount) {
  PeerWriter w;
  w.i8(slot).i32(yen);
  if (amount) w.i16(*amount);
  return w.take();
}

Buf box(int coins, const std::vector<std::optional<PeerBagItem>>& slots) {
  PeerWriter w;
  w.i32(coins).u8(static_cast<int>(slots.size()));
  // An empty slot is a lone -1 where the template id would be, so later items keep their
  // positions: potion, none, gear gives a count of 3 with -1 in the middle.
  for (const auto& s : slots) {
    if (s)
      record(w, *s, true);
    else
      w.i16(-1);
  }
  return w.take();
}

Buf bodyToBag(int body, int bag, int head, const PeerParams& p) {
  PeerWriter w;
  params(w, p);
  w.u8(body).u8(bag).i16(head);
  return w.take();
}

// Serves both 16 and 17 in the seeds; the payload is two slots in from, to order and the command
// tells the moves apart.
Buf slotPair(int from, int to) {
  PeerWriter w;
  w.u8(from).u8(to);
  return w.take();
}

Buf slotToBag(int from, int bag, const PeerParams& p) {
  PeerWriter w;
  params(w, p);
  w.u8(from).u8(bag);
  return w.take();
}

Buf upgrade(int result, int gold, int coins, int yen, std::optional<int> level) {
  PeerWriter w;
  w.i8(result).i32(gold).i32(coins).i32(yen);
  // The level ends the payload when given: the seeds send result 1 with level 5, and result 5 with
  // no level byte.
  if (level) w.i8(*level);
  return w.take();
}

Buf split(const std::vector<std::pair<int, int>>& pieces) {
  PeerWriter w;
  w.i8(static_cast<int>(pieces.size()));
  // The pieces {8, 16} and {9, 3} go out as 2, 8, 16, 9, 3: seven bytes, with one for the count
  // and three for each piece.
  for (auto [slot, templateId] : pieces) w.i8(slot).i16(templateId);
  return w.take();
}

Buf refine(int result, int slot, int templateId, bool lock, bool expires, std::optional<int> yen,
           int coins) {
  PeerWriter w;
  w.i8(result).i8(slot).i16(templateId).boolean(lock).boolean(expires);
  // The optional yen sits before the coins, so leaving it out moves the coins four bytes forward.
  // A reader has to know which form it is getting.
  if (yen) w.i32(*yen);
  w.i32(coins);
  return w.take();
}

Buf titledWindow(int typeUI, const std::string& title, const std::string& caption) {
  PeerWriter w;
  w.i8(typeUI).utf(title).utf(caption);
  return w.take();
}

Buf windowList(int typeUI, const std::vector<PeerEntry>& entries) {
  PeerWriter w;
  w.i8(typeUI).i8(static_cast<int>(entries.size()));
  // Entries name their own positions, so a list may have gaps, such as 3 and 7; an empty list is
  // just the window type and a zero count.
  for (const auto& e : entries) w.u8(e.position).i16(e.templateId);
  return w.take();
}

Buf tradeInvite(int charId) {
  PeerWriter w;
  w.i32(charId);
  return w.take();
}

Buf tradeOpen(const std::string& partner) {
  PeerWriter w;
  w.utf(partner);
  return w.take();
}

Buf partnerOffer(int coins, const std::vector<PeerOffer>& items) {
  PeerWriter w;
  w.i32(coins).i8(static_cast<int>(items.size()));
  // Unlike record(), an offer has no lock flag, and its quantity is written in all cases, after
  // the expiry flag.
  for (const auto& o : items) {
    w.i16(o.templateId);
    if (o.upgrade) w.i8(*o.upgrade);
    w.boolean(o.expires).i16(o.quantity);
  }
  return w.take();
}

Buf tradeEnd(int coins) {
  PeerWriter w;
  w.i32(coins);
  return w.take();
}

Buf standSent(int slot, int coins) {
  PeerWriter w;
  w.i8(slot).i32(coins);
  return w.take();
}

Buf standList(int tab, const std::vector<PeerStand>& entries) {
  PeerWriter w;
  // The entry count takes four bytes here, not one as in windowList(). Entries vary in length with
  // the seller's name.
  w.i8(tab).i32(static_cast<int>(entries.size()));
  for (const auto& e : entries)
    w.i32(e.itemId).i32(e.secondsLeft).i16(e.quantity).utf(e.seller).i32(e.price).i16(e.templateId);
  return w.take();
}

// Groups sample messages by topic, as command and payload pairs in sending order. A command
// appears twice where its layout varies, such as 9 with and without an amount; 46 and 57 have
// empty payloads.
std::vector<std::pair<std::string, SeedMessages>> itemSeeds() {
  const PeerBagItem potion{16, false, {}, false, 3};
  // The gear has an upgrade level and the potion has none, so the box seed holds both record
  // layouts around an empty slot.
  const PeerBagItem gear{3, true, 4, false, 1};
  return {
      {"trade_bag",
       {{8, bagItem(7, potion)},
        {8, bagItem(8, {16, false, {}, true, {}})},
        {9, bagMore(7, 2)},
        {9, bagMore(200, {})},
        {10, bagSlot(8)},
        {11, bagUse(4)},
        {13, money(1, 2, 3)},
        {14, sale(7, 50, 5)},
        {31, box(9, {potion, std::nullopt, gear})}}},
      {"trade_moves",
       {{15, bodyToBag(1, 7, 2)},
        {16, slotPair(0, 7)},
        {17, slotPair(7, 0)},
        {108, slotToBag(4, 7)},
        {120, slotToBag(0, 8)}}},
      {"trade_upgrade",
       {{-94, upgrade(1, 1, 2, 3, 5)},
        {21, upgrade(5, 1, 2, 3, {})},
        {22, split({{8, 16}, {9, 3}})},
        {19, refine(1, 7, 16, false, false, {}, 10)},
        {20, refine(0, 7, 16, true, true, 5, 10)},
        {30, titledWindow(14, "Cửa hàng", "Mua")}}},
      {"trade_lists",
       {{33, windowList(14, {{3, 16}, {7, 17}})},
        {33, windowList(9, {{0, 3}})},
        {33, windowList(0, {})},
        {102, standSent(0, 100)},
        {103, standList(1, {PeerStand{}, PeerStand{2, 5, 0xFFFF, "", 9, -1}})}}},
      {"trade_exchange",
       {{43, tradeInvite(2001)},
        {37, tradeOpen("Bình")},
        {45, partnerOffer(200, {PeerOffer{3, 2, false, 1}, PeerOffer{}})},
        {46, {}},
        {58, tradeEnd(500)},
        {37, tradeOpen("Chi")},
        {57, {}}}},
  };
}

}  // namespace qel::peer::kit
