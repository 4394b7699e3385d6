#pragma once
// The scripted server's side of the item details and of the answers to its prompts, written
// from the protocol apart from the client's readers: the item details replies (42, 94, 104) and
// the gem inlay result (124) from an item table of its own, answered when the client asks; and
// the decoding of the client's answers to the prompts, invitations and rewards.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "peer/LoginRoad.h"
#include "peer/PeerWire.h"
#include "peer/WorldKit.h"

namespace qel::peer {

// The details of one item as the server sends them; the reply's fields follow the item's kind.
struct PeerItemDetails {
  int64_t expires = -1;
  std::vector<int> prices;     // none, the sale price, or the three purchase prices
  std::optional<int> upgrade;  // 104 only: the upgrade level before the element
  std::optional<int> sys;      // the element; with it the option list follows
  std::vector<kit::PeerOption> options;
  std::optional<Buf> picture;  // a byte block in place of the element and options
};

Buf itemDetails(int typeUI, int index, const PeerItemDetails& d);                      // 42
Buf playerItemDetails(int index, const PeerItemDetails& d);                            // 94
Buf standItemDetails(int itemId, int price, const PeerItemDetails& d);                 // 104
Buf gemInlay(int outcome, int luong, int xu, int yen, std::optional<int> level = {});  // 124

// The client's answer in a frame: "rename" (id, texts: name), "topUpCard" (texts: serial, code),
// "joinClanWar", "caveReward", "battleReward", "acceptInviteClan" and "acceptPleaseClan" (id),
// "declineInvite"; the item requests "itemInfo" (id: UI type, index), "itemPlayer" (id: char
// id, index), "itemAuction" (id); empty for anything else.
struct DetailsAnswer {
  std::string kind;
  int id = 0, index = 0;
  std::vector<std::string> texts;
};
DetailsAnswer decodeDetailsAnswer(const ClientFrame& f);

// Answers the item requests from its tables (nothing for an item it does not hold); meant for
// LoginRoad::onRequest.
class DetailsRoad {
 public:
  std::map<std::pair<int, int>, PeerItemDetails> items;       // (UI type, index)
  std::map<int, PeerItemDetails> playerItems;                 // worn slot of any player
  std::map<int, std::pair<int, PeerItemDetails>> standItems;  // item id: price and details

  void answer(PeerConn& c, const RoadRequest& r) const;
};

}  // namespace qel::peer
