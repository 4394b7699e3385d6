// A monster template's pictures, boss sequences and frames (-28 / -108), in the older layout
// (templates below 236) and the newer one. Reader thread, slot lock held.
#include <memory>
#include <vector>

#include "handlers/Controller.h"
#include "handlers/Guards.h"
#include "handlers/monsters/MonstersCases.h"
#include "platform/GameError.h"
#include "render/Image.h"
#include "world/Mob.h"

namespace qel {

namespace {

constexpr int kFirstNewLayout = 236;

// The template of that id, or none when the table has no such entry.
std::shared_ptr<MobTemplate> templateAt(int id) {
  auto& table = Mob::st().arrMobTemplate;
  if (id < 0 || id >= static_cast<int>(table.size())) return nullptr;
  return table[static_cast<size_t>(id)];
}

// A count of entries of `width` bytes each: a negative count, or one whose entries cannot fit
// in what remains, ends the read before anything is made for it.
int entries(ByteReader& in, int count, size_t width) {
  if (count < 0) throw GameError("negative count");
  if (static_cast<size_t>(count) * width > in.available())
    throw GameError("count beyond the message");
  return count;
}

// A picture block: a 32-bit length and that many bytes; a negative length carries none, and one
// longer than what remains ends the case.
std::shared_ptr<Image> picture(ByteReader& in) {
  const int32_t length = in.readInt();
  if (length <= 0) return nullptr;
  if (static_cast<size_t>(length) > in.available())
    throw GameError("picture length beyond the message");
  return Image::fromBytesOrNull(std::make_shared<const Bytes>(in.readBytes(length)));
}

// A signed count byte and that many signed bytes.
Bytes byteSequence(ByteReader& in) {
  const int n = entries(in, in.readByte(), 1);
  return in.readBytes(n);
}

std::vector<int> intSequence(ByteReader& in) {
  Bytes b = byteSequence(in);
  return std::vector<int>(b.begin(), b.end());
}

// The sheet rectangles: a signed count, then per rectangle its picture number (dropped), x, y,
// width and height as unsigned bytes. The array is stored first, then filled.
void readRectangles(ByteReader& in, MobTemplate& t) {
  const int n = entries(in, in.readByte(), 5);
  t.imginfo.assign(static_cast<size_t>(n), ImageInfo{});
  for (auto& r : t.imginfo) {
    in.readUnsignedByte();
    r.x0 = in.readUnsignedByte();
    r.y0 = in.readUnsignedByte();
    r.w = in.readUnsignedByte();
    r.h = in.readUnsignedByte();
  }
}

// The frames: a 16-bit count, then per frame a signed part count and its parts (dx, dy, image
// part; with the newer layout's flip and layer bytes).
void readFrames(ByteReader& in, MobTemplate& t, bool newLayout) {
  const size_t partWidth = newLayout ? 7 : 5;
  const int m = entries(in, in.readShort(), 1);
  t.frameBoss.assign(static_cast<size_t>(m), Frame{});
  for (auto& f : t.frameBoss) {
    const size_t c = static_cast<size_t>(entries(in, in.readByte(), partWidth));
    f.dx.assign(c, 0);
    f.dy.assign(c, 0);
    f.idImg.assign(c, 0);
    if (newLayout) {
      f.flip.assign(c, 0);
      f.onTop.assign(c, 0);
    }
    for (size_t j = 0; j < c; ++j) {
      f.dx[j] = in.readShort();
      f.dy[j] = in.readShort();
      f.idImg[j] = in.readByte();
      if (newLayout) {
        f.flip[j] = in.readByte();
        f.onTop[j] = in.readByte();
      }
    }
  }
}

}  // namespace

void Controller::readOldMobFrames(Message& msg, int templateId) {
  quietly([&] {
    auto t = templateAt(templateId);
    if (!t) return;
    ByteReader& in = msg.reader();
    readRectangles(in, *t);
    readFrames(in, *t, false);
    const int s = in.readShort();
    if (s >= 1) in.skip(int64_t{entries(in, s, 2)} * 2);
  });
}

void Controller::readNewMobFrames(Message& msg, int templateId) {
  quietly([&] {
    MobTemplate& t = need(templateAt(templateId), "missing monster template");
    ByteReader& in = msg.reader();
    readRectangles(in, t);
    readFrames(in, t, true);
    const int s = entries(in, in.readUnsignedByte(), 2);
    t.sequence.emplace(static_cast<size_t>(s), 0);
    for (auto& b : *t.sequence) b = static_cast<int8_t>(in.readShort());
    in.readUnsignedByte();
    for (int slot : {0, 1, 3}) t.frameChar[static_cast<size_t>(slot)] = intSequence(in);
    // Deliberate: the defaults can be negative; the painter bounds them.
    auto splashDefault = [&](int slot) {
      return static_cast<int8_t>(static_cast<int>(t.frameChar[static_cast<size_t>(slot)].size()) -
                                 7);
    };
    t.indexSplash = {splashDefault(0), splashDefault(1), splashDefault(3), splashDefault(3)};
    for (size_t slot = 0; slot < 3; ++slot) {
      t.indexSplash[slot] = in.readByte();
      t.indexSplash[3] = t.indexSplash[2];
    }
  });
}

namespace monsters {

void mobTemplate(Message& m) {
  ByteReader& in = m.reader();
  const int id = in.readShort();
  const int typeFly = in.readUnsignedByte();
  auto t = templateAt(id);
  if (t) t->typeFly = static_cast<int8_t>(typeFly);
  const int n = in.readByte();
  MobTemplate& tm = need(t, "missing monster template");
  if (n < 0) throw GameError("negative picture count");
  tm.imgs.emplace(static_cast<size_t>(n));
  if (id == 98 || id == 99) {
    // One picture for the three slots of these templates, whatever the count says.
    tm.imgs.emplace(3);
    auto one = picture(in);
    for (auto& slot : *tm.imgs) slot = one;
  } else {
    for (auto& slot : *tm.imgs) slot = picture(in);
  }
  if (in.readUnsignedByte() != 0) {
    tm.frameBossMove = byteSequence(in);
    const int k = entries(in, in.readByte(), 1);
    tm.frameBossAttack.emplace(static_cast<size_t>(k));
    for (auto& seq : *tm.frameBossAttack) seq = byteSequence(in);
  }
  if (in.readInt() >= 1) {
    if (id < kFirstNewLayout)
      Controller::readOldMobFrames(m, id);
    else
      Controller::readNewMobFrames(m, id);
  }
}

}  // namespace monsters
}  // namespace qel
