/*
 * Plays the shop and a trading partner for the client, replying straight on the connection that
 * asked. Purchases, sales and finished trades change the public money fields, so each reply
 * carries the running total. Trade requests are also logged under m_, where waitTrade can wait for
 * them from another thread.
 */
#include "peer/ShopRoad.h"

#include <chrono>
#include <functional>

namespace qel::peer {

ShopRoad::ShopRoad(LoginRoad& road) {
  // The capture copies the earlier hook before the assignment replaces it.
  road.onRequest = [this, before = road.onRequest](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    answer(conn, r);
  };
}

void ShopRoad::answer(PeerConn& conn, const RoadRequest& r) {
  const Buf& p = r.payload;
  // 0x99 is -103 as a signed byte. A UI type without an entry in lists gets no answer.
  if (r.command == -30 && p.size() == 2 && p[0] == 0x99) {
    const int typeUI = static_cast<int8_t>(p[1]);
    auto list = lists.find(typeUI);
    if (list != lists.end()) conn.send(33, kit::windowList(typeUI, list->second));
    return;
  }
  if (r.command == 13 && p.size() >= 2) {
    // One price per request, whatever it asks for: from 1000 coins, the first purchase reports 900
    // and the second 800.
    coins -= price;
    conn.send(13, kit::money(coins, yen, gold));
    conn.send(8, kit::bagItem(freeBagSlot, {16, false, {}, false, 1}));
    return;
  }
  if (r.command == 14 && !p.empty()) {
    yen += saleYen;
    conn.send(14, kit::sale(static_cast<int8_t>(p[0]), yen, 1));
    return;
  }
  // The trade requests: accept and refuse an invitation, lock, accept, cancel.
  if (r.command != 44 && r.command != 45 && r.command != 46 && r.command != 56 && r.command != 57)
    return;
  {
    // The block releases m_ before the notify and the sends, so a woken waiter can take it at
    // once.
    std::lock_guard<std::mutex> g(m_);
    std::string text = std::to_string(r.command);
    if (!p.empty()) text += ": " + hex(p);
    trade_.push_back(text);
  }
  cv_.notify_all();
  if (r.command == 44) {
    conn.send(37, kit::tradeOpen("Bình"));
    conn.send(45, kit::partnerOffer(offerCoins, {offer}));
  } else if (r.command == 46) {
    // The partner's acceptance goes out before the end of the trade. With the default values, 1000
    // coins become 1250.
    conn.send(46);
    if (cancelTrade) {
      conn.send(57);
    } else {
      coins += offerCoins;
      conn.send(58, kit::tradeEnd(coins));
    }
  }
}

std::vector<std::string> ShopRoad::tradeRequests() const {
  std::lock_guard<std::mutex> g(m_);
  return trade_;
}

bool ShopRoad::waitTrade(size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  // The predicate is checked before waiting, so requests logged earlier count too; the result is
  // false when fewer than n came in time.
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return trade_.size() >= n; });
}

}  // namespace qel::peer
