#include "peer/MonsterPayloads.h"

#include "peer/DataRoad.h"
#include "peer/Peer.h"

namespace qel::peer {

// Both forms need exactly three bytes, so the reads below stay inside the payload. The bytes 122,
// 1, 7 give sub 122, id 1 and data {7}.
bool decodeEffectRequest(const ClientFrame& f, RoadRequest& r) {
  PeerReader in(f.payload);
  if (f.command == -28 && f.payload.size() == 3 && static_cast<int8_t>(f.payload[0]) == 122) {
    r.kind = "imgEffAuto";
    r.sub = in.i8();
    r.id = in.i8();
    // The cast keeps effect ids above 127 positive when answer() reads them back.
    r.data.push_back(static_cast<uint8_t>(in.i8()));
    return true;
  }
  if (f.command == 125 && f.payload.size() == 3) {
    r.kind = "effectAsset";
    r.sub = in.i8();
    r.id = in.i16();
    return true;
  }
  return false;
}

// True means the request was recognised, not that something was sent: an "imgEffAuto" of a kind
// other than 0 and 1 returns true in silence.
bool MonsterRoad::answer(PeerConn& c, const RoadRequest& r) const {
  auto known = [](const std::map<int, Buf>& m, int id, Buf fallback) {
    auto it = m.find(id);
    return it == m.end() ? fallback : it->second;
  };
  if (r.kind == "mobTemplate") {
    c.send(-28, known(templates, r.id, standInTemplate(r.id)));
    return true;
  }
  if (r.kind != "imgEffAuto" && r.kind != "effectAsset") return false;
  const RoadRequest& e = r;
  const Buf png = pngPicture(4, 4, 0x55AA33FF);
  if (e.kind == "imgEffAuto") {
    const int id = e.data.at(0);
    if (e.id == 1) c.send(122, kit::autoEffectTemplate(id, known(autoTemplates, id, {0, 0})));
    if (e.id == 0) c.send(122, kit::autoEffectPicture(id, png));
  } else {
    if (e.sub == 1) c.send(125, kit::effectPicture(e.id & 0xFF, png));
    // The lookup uses the full 16-bit id but the reply has one byte for it: a request for 300
    // finds entry 300 and is answered as 44.
    if (e.sub == 2) c.send(125, kit::effectData(e.id & 0xFF, known(effectData, e.id, {0, 0})));
  }
  return true;
}

Buf MonsterRoad::standInTemplate(int id) {
  const Buf png = pngPicture(6, 6, 0x884422FF);
  kit::PeerMobTemplate t;
  t.id = id;
  t.pictures = {{png, std::nullopt}, {png, std::nullopt}};
  const std::vector<kit::PeerRect> rects = {{0, 0, 0, 6, 6}};
  const std::vector<kit::PeerFrame> frames = {{{{0, 0, 0, 0, 1}}, std::nullopt}};
  // The id decides the layout: 235 gets the older one, 236 the newer. The one rectangle covers the
  // whole 6 by 6 picture, and the one frame draws it once.
  t.data = id < 236 ? kit::classicTemplateData(rects, frames)
                    : kit::newTemplateData(rects, frames, {0}, {{0}, {0}, {0}}, {0, 0, 0});
  return kit::mobTemplate(t);
}

namespace kit {

namespace {

void rectangles(PeerWriter& w, const std::vector<PeerRect>& rects) {
  w.i8(static_cast<int>(rects.size()));
  for (const auto& r : rects) w.u8(r.image).u8(r.x0).u8(r.y0).u8(r.w).u8(r.h);
}

// partCount changes the count byte alone; the parts written are still those in the list. Flip and
// layer are dropped in the older layout, so a part there is two bytes shorter.
void frames(PeerWriter& w, const std::vector<PeerFrame>& fs, bool newLayout) {
  w.i16(static_cast<int>(fs.size()));
  for (const auto& f : fs) {
    w.i8(f.partCount.value_or(static_cast<int>(f.parts.size())));
    for (const auto& p : f.parts) {
      w.i16(p.dx).i16(p.dy).i8(p.idImg);
      if (newLayout) w.i8(p.flip).i8(p.onTop);
    }
  }
}

void sequence(PeerWriter& w, const std::vector<int>& s) {
  w.i8(static_cast<int>(s.size()));
  for (int v : s) w.i8(v);
}

// `length` replaces the size field, and the data follows in full regardless.
void block(PeerWriter& w, const Buf& data, std::optional<int64_t> length = {}) {
  w.i32(length.value_or(static_cast<int64_t>(data.size()))).bytes(data);
}

}  // namespace

Buf classicTemplateData(const std::vector<PeerRect>& rects, const std::vector<PeerFrame>& fs,
                        const std::vector<int>& trailing) {
  PeerWriter w;
  rectangles(w, rects);
  frames(w, fs, false);
  w.i16(static_cast<int>(trailing.size()));
  for (int v : trailing) w.i16(v);
  return w.take();
}

// The sequence has a count byte and 16-bit values, while each action has a count byte and 8-bit
// values. Neither the number of actions nor that of splash bytes is written, so a whole answer
// needs exactly three of each.
Buf newTemplateData(const std::vector<PeerRect>& rects, const std::vector<PeerFrame>& fs,
                    const std::vector<int>& seq, const std::vector<std::vector<int>>& actions,
                    const std::vector<int>& splash) {
  PeerWriter w;
  rectangles(w, rects);
  frames(w, fs, true);
  w.u8(static_cast<int>(seq.size()));
  for (int v : seq) w.i16(v);
  w.u8(0);
  for (const auto& a : actions) sequence(w, a);
  for (int v : splash) w.i8(v);
  return w.take();
}

Buf mobTemplate(const PeerMobTemplate& t) {
  PeerWriter w;
  w.i8(-108).i16(t.id).u8(t.typeFly);
  w.i8(t.pictureCount.value_or(static_cast<int>(t.pictures.size())));
  for (const auto& p : t.pictures) block(w, p.data, p.length);
  w.boolean(t.boss);
  // The move and attack sequences exist only behind a true boss flag; for other monsters the size
  // field comes next, and any sequences set in `t` are ignored.
  if (t.boss) {
    sequence(w, t.move);
    w.i8(static_cast<int>(t.attacks.size()));
    for (const auto& a : t.attacks) sequence(w, a);
  }
  // -2 stands for the real size. Other values, 0 and -1 included, are written as they are, still
  // followed by all the data.
  w.i32(t.dataSize == -2 ? static_cast<int64_t>(t.data.size()) : t.dataSize).bytes(t.data);
  return w.take();
}

Buf addedMobs(const std::vector<PeerAddedMob>& mobs, std::optional<int> count,
              std::optional<size_t> length) {
  PeerWriter w;
  w.i8(0).i8(count.value_or(static_cast<int>(mobs.size())));
  for (const auto& m : mobs) {
    w.u8(m.id)
        .boolean(m.isDisable)
        .boolean(m.isDontMove)
        .boolean(m.isFire)
        .boolean(m.isIce)
        .boolean(m.isWind)
        .u8(m.templateId)
        .i8(m.sys)
        .i32(m.hp)
        .u8(m.level)
        .i32(m.maxHp)
        .i16(m.x)
        .i16(m.y)
        .i8(m.status)
        .i8(m.levelBoss)
        .boolean(m.isBoss);
  }
  Buf out = w.take();
  // Only ever shortens, and may cut inside an entry. A length of 2 leaves the sub-command and the
  // count with no monster behind them; one beyond the payload changes nothing.
  if (length && *length < out.size()) out.resize(*length);
  return out;
}

Buf autoEffectPicture(int id, const Buf& png) {
  PeerWriter w;
  w.i8(2).u8(id);
  block(w, png);
  return w.take();
}

// The size field has 16 bits here, unlike the 32-bit one before a picture.
Buf autoEffectTemplate(int id, const Buf& data) {
  PeerWriter w;
  w.i8(3).u8(id).i16(static_cast<int>(data.size())).bytes(data);
  return w.take();
}

Buf effectPicture(int id, const Buf& png) {
  PeerWriter w;
  w.i8(1).u8(id);
  block(w, png);
  return w.take();
}

Buf effectData(int id, const Buf& data) {
  PeerWriter w;
  w.i8(2).u8(id).i16(static_cast<int>(data.size())).bytes(data);
  return w.take();
}

Buf effectOn(int kind, int targetId, int effId, int duration, int length, bool flag) {
  PeerWriter w;
  w.i8(0).u8(kind);
  // The target's width depends on the kind just written: one byte for kind 1, four for the rest. A
  // reader must check the kind first, or all later fields shift.
  if (kind == 1)
    w.u8(targetId);
  else
    w.i32(targetId);
  w.i16(effId).i32(duration).i8(length).boolean(flag);
  return w.take();
}

}  // namespace kit
}  // namespace qel::peer
