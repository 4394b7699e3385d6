/*
 * Writes the item details and gem inlay replies, and decodes the client's frames into named
 * answers. The three details builders write their own heads and share writeOptions() for the tail.
 * DetailsRoad::answer() rebuilds a frame from the road's request, decodes it and looks the item up
 * in its tables, sending nothing when there is no entry. The tables are read without a lock, so
 * fill them before requests arrive.
 */
#include "peer/DetailsRoad.h"

#include "peer/PeerBytes.h"

namespace qel::peer {

namespace {

void writeOptions(PeerWriter& w, const PeerItemDetails& d) {
  // A picture takes the place of the whole tail: upgrade, element and options are skipped even
  // when set.
  if (d.picture) {
    w.i32(static_cast<int64_t>(d.picture->size())).bytes(*d.picture);
    return;
  }
  if (d.upgrade) w.i8(*d.upgrade);
  // Options need an element before them; without sys a filled option list is not written.
  if (!d.sys) return;
  w.i8(*d.sys);
  // No count precedes the options; they run to the end of the payload, five bytes apiece, so two
  // options add ten bytes.
  for (const auto& o : d.options) w.u8(o.id).i32(o.param);
}

}  // namespace

Buf itemDetails(int typeUI, int index, const PeerItemDetails& d) {
  PeerWriter w;
  w.i8(typeUI).u8(index).i64(d.expires);
  // The prices carry no count either, so their number has to fit what the reader expects for this
  // item.
  for (int p : d.prices) w.i32(p);
  writeOptions(w, d);
  return w.take();
}

Buf playerItemDetails(int index, const PeerItemDetails& d) {
  PeerWriter w;
  // This reply has one price field in all cases: the first price, or 0 when the list is empty.
  w.u8(index).i64(d.expires).i32(d.prices.empty() ? 0 : d.prices[0]);
  writeOptions(w, d);
  return w.take();
}

Buf standItemDetails(int itemId, int price, const PeerItemDetails& d) {
  PeerWriter w;
  w.i32(itemId).i32(price);
  writeOptions(w, d);
  return w.take();
}

Buf gemInlay(int outcome, int luong, int xu, int yen, std::optional<int> level) {
  PeerWriter w;
  w.i8(outcome).i32(luong).i32(xu).i32(yen);
  if (level) w.i8(*level);
  return w.take();
}

// The kind is set before the fields are read, so a frame that ends early keeps its name: a cut 42
// gives "itemInfo:cut". If even the sub-command is missing, the kind is just ":cut".
DetailsAnswer decodeDetailsAnswer(const ClientFrame& f) {
  DetailsAnswer a;
  PeerReader r(f.payload);
  try {
    if (f.command == 56) {
      a.kind = "declineInvite";
    } else if (f.command == 42) {
      a.kind = "itemInfo";
      a.id = r.i8();
      a.index = r.u8();
    } else if (f.command == 94) {
      a.kind = "itemPlayer";
      a.id = r.i32();
      a.index = r.u8();
    } else if (f.command == 104) {
      a.kind = "itemAuction";
      a.id = r.i32();
    } else if (f.command == -28 || f.command == -30) {
      int sub = r.i8();
      if (f.command == -28 && sub == -97) {
        a.kind = "rename";
        a.id = r.i32();
        a.texts = {r.utf()};
      } else if (f.command == -28 && sub == -99) {
        a.kind = "topUpCard";
        // A braced list evaluates left to right, so the serial is read before the code.
        a.texts = {r.utf(), r.utf()};
      } else if (f.command == -28 && sub == -68) {
        a.kind = "joinClanWar";
      } else if (f.command == -28 && sub == -82) {
        a.kind = "caveReward";
      } else if (f.command == -28 && sub == -79) {
        a.kind = "battleReward";
      } else if (f.command == -30 && (sub == -62 || sub == -60)) {
        a.kind = sub == -62 ? "acceptInviteClan" : "acceptPleaseClan";
        a.id = r.i32();
      }
    }
  } catch (const PeerError&) {
    a.kind += ":cut";
  }
  return a;
}

void DetailsRoad::answer(PeerConn& c, const RoadRequest& r) const {
  ClientFrame f;
  f.command = r.command;
  f.payload = r.payload;
  // A cut request has a kind ending in ":cut", matches no branch below and gets no reply.
  DetailsAnswer a = decodeDetailsAnswer(f);
  if (a.kind == "itemInfo") {
    if (auto it = items.find({a.id, a.index}); it != items.end())
      c.send(42, itemDetails(a.id, a.index, it->second));
  } else if (a.kind == "itemPlayer") {
    if (auto it = playerItems.find(a.index); it != playerItems.end())
      c.send(94, playerItemDetails(a.index, it->second));
  } else if (a.kind == "itemAuction") {
    if (auto it = standItems.find(a.id); it != standItems.end())
      c.send(104, standItemDetails(a.id, it->second.first, it->second.second));
  }
}

}  // namespace qel::peer
