/*
 * Plays the clan side of a scripted server on top of a login road. Requests arrive through the
 * road's onRequest, are tied to a character by connection, change the fund, the store or the
 * member count, and are answered with pushes to the asking connection. handle() filters and
 * dispatches, shop() serves commands 29 and 13, and notice() sends the text messages. One
 * recursive mutex covers the clan's state; handle() takes it before calling shop() or the payload
 * builders, which lock it again.
 */
#include "peer/ClanRoom.h"

#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"

namespace qel::peer {

ClanRoom::ClanRoom(LoginRoad& road, RoomRoad& room, TradeRoom& trade)
    : road_(road), room_(room), trade_(trade) {
  // The earlier handler is moved out and called first, before m_ is taken. The new one holds a
  // bare this, so the room must still exist whenever the road calls onRequest.
  auto before = std::move(road.onRequest);
  road.onRequest = [this, before](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    handle(r);
  };
}

void ClanRoom::answerInvitations(Answer a) {
  std::lock_guard<std::recursive_mutex> g(m_);
  invitation = a;
}

Buf ClanRoom::infoPayload() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  PeerWriter w;
  w.i8(-113).utf(name).utf(room_.own.name).utf("").i16(members).i8(0).i8(level);
  w.i32(0).i32(1000).i32(fund).i32(0).i32(0).utf("1-1-2026").utf("").i32(0).i8(itemLevel);
  return w.take();
}

Buf ClanRoom::storePayload() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  PeerWriter w;
  w.i8(-111);
  // The count is one byte and a 1 precedes each template: a store of {423, 425} goes out as -111,
  // 2, 1, 423, 1, 425, 0.
  w.i8(static_cast<int>(store.size()));
  for (int t : store) w.i16(1).i16(t);
  w.i8(0);  // no beasts
  return w.take();
}

void ClanRoom::notice(int conn, const std::string& text) {
  road_.push(-24, kit::text(text), conn);
}

void ClanRoom::shop(const RoadRequest& r, const std::string& who) {
  PeerReader in(r.payload);
  if (r.command == 29) {
    // shop() runs outside handle()'s try block, so the length is checked before the four one-byte
    // reads.
    if (r.payload.size() < 4) return;
    in.i8();
    const int npc = in.i8(), menu = in.i8(), option = in.i8();
    trade_.record(who + " 29 " + std::to_string(npc) + "/" + std::to_string(menu) + "/" +
                  std::to_string(option));
    if (npc != kShopNpc || menu != 3 || option != 0 || held.count("shop") != 0) return;
    PeerWriter w;
    w.i8(kShopWindow).i8(5);
    // Pairs of index and template, from 0 with 423 to 4 with 427; a buy names its ring by that
    // index.
    for (int i = 0; i < 5; ++i) w.i8(i).i16(kFirstRing + i);
    road_.push(33, w.take(), r.conn);
    return;
  }
  if (r.payload.size() < 2) return;
  const int window = in.i8(), index = in.i8();
  trade_.record(who + " 13 " + std::to_string(window) + "/" + std::to_string(index));
  // The index tests must come before the kRingCost lookup. With a fund of 1,000,000, index 2 costs
  // 100,000, leaves 900,000 and adds template 425 to the store.
  if (window != kShopWindow || index < 0 || index >= 5 || fund < kRingCost[index]) return;
  fund -= kRingCost[index];
  store.push_back(kFirstRing + index);
  // Holding "buy" keeps back just the notice; the fund and store have already changed.
  if (held.count("buy") == 0) notice(r.conn, "Gia tộc đã nhận được nhẫn thuật gia tộc");
}

void ClanRoom::handle(const RoadRequest& r) {
  if (r.command != -28 && r.command != -30 && r.command != 29 && r.command != 13) return;
  if (r.payload.empty()) return;
  std::lock_guard<std::recursive_mutex> g(m_);
  const std::optional<RoomChar> from = room_.on(r.conn);
  if (!from) return;
  if (r.command == 29 || r.command == 13) {
    shop(r, from->name);
    return;
  }
  PeerReader in(r.payload);
  const int sub = in.i8();
  const std::string tag = from->name + " " + std::to_string(r.command) + "/" + std::to_string(sub);
  auto answered = [&](const char* what) { return held.count(what) == 0; };
  // In each branch the reads come before the transcript entry and the state change, so an
  // exception from a read leaves the clan as it was.
  try {
    if (r.command == -30 && sub == -63) {
      const int id = in.i32();
      std::string who;
      for (const TradePlayer& p : trade_.players)
        if (p.charId == id) who = p.name;
      trade_.record(tag + " " + std::to_string(id));
      // An id not among the trade room's players is recorded but gets no answer. Holding "invite"
      // also leaves the member count alone.
      if (who.empty() || !answered("invite") || invitation == Answer::silent) return;
      if (invitation == Answer::join) {
        ++members;
        notice(r.conn, who + " đã gia nhập gia tộc " + name);
      } else {
        notice(r.conn, who + " rời khỏi gia tộc chưa đến 1 ngày nên không thể vào gia tộc.");
      }
      return;
    }
    if (r.command != -28) return;
    switch (sub) {
      case -113:
        if (answered("info")) road_.push(-28, infoPayload(), r.conn);
        break;
      case -111:
        if (answered("items")) road_.push(-28, storePayload(), r.conn);
        break;
      case -61: {
        const int index = in.i8();
        const std::string who = in.utf();
        trade_.record(tag + " " + who);
        if (index < 0 || index >= static_cast<int>(store.size())) break;
        // Later places move down by one: giving index 1 of {423, 424, 425} leaves {423, 425}, so
        // an index is good only until the next gift.
        store.erase(store.begin() + index);
        if (answered("give")) notice(r.conn, who + " đã nhận được nhẫn thuật gia tộc");
        break;
      }
      case -93: {
        const std::string who = in.utf();
        trade_.record(tag + " " + who);
        // Holding "expel" stops the member count from changing too, unlike "give" and "coin",
        // which hold back the notice alone.
        if (!answered("expel")) break;
        if (expelRefused) {
          notice(r.conn, "Mỗi ngày chỉ trục xuất tối đa 5 thành viên.");
        } else {
          --members;
          notice(r.conn, who + " đã rời khỏi gia tộc");
        }
        break;
      }
      case -90: {
        const int coins = in.i32();
        trade_.record(tag + " " + std::to_string(coins));
        fund += coins;
        if (answered("coin"))
          notice(r.conn, from->name + " đã đóng góp " + std::to_string(coins) + " xu vào gia tộc");
        break;
      }
      default: break;
    }
  } catch (const std::exception&) {
  }
}

}  // namespace qel::peer
