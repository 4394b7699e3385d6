#include "peer/LoginRoad.h"

#include <unistd.h>

#include <chrono>

#include "peer/DataRoad.h"

namespace qel::peer {

uint8_t PeerReader::take() {
  if (at_ >= b_.size()) throw PeerError("request payload ends early");
  return b_[at_++];
}

int PeerReader::i16() {
  int hi = take();
  return static_cast<int16_t>((hi << 8) | take());
}

int PeerReader::i32() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | take();
  return static_cast<int32_t>(v);
}

bool PeerReader::boolean() {
  int v = take();
  if (v > 1) throw PeerError("not a boolean: " + std::to_string(v));
  return v == 1;
}

std::string PeerReader::utf() {
  size_t n = static_cast<size_t>(take()) << 8;
  n |= take();
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(take()));
  return s;
}

PeerWriter& PeerWriter::i8(int v) {
  b_.push_back(static_cast<uint8_t>(v));
  return *this;
}

PeerWriter& PeerWriter::i16(int v) {
  b_.push_back(static_cast<uint8_t>(v >> 8));
  b_.push_back(static_cast<uint8_t>(v));
  return *this;
}

PeerWriter& PeerWriter::i32(int32_t v) {
  for (int s = 24; s >= 0; s -= 8)
    b_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
  return *this;
}

PeerWriter& PeerWriter::i64(int64_t v) {
  for (int s = 56; s >= 0; s -= 8)
    b_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> s));
  return *this;
}

PeerWriter& PeerWriter::raw(const Buf& b) {
  b_.insert(b_.end(), b.begin(), b.end());
  return *this;
}

namespace {

// The length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes there are not
// a well-formed sequence.
size_t utf8At(const std::string& s, size_t i, uint32_t& cp) {
  auto u = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = u(i);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  cp = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((u(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (u(i + k) & 0x3F);
  }
  static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= least[n] && cp <= 0x10FFFF ? n : 0;
}

void putUnit(Buf& out, uint32_t u) {
  if (u != 0 && u < 0x80) {
    out.push_back(static_cast<uint8_t>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<uint8_t>(0xC0 | (u >> 6)));
    out.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<uint8_t>(0xE0 | (u >> 12)));
    out.push_back(static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
  }
}

}  // namespace

PeerWriter& PeerWriter::utf(const std::string& s) {
  Buf m;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = 0;
    size_t n = utf8At(s, i, cp);
    if (n == 0) {
      m.push_back(static_cast<uint8_t>(s[i++]));  // not UTF-8: as it is
      continue;
    }
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      putUnit(m, 0xD800 + (cp >> 10));
      putUnit(m, 0xDC00 + (cp & 0x3FF));
    } else {
      putUnit(m, cp);
    }
  }
  if (m.size() > 0xFFFF) throw PeerError("text too long for its count");
  i16(static_cast<int>(m.size()));
  return raw(m);
}

RoadRequest decodeRequest(const ClientFrame& f) {
  RoadRequest r;
  r.command = f.command;
  r.kind = "other";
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
    bool listPending = false;  // the list waits for the ready report
    c.serve(
        [&](PeerConn& conn, const ClientFrame& f) {
          RoadRequest r = decodeRequest(f);
          keep(r);
          if (r.kind == "login" && answerLogin) {
            if (account) conn.send(118, accountPayload(account->first, account->second));
            if (data) conn.send(-28, data->versionCheck());
            listPending = data && data->listAfterClientOk;
            if (!listPending) conn.send(-28, charListPayload(list));
          } else if (r.kind == "clientOk" && listPending) {
            listPending = false;
            conn.send(-28, charListPayload(list));
            data->answer(conn, r);
          } else if (data && data->answer(conn, r)) {
            // a game-data request, answered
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
