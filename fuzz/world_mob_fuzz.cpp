// Random monster templates (pictures, sheet rectangles, frames, move and attack sequences) and
// monster fields run through many frames of the per-frame update and the paint on the recording
// batch, with the previews, the eggs, and the darts and effects the attacks start. Nothing may
// crash or read outside its data.
//
// Input: a tile-map byte, a template count and per template its bytes, a monster count and per
// monster its bytes, then a frame count; reading stops where the input ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/EggMonters.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/MonsterDart.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace {

using namespace qel;

// Template numbers worth reaching: the special cases of the update and the paint.
constexpr int kIds[] = {98,  100, 114, 116, 138, 139, 140, 141, 160, 166, 168, 174, 175,
                        176, 177, 179, 187, 202, 205, 209, 210, 211, 219, 236, 240, 250};

// Reads one monster template whose parts need not agree with each other: frames may name
// rectangles that do not exist, and sequences may name missing frames.
std::shared_ptr<MobTemplate> readTemplate(ByteReader& in, int id) {
  auto t = std::make_shared<MobTemplate>();
  t->mobTemplateId = static_cast<int16_t>(id);
  t->type = static_cast<int8_t>(in.readByte() % 8);
  t->speed = static_cast<uint8_t>(in.readUnsignedByte() % 12);
  t->rangeMove = static_cast<uint8_t>(in.readUnsignedByte());
  t->hp = in.readByte();
  const int flags = in.readUnsignedByte();
  // Without this bit the template has no picture list at all, which differs from a list that is
  // present but empty. A present list has up to four entries, some null, with sides of 1 to 64.
  if (flags & 1) {
    t->imgs.emplace();
    for (int n = in.readUnsignedByte() % 5; n > 0; --n)
      t->imgs->push_back(in.readBoolean() ? Image::_createImage(1 + in.readUnsignedByte() % 64,
                                                                1 + in.readUnsignedByte() % 64)
                                          : nullptr);
  }
  // Rectangles are not fitted to any picture: corners and sizes may be negative or reach beyond
  // its edges.
  for (int n = in.readUnsignedByte() % 4; n > 0; --n) {
    ImageInfo r;
    r.x0 = in.readShort();
    r.y0 = in.readShort();
    r.w = in.readByte();
    r.h = in.readByte();
    t->imginfo.push_back(r);
  }
  for (int n = in.readUnsignedByte() % 4; n > 0; --n) {
    Frame f;
    const int parts = in.readUnsignedByte() % 4;
    // The flag holds for the whole frame, so flip and onTop are either empty or as long as dx.
    const bool newer = in.readBoolean();
    for (int j = 0; j < parts; ++j) {
      f.dx.push_back(in.readShort());
      f.dy.push_back(in.readShort());
      f.idImg.push_back(in.readByte());
      if (newer) {
        f.flip.push_back(in.readByte());
        f.onTop.push_back(in.readByte());
      }
    }
    t->frameBoss.push_back(f);
  }
  // A present sequence may be empty, and its values are any signed bytes although the template has
  // three frames at most.
  if (flags & 2) {
    Bytes seq;
    for (int n = in.readUnsignedByte() % 5; n > 0; --n) seq.push_back(in.readByte());
    t->frameBossMove = seq;
  }
  // Zero to two attack rows, each with zero to four values, so an empty row is possible too.
  if (flags & 4) {
    std::vector<Bytes> rows;
    for (int n = in.readUnsignedByte() % 3; n > 0; --n) {
      Bytes row;
      for (int k = in.readUnsignedByte() % 5; k > 0; --k) row.push_back(in.readByte());
      rows.push_back(row);
    }
    t->frameBossAttack = rows;
  }
  return t;
}

// Overwrites the fields of a monster that its constructor has already set up, so it must run after
// construction.
void readMob(ByteReader& in, Mob& m, const std::shared_ptr<Char>& c,
             const std::shared_ptr<BuNhin>& b, const std::shared_ptr<Mob>& other) {
  const int flags = in.readUnsignedByte();
  m.isDisable = flags & 1;
  m.isDontMove = flags & 2;
  m.isFire = flags & 4;
  m.isIce = flags & 8;
  m.isWind = flags & 16;
  m.isBoss = flags & 32;
  m.removeWhenDie = flags & 64;
  m.isBusyAttackSomeOne = flags & 128;
  m.status = in.readByte() % 11;
  m.hp = in.readByte();
  m.maxHp = in.readByte();
  m.frame = in.readByte();
  // The remainder keeps the sign, so the direction runs from -3 to 1, not just -1 to 1: a byte of
  // -2 gives -3.
  m.dir = in.readByte() % 3 - 1;
  m.p1 = in.readByte();
  m.p2 = in.readByte();
  m.p3 = in.readByte() % 20;
  m.bossStep = in.readByte();
  m.frameIndex = in.readByte();
  m.hurtTimer = in.readByte() % 8;
  m.targetKind = in.readByte() % 3;
  // A first byte divisible by 3 gives -1 and reads nothing more. Otherwise a second byte gives 0
  // to 219, which can pass the end of the 150 effect templates.
  m.idSkill_atk = static_cast<int16_t>(in.readByte() % 3 == 0 ? -1 : in.readUnsignedByte() % 220);
  m.typeAtk = static_cast<int8_t>(in.readByte() % 3);
  m.typeTool = static_cast<int8_t>(in.readByte() % 3);
  m.levelBoss = static_cast<int16_t>(in.readByte() % 5);
  // Ranges from -14 to 12, since the remainder of a negative byte is negative before 1 is
  // subtracted.
  m.bobIndex = static_cast<int8_t>(in.readByte() % 14 - 1);
  const int refs = in.readUnsignedByte();
  if (refs & 1) m.cFocus = c;
  if (refs & 2) m.bFocus = b;
  if (refs & 4) m.injureBy = c;
  // The other monster is the one made just before, or null for the first. Links thus only point
  // backwards, and monsters form no ring through this field.
  if (refs & 8) m.mobToAttack = other;
  if (refs & 16) m.charToAttack = c;
  if (refs & 32) m.owner = c;
  if (refs & 64) m.injureThenDie = true;
  if (refs & 128) m.mobId = -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(5);
  SlotScope scope(slot);
  auto& s = GameScr::st();
  // The static slot keeps these tables between inputs, so they are made once.
  if (s.efs.empty()) {
    Res::init();  // the darts steer by its angle tables
    for (int i = 0; i < 150; ++i) s.efs.push_back(std::make_shared<EffectCharPaint>());
  }
  s.cmx = s.cmy = 0;
  s.gW = 480;
  s.gH = 360;
  RecordingBatch batch(600, 400);
  Graphics context(&batch);
  mGraphics g(&context);
  ByteReader in(Bytes(data, data + size));
  try {
    auto& map = TileMap::st();
    map.size = 24;
    map.tmw = 20;
    map.tmh = 15;
    // The floor starts at row 0 to 15 of a map with 15 rows: 0 makes every tile ground and 15
    // none. With 10, the first ground tile is index 200, as 200 / 20 is 10.
    const int floorRow = in.readUnsignedByte() % 16;
    auto types = std::make_shared<std::vector<int32_t>>();
    for (int i = 0; i < map.tmw * map.tmh; ++i)
      types->push_back(i / map.tmw >= floorRow ? tileset::kGround : 0);
    map.types = types;
    GameScr::updateTileWindow();
    auto& table = Mob::st().arrMobTemplate;
    // Sized to hold the highest number in kIds, 250. Assigning null also drops the templates of
    // the previous input.
    table.assign(260, nullptr);
    std::vector<int> made;
    // At least one template is made, because the monsters below pick theirs with a remainder by
    // made.size(). A number drawn twice keeps the later template.
    for (int n = 1 + in.readUnsignedByte() % 4; n > 0; --n) {
      const int id = kIds[in.readUnsignedByte() % (sizeof(kIds) / sizeof(kIds[0]))];
      table[static_cast<size_t>(id)] = readTemplate(in, id);
      made.push_back(id);
    }
    auto c = Char::gIPtr();
    c->cx = in.readShort();
    c->cy = in.readShort();
    c->statusMe = in.readByte() % 16;
    c->cHP = c->cMaxHP = 1000;
    auto b = std::make_shared<BuNhin>("b", in.readShort(), in.readShort());
    s.vBuNhin.addElement(b);
    std::shared_ptr<Mob> previous;
    // The count runs down and serves as the monster id: three monsters get 3, 2 and 1, unless
    // readMob sets an id to -1.
    for (int n = 1 + in.readUnsignedByte() % 4; n > 0; --n) {
      const int id = made[in.readUnsignedByte() % made.size()];
      auto m = std::make_shared<Mob>(static_cast<int16_t>(n), false, false, false, false, false, id,
                                     in.readByte() % 4, 100, 5, 100, in.readShort() % 600,
                                     in.readShort() % 400, 2, 0, false, false);
      readMob(in, *m, c, b, previous);
      s.vMob.addElement(m);
      previous = m;
    }
    for (int f = in.readUnsignedByte() % 120; f > 0; --f) {
      if (++GameCanvas::st().gameTick > 10'000) GameCanvas::st().gameTick = 0;
      // Monsters step first, so the darts and effects their attacks add are already listed when
      // the effect lists take their step in the same frame. Painting follows and sees the result
      // of both.
      GameScr::updateMonsters();
      Effect2::updateLists();  // the darts and effects the attacks started
      EggMonters::updateAll();
      batch.begin();
      GameScr::paintMonsters(g);
      // The previews are called on each listed monster directly, whatever its status or position.
      for (int i = 0; i < s.vMob.size(); ++i) {
        auto m = s.vMob.elementAt(i);
        m->paintPreviewTop(g, 100, 100);
        m->paintPreviewBottom(g, 100, 100);
      }
      batch.end();
      // The recorded drawing is dropped after each frame, so up to 119 frames do not pile up.
      batch.clear();
    }
  } catch (const GameError&) {
    // The input ended.
  }
  // Reached after a full run and after an early end alike. The slot is reused, so monsters, eggs,
  // darts and effects left here would take part in the next input.
  s.vMob.removeAllElements();
  s.vBuNhin.removeAllElements();
  Mob::st().vEggMonter.removeAllElements();
  Effect2::st().vEffect2.removeAllElements();
  Effect2::st().vRemoveEffect2.removeAllElements();
  MonsterDart::st().vDomsang.removeAllElements();
  return 0;
}
