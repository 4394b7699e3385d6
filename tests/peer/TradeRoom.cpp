/*
 * Runs trades between characters on connections and players without one. Client requests enter
 * through handle, the test's own moves through invite, lock, accept and cancel, and both use the
 * same steps: open, lockLocked, acceptLocked and end. A trade ends when both sides have locked and
 * accepted, which settles the coins in xu_, or when one side cancels. Where a partner has no
 * connection, a callback can play its part.
 */
#include "peer/TradeRoom.h"

#include <algorithm>

#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"

namespace qel::peer {

TradeRoom::TradeRoom(LoginRoad& road, RoomRoad& room) : road_(road), room_(room) {
  // The room was built first, so its hook is normally inside before and has already bound a new
  // character to its connection when handle looks the sender up.
  auto before = std::move(road.onRequest);
  road.onRequest = [this, before](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    handle(r);
  };
}

// Gives none both for an unknown name and for a character not yet chosen; the trade steps take
// either as a partner to be played by callbacks.
std::optional<int> TradeRoom::connOf(const std::string& name) const {
  const std::optional<RoomChar> c = room_.named(name);
  if (!c || c->conn == 0) return std::nullopt;
  return c->conn;
}

// The players table is searched before the room, so it wins when an id is in both. An empty result
// means nobody has the id, and handle tests for it.
std::string TradeRoom::nameOfId(int id) const {
  for (const TradePlayer& p : players)
    if (p.charId == id) return p.name;
  for (const RoomChar& c : room_.snapshot())
    if (c.charId == id) return c.name;
  return "";
}

int TradeRoom::idOf(const std::string& name) const {
  for (const TradePlayer& p : players)
    if (p.name == name) return p.charId;
  if (const std::optional<RoomChar> c = room_.named(name)) return c->charId;
  return 0;
}

// The balance left by the last trade comes first, then the player's starting amount, then the
// amount all the room's characters share. acceptLocked calls this with m_ already held, which the
// recursive mutex allows.
int TradeRoom::xu(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> g(m_);
  if (auto it = xu_.find(name); it != xu_.end()) return it->second;
  for (const TradePlayer& p : players)
    if (p.name == name) return p.xu;
  return room_.own.xu;
}

void TradeRoom::record(std::string line) {
  std::lock_guard<std::recursive_mutex> g(m_);
  note(std::move(line));
}

std::vector<std::string> TradeRoom::transcript() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  return transcript_;
}

void TradeRoom::sendTo(const std::string& name, int8_t command, Buf payload) {
  if (std::optional<int> conn = connOf(name)) road_.push(command, std::move(payload), *conn);
}

void TradeRoom::showAll(int conn) {
  std::lock_guard<std::recursive_mutex> g(m_);
  auto show = [&](int id, const std::string& name, int x, int y, const std::string& clan) {
    kit::PeerCharInfo info;
    info.clanName = clan;
    info.name = name;
    info.x = x;
    info.y = y;
    road_.push(3, kit::charArrives(id, info), conn);
  };
  for (const TradePlayer& p : players)
    show(p.charId, p.name, p.x, p.y, clans.count(p.name) ? clans.at(p.name) : "");
  // Leaves out characters not yet chosen and the receiving connection itself; the others all
  // appear at the same fixed spot, 120, 72.
  for (const RoomChar& c : room_.snapshot())
    if (c.conn != 0 && c.conn != conn) show(c.charId, c.name, 120, 72, "");
}

// On success me is the named side and other its partner, whichever of the two opened the trade.
// When the result is null, neither pointer is set. They point into trades_, so they must not be
// used after a trade is added or removed.
TradeRoom::Trade* TradeRoom::tradeOf(const std::string& name, Side** me, Side** other) {
  for (Trade& t : trades_) {
    if (t.a.name == name) return *me = &t.a, *other = &t.b, &t;
    if (t.b.name == name) return *me = &t.b, *other = &t.a, &t;
  }
  return nullptr;
}

void TradeRoom::open(const std::string& a, const std::string& b) {
  Side* me = nullptr;
  Side* other = nullptr;
  // If either one is already trading, nothing is opened and nobody is told. This keeps each name
  // in one trade at most, which tradeOf relies on when it returns the first match.
  for (const std::string& n : {a, b})
    if (tradeOf(n, &me, &other)) return;  // one trade at a time each
  Trade t;
  t.a.name = a;
  t.b.name = b;
  trades_.push_back(t);
  note(a + " 37 " + b);
  sendTo(a, 37, kit::tradeOpen(b));
  sendTo(b, 37, kit::tradeOpen(a));
}

// Expects m_ to be held and ignores a name that is not trading.
void TradeRoom::lockLocked(const std::string& name, int coins, std::vector<int> items, Buf offer) {
  Side* me = nullptr;
  Side* other = nullptr;
  if (!tradeOf(name, &me, &other)) return;
  me->coins = coins;
  me->items = std::move(items);
  me->locked = true;
  // A new offer withdraws both acceptances, so nobody stays bound to terms that have changed.
  me->accepted = false;
  other->accepted = false;
  std::string line = name + " 45 " + std::to_string(coins);
  for (int i : me->items) line += " " + std::to_string(i);
  note(line);
  sendTo(other->name, 45, std::move(offer));
  // Kept last because the callback may call lock, accept or cancel on this room, and a trade that
  // ends there leaves me and other dangling. The recursive mutex is what lets such a call through.
  if (!connOf(other->name) && onPartnerLocked) onPartnerLocked(*this, other->name);
}

void TradeRoom::acceptLocked(const std::string& name) {
  Side* me = nullptr;
  Side* other = nullptr;
  // An acceptance counts only once both offers are locked; an earlier one is dropped and has to be
  // sent again.
  if (!tradeOf(name, &me, &other) || !me->locked || !other->locked) return;
  me->accepted = true;
  note(name + " 46");
  sendTo(other->name, 46, {});
  // The first acceptance only tells the partner, and the second one settles the trade. The
  // callback may itself accept and so finish and erase the trade, hence the return straight after
  // it.
  if (!other->accepted) {
    if (!connOf(other->name) && onPartnerAccepted) onPartnerAccepted(*this, other->name);
    return;
  }
  // The sides are copied because the erase below destroys the trade that me and other point into.
  const Side a = *me, b = *other;
  trades_.erase(std::find_if(trades_.begin(), trades_.end(),
                             [&](const Trade& t) { return t.a.name == name || t.b.name == name; }));
  // Each side pays its own coins and gets the other's. With 1000 and 500 coins and offers of 200
  // and 50, the balances become 850 and 650. Only coins are settled here; the items stay as they
  // were.
  for (const auto& [give, take] : {std::pair{a, b}, std::pair{b, a}}) {
    const int now = xu(give.name) - give.coins + take.coins;
    xu_[give.name] = now;
    note(give.name + " 58 " + std::to_string(now));
    sendTo(give.name, 58, kit::tradeEnd(now));
  }
}

void TradeRoom::end(const std::string& name) {
  Side* me = nullptr;
  Side* other = nullptr;
  if (!tradeOf(name, &me, &other)) return;
  // The names are copied before the erase, since both are still needed for the messages. Both
  // sides get 57, including the one that cancelled, and no balance changes.
  const std::string a = me->name, b = other->name;
  trades_.erase(std::find_if(trades_.begin(), trades_.end(),
                             [&](const Trade& t) { return t.a.name == name || t.b.name == name; }));
  note(name + " 57");
  sendTo(a, 57, {});
  sendTo(b, 57, {});
}

void TradeRoom::say(const std::string& player, const std::string& to, const std::string& text) {
  std::lock_guard<std::recursive_mutex> g(m_);
  note(player + " -22 " + to + ": " + text);
  sendTo(to, -22, kit::namedLine(player, text));
}

// Only sends the invitation. The trade opens when the client answers with 44 and the inviter's id,
// which nameOfId turns back into a name.
void TradeRoom::invite(const std::string& player, const std::string& to) {
  std::lock_guard<std::recursive_mutex> g(m_);
  note(player + " 43 " + to);
  sendTo(to, 43, kit::tradeInvite(idOf(player)));
}

void TradeRoom::lock(const std::string& player, int coins,
                     const std::vector<kit::PeerOffer>& items) {
  std::lock_guard<std::recursive_mutex> g(m_);
  // These items have no bag positions, so a zero stands for each: a lock of 250 coins with two
  // items is noted as "45 250 0 0" after the name.
  lockLocked(player, coins, std::vector<int>(items.size()), kit::partnerOffer(coins, items));
}

void TradeRoom::accept(const std::string& player) {
  std::lock_guard<std::recursive_mutex> g(m_);
  acceptLocked(player);
}

void TradeRoom::cancel(const std::string& player) {
  std::lock_guard<std::recursive_mutex> g(m_);
  end(player);
}

void TradeRoom::handle(const RoadRequest& r) {
  std::lock_guard<std::recursive_mutex> g(m_);
  const std::optional<RoomChar> from = room_.on(r.conn);
  if (!from) return;
  const std::string me = from->name;
  PeerReader in(r.payload);
  try {
    switch (r.command) {
      case 43: {  // an invitation
        const std::string to = nameOfId(in.i32());
        if (to.empty()) break;
        note(me + " 43 " + to);
        // A connected character is asked and the trade waits for its 44. One without a connection
        // cannot answer, so acceptsInvitations decides whether the trade opens at once.
        if (connOf(to))
          sendTo(to, 43, kit::tradeInvite(from->charId));
        else if (acceptsInvitations)
          open(me, to);
        break;
      }
      case 44: {  // an invitation accepted
        const std::string inviter = nameOfId(in.i32());
        note(me + " 44 " + inviter);
        if (!inviter.empty()) open(inviter, me);
        break;
      }
      case 45: {  // the own offer locked
        const int coins = in.i32();
        const int count = in.i8();
        std::vector<int> items;
        std::vector<kit::PeerOffer> offer;
        for (int i = 0; i < count; ++i) {
          const int index = in.i8();
          items.push_back(index);
          kit::PeerOffer o;
          const auto& bag = room_.own.bag;
          // A position outside the bag, or an empty slot, still adds a default offer, so the offer
          // keeps one entry per position sent. The bag is the one in room_.own, shared by all
          // characters.
          if (index >= 0 && index < static_cast<int>(bag.size()) && bag[index].templateId >= 0) {
            o.templateId = bag[index].templateId;
            o.quantity = bag[index].quantity;
          }
          offer.push_back(o);
        }
        // Reached only after the whole payload has been read, so a request that ends early leaves
        // the trade as it was.
        lockLocked(me, coins, std::move(items), kit::partnerOffer(coins, offer));
        break;
      }
      case 46: acceptLocked(me); break;
      // A 56 is noted and changes nothing else, unlike 57, which ends the sender's trade.
      case 56: note(me + " 56"); break;
      case 57: end(me); break;
      default: break;
    }
  } catch (const PeerError&) {
    // a request that ends early is ignored
  }
}

}  // namespace qel::peer
