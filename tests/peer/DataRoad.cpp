/*
 * Builds the game-data payloads and serves the client's data requests. decodeDataRequest() turns a
 * -28 frame into a RoadRequest with a kind, and DataRoad::answer() chooses its reply by that kind,
 * so decoding has to come first. Icon replies carry PNG pictures encoded in memory. The mutex
 * guards just the count of ready reports; the public settings are read without it and should not
 * change while a request is being answered.
 */
#include "peer/DataRoad.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Declared by hand for the stb_image_write encoder, so the signature and C linkage must match its
// definition, which has to be linked in.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int x,
                                                int y, int n, int* outLen);

namespace qel::peer {

Buf versionCheckPayload(int data, int map, int skill, int item, const Buf& partInfo) {
  PeerWriter w;
  w.i8(-123).i8(data).i8(map).i8(skill).i8(item).bytes(partInfo);
  return w.take();
}

Buf blobPayload(int sub, const Buf& blob) {
  PeerWriter w;
  w.i8(sub).bytes(blob);
  return w.take();
}

Buf iconPayload(int32_t id, const Buf& picture, std::optional<int32_t> length) {
  PeerWriter w;
  // A given length replaces the real size in the header while the picture still goes out whole:
  // length 100 with a 60-byte picture announces 100 and sends 60.
  w.i8(-115).i32(id).i32(length.value_or(static_cast<int32_t>(picture.size()))).bytes(picture);
  return w.take();
}

Buf disguisePayload(int templateId) {
  PeerWriter w;
  w.i8(-127).i16(templateId);
  return w.take();
}

Buf smsPayload(const std::string& number, const std::string& text) {
  PeerWriter w;
  w.i8(-124).utf(number).utf(text);
  return w.take();
}

Buf notLoginPayload(int sub) {
  PeerWriter w;
  w.i8(sub);
  return w.take();
}

Buf pngPicture(int w, int h, uint32_t rgba) {
  std::vector<unsigned char> raw;
  // Shifts of 24, 16, 8 and 0 give the bytes in R, G, B, A order: 0x11223344 becomes 11 22 33 44.
  for (int i = 0; i < w * h; ++i)
    for (int s = 24; s >= 0; s -= 8) raw.push_back(static_cast<unsigned char>(rgba >> s));
  int len = 0;
  unsigned char* png = stbi_write_png_to_mem(raw.data(), w * 4, w, h, 4, &len);
  if (!png) throw PeerError("picture not encoded");
  Buf out(png, png + len);
  std::free(png);
  return out;
}

Buf standInIconPicture(int id, int zoom) {
  const IconLook look = standInIcon(id);
  // Icon sizes are stated for zoom 2: a width of 24 gives 12 pixels at zoom 1 and 36 at zoom 3.
  // Integer division would turn 1 into 0 at zoom 1, hence the minimum of 1.
  const int w = std::max(1, look.w * zoom / 2), h = std::max(1, look.h * zoom / 2);
  if (!look.rim) return pngPicture(w, h, look.rgba);
  std::vector<unsigned char> raw;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A rim one game pixel wide.
      const bool edge = x < zoom || y < zoom || x >= w - zoom || y >= h - zoom;
      // Pixels inside the rim get four zero bytes, which makes them fully transparent. At zoom 2
      // the rim is two pixels wide.
      for (int s = 24; s >= 0; s -= 8)
        raw.push_back(edge ? static_cast<unsigned char>(look.rgba >> s) : 0);
    }
  int len = 0;
  unsigned char* png = stbi_write_png_to_mem(raw.data(), w * 4, w, h, 4, &len);
  if (!png) throw PeerError("picture not encoded");
  Buf out(png, png + len);
  std::free(png);
  return out;
}

bool decodeDataRequest(const ClientFrame& f, RoadRequest& r) {
  if (f.command != -28 || f.payload.empty()) return false;
  PeerReader in(f.payload);
  int sub = in.i8();
  static const std::pair<int, const char*> kinds[] = {{-122, "updateData"},
                                                      {-121, "updateMap"},
                                                      {-120, "updateSkill"},
                                                      {-119, "updateItem"},
                                                      {-101, "clientOk"}};
  for (auto [s, kind] : kinds) {
    if (s == sub) {
      if (!in.atEnd()) return false;  // these requests carry nothing after the sub-command
      r.kind = kind;
      r.sub = sub;
      return true;
    }
  }
  // An icon request fills r before the end-of-payload test, so r's contents count only when the
  // result is true.
  if (sub != -115) return false;
  r.kind = "requestIcon";
  r.sub = sub;
  r.id = in.i32();
  return in.atEnd();
}

Buf DataRoad::versionCheck() const {
  // The announced versions replace all four at once and leave the blobs untouched, so the client
  // can be told versions that differ from those in the blobs.
  std::array<int, 4> v = announced.value_or(std::array<int, 4>{
      data.data.version, data.map.version, data.skill.version, data.item.version});
  return versionCheckPayload(v[0], v[1], v[2], v[3], partInfo);
}

Buf DataRoad::blobReply(int sub) const {
  switch (sub) {
    case -122: return blobPayload(sub, data.data.build());
    case -121: return blobPayload(sub, data.map.build());
    case -120: return blobPayload(sub, data.skill.build());
    case -119: return blobPayload(sub, data.item.build());
    default: throw PeerError("no blob of sub-command " + std::to_string(sub));
  }
}

// True means the request belonged to this road, not that a frame was sent: with answerIcons off,
// an icon request is taken and left unanswered.
bool DataRoad::answer(PeerConn& c, const RoadRequest& r) {
  if (r.kind == "updateData" || r.kind == "updateMap" || r.kind == "updateSkill" ||
      r.kind == "updateItem") {
    Buf reply = blobReply(r.sub);
    // 65,535 is the most a 16-bit length can hold; a reply of 65,536 bytes, sub-command included,
    // is the first to ask for a large frame.
    c.send(-28, reply, reply.size() > 0xFFFF);
    return true;
  }
  if (r.kind == "requestIcon") {
    if (answerIcons) {
      c.send(-28, iconPayload(r.id, standInIconPicture(r.id)));
    }
    return true;
  }
  if (r.kind == "clientOk") {
    int n = 0;
    {
      // The lock ends with the count, so the sends below do not block clientOks() on another
      // thread.
      std::lock_guard<std::mutex> g(m_);
      n = ++clientOks_;
    }
    auto it = afterClientOk.find(n);
    if (it != afterClientOk.end())
      for (const auto& [command, payload] : it->second) c.send(command, payload);
    return true;
  }
  return false;
}

int DataRoad::clientOks() const {
  std::lock_guard<std::mutex> g(m_);
  return clientOks_;
}

}  // namespace qel::peer
