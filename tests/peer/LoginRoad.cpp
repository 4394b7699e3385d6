/*
 * Plays the server end of each connection: after the key exchange the script loops, first sending
 * what test threads have queued, then polling for one client frame, which it decodes, records and
 * answers in that order. The queue and the record of requests are shared by the scripts of the
 * road's connections under one mutex. The character list and its pending flag are locals of a
 * script, so a created character is forgotten when its connection ends.
 */
#include "peer/LoginRoad.h"

#include "peer/WorldKit.h"

#include <unistd.h>

#include <chrono>

#include "peer/DataRoad.h"
#include "peer/MonsterPayloads.h"
#include "peer/SocialRequests.h"
#include "peer/WorldRequests.h"

namespace qel::peer {

// The decoders of the other roads get the frame first, and the first to claim it ends the search.
// A frame nobody claims keeps kind "other" with its command and payload set, so it can still be
// inspected.
RoadRequest decodeRequest(const ClientFrame& f) {
  RoadRequest r;
  r.command = f.command;
  r.payload = f.payload;
  r.kind = "other";
  if (decodeWorldRequest(f, r)) return r;
  if (decodeSocialRequest(f, r)) return r;
  if (decodeEffectRequest(f, r)) return r;
  // The empty check has to come before the sub-command byte is read below.
  if ((f.command != -29 && f.command != -28) || f.payload.empty()) return r;
  if (decodeDataRequest(f, r)) return r;
  PeerReader in(f.payload);
  r.sub = in.i8();
  if (f.command == -29 && r.sub == -125) {
    r.kind = "clientType";
  } else if (f.command == -29 && r.sub == -127) {
    r.kind = "login";
    for (int i = 0; i < 6; ++i) r.texts.push_back(in.utf());
    r.loginByte = in.i8();
    r.loginFlag = in.boolean();
  } else if (f.command == -29 && r.sub == -122) {
    r.kind = "forgetPass";
    r.texts.push_back(in.utf());
  } else if (f.command == -28 && r.sub == -126) {
    r.kind = "select";
    r.texts.push_back(in.utf());
  } else if (f.command == -28 && r.sub == -125) {
    r.kind = "create";
    r.texts.push_back(in.utf());
    r.gender = in.i8();
    r.hair = in.i8();
  } else if (f.command == -28 && r.sub == -109) {
    r.kind = "mapFile";
    // Read unsigned, so map 200 arrives as 200 and not as -56, and finds its key in mapFiles.
    r.mapId = in.u8();
  } else if (f.command == -28 && r.sub == -59) {
    r.kind = "position";  // the answer to the server's position query
  }
  return r;
}

// `count` replaces the count byte only: with two characters and a count of 5, the byte says 5 and
// two entries follow.
Buf charListPayload(const std::vector<PeerChar>& chars, std::optional<int> count) {
  PeerWriter w;
  w.i8(-126).i8(count.value_or(static_cast<int>(chars.size())));
  for (const PeerChar& c : chars) {
    w.i8(c.gender).utf(c.name).utf(c.phai).i8(c.level);
    w.i16(c.head).i16(c.weapon).i16(c.body).i16(c.leg);
  }
  return w.take();
}

Buf accountPayload(const std::string& user, const std::string& password) {
  PeerWriter w;
  w.utf(user).utf(password);
  return w.take();
}

Buf verificationPayload(int kind) {
  PeerWriter w;
  w.i8(kind);
  return w.take();
}

std::unique_ptr<Peer> listPeer(Script script) {
  // Spread over the range by process, so that test programs running at once rarely meet.
  int start = 20000 + static_cast<int>(::getpid() % 6000) * 2;
  for (int i = 0; i < 12000; ++i) {
    // The modulo keeps the port within 20000 to 32767. A process id of 1000 starts at 22000, then
    // tries 22007 and 22014.
    int port = 20000 + (start - 20000 + i * 7) % 12768;
    try {
      return std::make_unique<Peer>(script, port);
    } catch (const PeerError&) {
      // taken: the next one
    }
  }
  throw PeerError("no free port below 32768");
}

namespace {
// Frames longer than a normal frame's 16-bit length go out in the large form.
void sendAny(PeerConn& c, int8_t command, const Buf& payload) {
  // 65535 bytes still go out in the normal form, 65536 in the large one.
  c.send(command, payload, payload.size() > 0xFFFF);
}
// Also roughly the longest a pushed message waits while the client is silent.
constexpr int kPollMs = 20;
// Ten minutes, added up from silent polls; a frame from the client starts the count again.
constexpr int64_t kIdleMs = 600'000;
}  // namespace

void LoginRoad::push(int8_t command, Buf payload, int conn) {
  std::lock_guard<std::mutex> g(m_);
  outbox_.push_back({command, std::move(payload), conn});
}

void LoginRoad::drop(int conn) {
  std::lock_guard<std::mutex> g(m_);
  // The command 0 is never sent: the script sees the close mark first and returns.
  outbox_.push_back({0, {}, conn, true});
}

// Entries for other connections stay queued in their order. With a message for 1, a drop of 1 and
// a message for 0 queued, connection 1 takes the first two and the last waits for the next
// connection.
std::vector<LoginRoad::Outgoing> LoginRoad::takeOutbox(int conn) {
  std::lock_guard<std::mutex> g(m_);
  std::vector<Outgoing> out;
  for (auto it = outbox_.begin(); it != outbox_.end();) {
    if (it->conn == 0 || it->conn == conn) {
      out.push_back(std::move(*it));
      it = outbox_.erase(it);
      if (out.back().close) break;  // what follows is for a later connection
    } else {
      ++it;
    }
  }
  return out;
}

// At most one branch serves a request, so their order matters. With answerLogin off, a login falls
// through to the later branches.
void LoginRoad::answer(PeerConn& conn, const RoadRequest& r, std::vector<PeerChar>& list,
                       bool& listPending) {
  if (r.kind == "login" && answerLogin) {
    if (account) conn.send(118, accountPayload(account->first, account->second));
    if (versionCheck)
      conn.send(-28, *versionCheck);
    else if (data)
      conn.send(-28, data->versionCheck());
    // Either option holds the list back until a "clientOk" arrives.
    listPending = listAfterReady || (data && data->listAfterClientOk);
    if (!listPending) conn.send(-28, charListPayload(list));
  } else if (r.kind == "clientOk" && listPending) {
    listPending = listAfterReady;  // the data road's list waits for the first report only
    conn.send(-28, charListPayload(list));
    // This branch has taken the ready report from the one below, so the data road is given it
    // here.
    if (data) data->answer(conn, r);
  } else if (data && data->answer(conn, r)) {
    // a game-data request, answered
  } else if (blobReplies.count(r.sub) && r.kind.starts_with("update")) {
    sendAny(conn, -28, blobReplies.at(r.sub));
  } else if (r.kind == "select") {
    if (ownChar) sendAny(conn, -30, *ownChar);
    if (mapEntry) sendAny(conn, -18, *mapEntry);
  } else if (r.kind == "loadRMS") {
    auto it = records.find(r.texts.at(0));
    // A missing record is still answered, with no bytes, whereas a missing map file below gets no
    // reply.
    sendAny(conn, -30, kit::record(r.texts.at(0), it != records.end() ? it->second : Buf{}));
  } else if (r.kind == "mapFile") {
    auto it = mapFiles.find(r.mapId);
    if (it != mapFiles.end()) sendAny(conn, -28, kit::mapFileReply(it->second));
  } else if (r.kind == "create" && answerCreation && list.size() < 3) {
    // Reached with fewer than three characters listed; a further creation gets no answer from the
    // road. Weapon, body and leg keep their default of -1.
    PeerChar made;
    made.gender = r.gender;
    made.name = r.texts.at(0);
    made.phai = "";
    made.level = 1;
    made.head = r.hair;
    list.push_back(made);
    conn.send(-28, charListPayload(list));
  }
  // Runs whether or not a branch answered, and without m_ held, so the hook may call push() or
  // requests().
  if (onRequest) onRequest(conn, r);
}

// The script captures `this`, so the road must outlive the connections that run it.
Script LoginRoad::script() {
  return [this](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey(rawKey);
    std::vector<PeerChar> list = characters;
    bool listPending = false;  // the list waits for the ready report
    int64_t idle = 0;
    for (;;) {
      for (const Outgoing& o : takeOutbox(c.id())) {
        if (o.close) {
          c.close();
          return;
        }
        sendAny(c, o.command, o.payload);
      }
      std::optional<ClientFrame> f;
      try {
        // Two outcomes besides a frame: PeerError when none came within the poll, an empty value
        // when the client closed.
        f = c.readFrame(kPollMs);
      } catch (const PeerError&) {
        // No frame within the poll: serve the outbox again, unless the peer stops.
        if (c.stopping() || (idle += kPollMs) > kIdleMs) return;
        continue;
      }
      if (!f) return;  // the client closed
      idle = 0;
      RoadRequest r = decodeRequest(*f);
      r.conn = c.id();
      r.receivedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
      // Recorded before it is answered, so waitFor() can return while the answer is still to be
      // sent.
      keep(r);
      answer(c, r, list, listPending);
    }
  };
}

void LoginRoad::keep(const RoadRequest& r) {
  std::lock_guard<std::mutex> g(m_);
  requests_.push_back(r);
  cv_.notify_all();
}

// Returns a copy, which the caller can walk while scripts go on recording.
std::vector<RoadRequest> LoginRoad::requests() const {
  std::lock_guard<std::mutex> g(m_);
  return requests_;
}

// Counts from the road's start, not from this call: after one login, waiting for the next takes n
// = 2. Returns false on timeout.
bool LoginRoad::waitFor(const std::string& kind, size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] {
    size_t k = 0;
    for (const RoadRequest& r : requests_)
      if (r.kind == kind) ++k;
    return k >= n;
  });
}

}  // namespace qel::peer
