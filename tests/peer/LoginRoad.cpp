#include "peer/LoginRoad.h"

#include <unistd.h>

#include <chrono>

namespace qel::peer {

RoadRequest decodeRequest(const ClientFrame& f) {
  RoadRequest r;
  r.command = f.command;
  r.kind = "other";
  if ((f.command != -29 && f.command != -28) || f.payload.empty()) return r;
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
  }
  return r;
}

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
    int port = 20000 + (start - 20000 + i * 7) % 12768;
    try {
      return std::make_unique<Peer>(script, port);
    } catch (const PeerError&) {
      // taken: the next one
    }
  }
  throw PeerError("no free port below 32768");
}

Script LoginRoad::script() {
  return [this](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey(rawKey);
    std::vector<PeerChar> list = characters;
    c.serve(
        [&](PeerConn& conn, const ClientFrame& f) {
          RoadRequest r = decodeRequest(f);
          keep(r);
          if (r.kind == "login" && answerLogin) {
            if (account) conn.send(118, accountPayload(account->first, account->second));
            conn.send(-28, charListPayload(list));
          } else if (r.kind == "create" && answerCreation && list.size() < 3) {
            PeerChar made;
            made.gender = r.gender;
            made.name = r.texts.at(0);
            made.phai = "";
            made.level = 1;
            made.head = r.hair;
            list.push_back(made);
            conn.send(-28, charListPayload(list));
          }
          return true;
        },
        600'000);
  };
}

void LoginRoad::keep(const RoadRequest& r) {
  std::lock_guard<std::mutex> g(m_);
  requests_.push_back(r);
  cv_.notify_all();
}

std::vector<RoadRequest> LoginRoad::requests() const {
  std::lock_guard<std::mutex> g(m_);
  return requests_;
}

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
