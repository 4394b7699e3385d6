/*
 * Recognises a client frame by its command, payload size or sub-command byte and reads its fields
 * into a RoadRequest; it also builds the record answer.
 */
#include "peer/WorldRequests.h"

namespace qel::peer {

bool decodeWorldRequest(const ClientFrame& f, RoadRequest& r) {
  PeerReader in(f.payload);
  // 41 has no sub-command, so it is matched by its two-byte payload and returns with r.sub
  // untouched.
  if (f.command == 41 && f.payload.size() == 2) {
    r.kind = "selectSkill";
    r.id = in.i16();
    return true;
  }
  if ((f.command != -30 && f.command != -28) || f.payload.empty()) return false;
  int sub = in.i8();
  if (f.command == -30 && sub == -65) {
    r.kind = "loadRMS";
    r.texts.push_back(in.utf());
  } else if (f.command == -30 && sub == -67) {
    r.kind = "saveRms";
    r.texts.push_back(in.utf());
    int n = in.i32();
    for (int i = 0; i < n; ++i) r.data.push_back(static_cast<uint8_t>(in.i8()));
    r.id = in.i8();
  } else if (f.command == -28 && sub == -108) {
    r.kind = "mobTemplate";
    r.id = in.i16();
  } else {
    // r is still unchanged here, since each matching branch alone writes to it.
    return false;
  }
  r.sub = sub;
  return true;
}

namespace kit {

Buf record(const std::string& name, const Buf& data) {
  PeerWriter w;
  w.i8(-65).utf(name).i32(static_cast<int64_t>(data.size())).bytes(data).i8(0);
  return w.take();
}

}  // namespace kit
}  // namespace qel::peer
