/*
 * Pushes the steps of a scripted fight on a login road and answers the client's pick-up requests.
 * The step methods build a payload and hand it to the road, keeping nothing themselves. The yen
 * amounts and the list of pick-ups are shared between callers and the request handler, so m_
 * guards both.
 */
#include "peer/FightRoad.h"

namespace qel::peer {

FightRoad::FightRoad(LoginRoad& road) : road_(road) {
  // This replaces the current handler instead of chaining to it, so a helper that chains must be
  // attached after this one.
  road.onRequest = [this](PeerConn& conn, const RoadRequest& r) { answer(conn, r); };
}

void FightRoad::yen(int groundItemId, int amount) {
  std::lock_guard<std::mutex> g(m_);
  yen_[groundItemId] = amount;
}

std::vector<int> FightRoad::pickUps() const {
  std::lock_guard<std::mutex> g(m_);
  return pickUps_;
}

void FightRoad::answer(PeerConn& conn, const RoadRequest& r) {
  if (r.command != -14 || r.payload.size() < 2) return;
  PeerReader in(r.payload);
  const int id = in.i16();
  PeerWriter out;
  out.i16(id);
  {
    std::lock_guard<std::mutex> g(m_);
    pickUps_.push_back(id);
    // After yen(7, 500), a request for item 7 is answered with 7 and 500; an item without an entry
    // gets its id alone.
    if (auto it = yen_.find(id); it != yen_.end()) out.i16(it->second);
  }
  conn.send(-14, out.take());
}

void FightRoad::monsterHit(int mobId, int hp, int damage) {
  road_.push(-1, PeerWriter().u8(mobId).i32(hp).i32(damage).boolean(false).take());
}

void FightRoad::monsterDies(int mobId, int damage, int itemId, int templateId, int x, int y,
                            int conn) {
  road_.push(-4,
             PeerWriter()
                 .u8(mobId)
                 .i32(damage)
                 .boolean(true)
                 .i16(itemId)
                 .i16(templateId)
                 .i16(x)
                 .i16(y)
                 .take(),
             conn);
}

void FightRoad::monsterBack(int mobId, int hp) {
  road_.push(-5, PeerWriter().u8(mobId).i8(0).i8(0).i32(hp).take());
}

void FightRoad::monsterAttacksMe(int mobId, int hp, int mp) {
  road_.push(-3, PeerWriter().u8(mobId).i32(hp).i32(mp).i16(-1).i8(0).i8(0).take());
}

void FightRoad::walkDropTake(int charId, int x, int y, int itemId, int templateId) {
  road_.push(1, PeerWriter().i32(charId).i16(x).i16(y).take());
  // The item lands 30 to the right of the walk's end: a walk to (100, 50) drops it at (130, 50).
  // The drop must precede the take, which names the item by id alone.
  road_.push(-6, PeerWriter().i32(charId).i16(itemId).i16(templateId).i16(x + 30).i16(y).take());
  road_.push(-13, PeerWriter().i16(itemId).i32(charId).take());
}

void FightRoad::duel(int a, int b, int hp) {
  road_.push(66, PeerWriter().i32(a).i32(b).take());
  road_.push(67, PeerWriter().i32(a).i32(b).i32(hp).take());
}

}  // namespace qel::peer
