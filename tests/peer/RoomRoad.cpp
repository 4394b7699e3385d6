/*
 * Ties connections to characters and relays party, chat and zone requests between them. A select
 * request binds the next character in the table to its connection; after that, handle finds the
 * sender by connection and the receivers by name or id. The characters' connections, parties_ and
 * chosen_ are guarded by m_: the public methods and handle take it, and the private helpers expect
 * it to be held already.
 */
#include "peer/RoomRoad.h"

#include <algorithm>

#include "peer/SocialPayloads.h"

namespace qel::peer {

RoomRoad::RoomRoad(LoginRoad& road) : road_(road) {
  auto before = std::move(road.onRequest);
  road.onRequest = [this, before](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    handle(r);
  };
}

std::vector<std::string> RoomRoad::party(const std::string& name) const {
  std::lock_guard<std::mutex> g(m_);
  // Returns a copy, so the caller can keep the list after the lock is released and the party
  // changes.
  for (const auto& p : parties_)
    if (std::find(p.begin(), p.end(), name) != p.end()) return p;
  return {};
}

std::optional<RoomChar> RoomRoad::on(int conn) const {
  std::lock_guard<std::mutex> g(m_);
  for (const RoomChar& c : characters)
    if (c.conn == conn) return c;
  return std::nullopt;
}

std::optional<RoomChar> RoomRoad::named(const std::string& name) const {
  std::lock_guard<std::mutex> g(m_);
  for (const RoomChar& c : characters)
    if (c.name == name) return c;
  return std::nullopt;
}

std::vector<RoomChar> RoomRoad::snapshot() const {
  std::lock_guard<std::mutex> g(m_);
  return characters;
}

// This and the other private lookups must not lock: handle calls them with m_ held, and std::mutex
// cannot be taken twice by one thread. The pointers lead into characters or parties_ and are good
// only until that vector changes.
RoomChar* RoomRoad::byName(const std::string& name) {
  for (RoomChar& c : characters)
    if (c.name == name) return &c;
  return nullptr;
}

RoomChar* RoomRoad::byConn(int conn) {
  for (RoomChar& c : characters)
    if (c.conn == conn) return &c;
  return nullptr;
}

RoomChar* RoomRoad::byId(int id) {
  for (RoomChar& c : characters)
    if (c.charId == id) return &c;
  return nullptr;
}

std::vector<std::string>* RoomRoad::partyOf(const std::string& name) {
  for (auto& p : parties_)
    if (std::find(p.begin(), p.end(), name) != p.end()) return &p;
  return nullptr;
}

void RoomRoad::announce(const std::string& text) {
  std::lock_guard<std::mutex> g(m_);
  for (const RoomChar& c : characters)
    if (c.conn != 0) road_.push(-25, kit::text(text), c.conn);
}

// A message to an unknown name, or to a character not yet chosen (conn 0), is dropped without an
// error.
void RoomRoad::sendTo(const std::string& name, int8_t command, Buf payload) {
  if (RoomChar* c = byName(name); c && c->conn != 0)
    road_.push(command, std::move(payload), c->conn);
}

// Every member gets the same full list, in party order, so the leader is the first row. A name
// that is not in characters gets no row.
void RoomRoad::sendParty(const std::vector<std::string>& party) {
  std::vector<kit::PeerMember> rows;
  for (const std::string& n : party)
    if (RoomChar* c = byName(n)) rows.push_back({c->charId, 0, n});
  const Buf list = kit::partyList(false, rows);
  for (const std::string& n : party) sendTo(n, 82, list);
}

// The member joins the leader's party (made when the leader has none).
void RoomRoad::add(const std::string& leader, const std::string& member) {
  // Someone already in a party must leave it before joining another, which keeps each name in one
  // party at most.
  if (partyOf(member)) return;
  std::vector<std::string>* p = partyOf(leader);
  if (!p) {
    parties_.push_back({leader});
    p = &parties_.back();
  } else if (p->front() != leader) {
    return;
  }
  p->push_back(member);
  sendParty(*p);
}

void RoomRoad::leave(const std::string& name) {
  std::vector<std::string>* p = partyOf(name);
  if (!p) return;
  p->erase(std::find(p->begin(), p->end(), name));
  sendTo(name, 83, {});
  // Copied because erasing the party invalidates p. An emptied party is removed, so add can rely
  // on front() being there; when the leader leaves, the next name moves to the front and leads.
  const std::vector<std::string> rest = *p;
  if (rest.empty()) parties_.erase(parties_.begin() + (p - parties_.data()));
  if (!rest.empty()) sendParty(rest);
}

void RoomRoad::chooseAgain() {
  // Parties are kept: a character chosen again is still in the party it had.
  std::lock_guard<std::mutex> g(m_);
  chosen_ = 0;
  for (RoomChar& c : characters) c.conn = 0;
}

void RoomRoad::handle(const RoadRequest& r) {
  std::lock_guard<std::mutex> g(m_);
  if (r.kind == "select") {
    // With two characters, the first select gets the first, the second select the second, and a
    // third gets no answer until chooseAgain.
    if (chosen_ >= characters.size()) return;
    RoomChar& c = characters[chosen_++];
    c.conn = r.conn;
    // A copy takes the name and id, so the shared template own stays unchanged for the next
    // character.
    kit::PeerOwnChar own1 = own;
    own1.name = c.name;
    own1.charId = c.charId;
    road_.push(-30, kit::ownChar(own1), r.conn);
    if (mapEntry) road_.push(-18, *mapEntry, r.conn);
    return;
  }
  RoomChar* from = byConn(r.conn);
  // Until a connection has chosen its character, its other requests have no sender and are
  // ignored.
  if (!from) return;
  const std::string me = from->name;
  PeerReader in(r.payload);
  try {
    switch (r.command) {
      case -30:
        // The subcommand byte is compared as signed: 168 on the wire is -88. A sender already in a
        // party gets no second one.
        if (!r.payload.empty() && static_cast<int8_t>(r.payload[0]) == -88 && !partyOf(me)) {
          parties_.push_back({me});
          sendParty(parties_.back());
        }
        break;
      case 79: {  // an invitation, to the named character
        const std::string to = in.utf();
        sendTo(to, 79, kit::invitation(from->charId, me));
        break;
      }
      case 80:  // an invitation accepted
        // Here the inviter leads and the sender joins; in 24 below it is the reverse, the sender
        // leads and the named player joins.
        if (RoomChar* inviter = byId(in.i32())) add(inviter->name, me);
        break;
      case 23:  // a join request, to the named leader
        sendTo(in.utf(), 23, kit::name(me));
        break;
      case 24:  // a join request accepted
        add(me, in.utf());
        break;
      case 83: leave(me); break;
      case -20: {  // party chat, to the other members
        const std::string text = in.utf();
        if (std::vector<std::string>* p = partyOf(me))
          for (const std::string& n : *p)
            if (n != me) sendTo(n, -20, kit::namedLine(me, text));
        break;
      }
      case 28: {  // a zone change of the room's map
        const int zone = in.i8();
        from->zone = zone;
        if (zoneEntry) road_.push(-18, zoneEntry(zone), r.conn);
        break;
      }
      case -22: {  // private chat, to the named character
        // Two statements fix the reading order; as arguments of one call, the two reads could run
        // in either order.
        const std::string to = in.utf();
        const std::string text = in.utf();
        sendTo(to, -22, kit::namedLine(me, text));
        break;
      }
      default: break;
    }
  } catch (const PeerError&) {
    // a request that ends early is ignored
  }
}

}  // namespace qel::peer
