#pragma once
// The scripted server's shop, box and trade on a login road: an item-list request (-30 / -103)
// is answered with the list of that UI type (33), a purchase (13) with the money (13) and the
// item in the first free bag slot (8), a sale (14) with its result (14); and a second player
// ("Bình") trades with the client: an accepted invitation (44) opens the trade (37) and locks
// the partner's offer (45); the client's lock (45) and acceptance (46) are answered with the
// partner's acceptance (46) and the end of the trade, done (58) or cancelled (57).
//
//   LoginRoad road;
//   ShopRoad shop(road);                   // before the peer starts the road's script
//   shop.lists[14] = {{3, 120}, {7, 121}};
//   Peer peer(road.script());
//   ... in the world ...
//   road.push(3, kit::charArrives(ShopRoad::kPartnerId, partner));
//   road.push(43, kit::tradeInvite(ShopRoad::kPartnerId));
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/LoginRoad.h"

namespace qel::peer {

class ShopRoad {
 public:
  static constexpr int kPartnerId = 2001;

  // Takes the road's onRequest (calling the one it had first).
  explicit ShopRoad(LoginRoad& road);
  ShopRoad(const ShopRoad&) = delete;
  ShopRoad& operator=(const ShopRoad&) = delete;

  std::map<int, std::vector<kit::PeerEntry>> lists;  // by UI type
  int coins = 1000, yen = 500, gold = 10;            // the client's money
  int price = 100;                                   // coins a purchase costs
  int freeBagSlot = 3;                               // where a purchase arrives
  int saleYen = 40;                                  // yen a sale gives
  kit::PeerOffer offer{16, {}, false, 2};            // the partner's offer
  int offerCoins = 250;
  bool cancelTrade = false;  // end the trade with 57 in place of 58

  // The trade requests the client sent, as "<command>" or "<command>: <payload hex>".
  std::vector<std::string> tradeRequests() const;
  bool waitTrade(size_t n, int timeoutMs = 10'000) const;

 private:
  void answer(PeerConn& conn, const RoadRequest& r);
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<std::string> trade_;
};

}  // namespace qel::peer
