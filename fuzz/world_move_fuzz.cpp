// Random tile maps and character fields run through many frames of the characters' per-frame
// update, with move points, hits, quick moves, death spots and teleports in between. Nothing
// may crash, the flag array may change only in its trodden marks, and positions and speeds
// stay within what the frames can reach from the starting values (a wrapped int would not).
//
// Input: two bytes of map size (1 to 32 by 1 to 16 cells), one flag byte per cell, an exit
// count and exits, a character count and 21 bytes per character, then records of an op byte
// and its bytes until the input ends.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/Domsang.h"
#include "world/Effect.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/SkillPaint.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"
#include "world/Waypoint.h"

namespace {

using namespace qel;

constexpr int kBound = 1 << 24;
constexpr int kMaxFrames = 600;

// Flag word of a cell from one input byte.
int32_t flagsOf(uint8_t b) {
  static constexpr int32_t kBits[] = {
      tileset::kGround,  tileset::kWallRight,   tileset::kWallLeft,  tileset::kWater,
      tileset::kCeiling, tileset::kFallThrough, tileset::kPressable, tileset::kPressed};
  int32_t f = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) f |= kBits[i];
  return f;
}

void fixture() {
  auto& s = GameScr::st();
  if (s.efs.empty()) {
    for (int i = 0; i < 125; ++i) s.efs.push_back(std::make_shared<EffectCharPaint>());
    s.sks.assign(40, std::make_shared<SkillPaint>());
    for (int type : {0, 4, 7, 12, 13, 17}) {
      auto t = std::make_shared<EffectTemplate>();
      t->type = static_cast<int8_t>(type);
      Effect::st().effTemplates.push_back(t);
    }
    for (int id : {443, 485, 524, 600})
      ItemTemplates::add(
          std::make_shared<ItemTemplate>(static_cast<int16_t>(id), 33, 0, "m", "", 0, 0, 0, false));
    auto flyer = std::make_shared<MobTemplate>();
    flyer->typeFly = 1;
    flyer->rangeMove = 30;
    Mob::st().arrMobTemplate.assign(240, flyer);
    GameCanvas::st().instance = std::make_shared<GameCanvas>();
  }
  s.vCharInMap.removeAllElements();
  s.flyTextAge.fill(-1);
  Effect2::st().vEffect2.removeAllElements();
  Char::st().myChar.reset();
  for (const auto& [key, e] : Char::st().partEffectCache.snapshot())
    Char::st().partEffectCache.remove(key);
  Char::st().ischangingMap = false;
  TileMap::st().vGo.removeAllElements();
  SendQueue::gI().clear();
}

bool bounded(const Char& c) {
  for (const int64_t v : {c.cx, c.cy, c.cvx, c.cvy})
    if (v <= -kBound || v >= kBound) return false;
  return true;
}

// A character from 21 input bytes, with fields in the ranges a server or the game gives.
void readChar(ByteReader& in, Char& c) {
  c.cx = in.readShort();
  c.cy = in.readShort();
  c.cvx = in.readByte();
  c.cvy = in.readByte();
  const int b = in.readUnsignedByte();
  c.cdir = b & 1 ? 1 : -1;
  c.statusMe = (b >> 1) % 16;
  c.cp1 = in.readByte();
  c.cp2 = in.readByte();
  c.cp3 = in.readByte();
  c.cf = in.readUnsignedByte() % 30;
  c.cHP = in.readShort() * 1000;
  c.cMaxHP = in.readShort() * 1000;
  c.cspeed = in.readByte();
  c.riseVy = in.readByte();
  c.fallStartY = in.readShort();
  const int looks = in.readUnsignedByte();
  c.isWolf = looks & 1;
  c.isMoto = looks & 2;
  c.isNewMount = looks & 4;
  c.isMotoBehind = looks & 8;
  c.ID_HORSE = looks & 16 ? 3 : -1;
  c.ID_PP = looks & 32 ? 1 : -1;
  c.vitaWolf = looks & 64 ? 600 : 100;
  c.blinkCountdown = static_cast<int8_t>(in.readUnsignedByte() % 90);
  if (looks & 128) {
    auto m = std::make_shared<Item>();
    m->template_ = ItemTemplates::get(static_cast<int16_t>(c.cf % 2 ? 443 : 524));
    m->sys = c.cp3 & 7;
    c.arrItemMounts[4] = m;
    auto pet = std::make_shared<Mob>();
    pet->templateId = c.cp1;
    c.mobMe = pet;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(5);
  SlotScope scope(slot);
  fixture();
  ByteReader in(Bytes(data, data + size));
  try {
    auto& map = TileMap::st();
    map.size = 24;
    map.tmw = 1 + in.readUnsignedByte() % 32;
    map.tmh = 1 + in.readUnsignedByte() % 16;
    map.pxw = map.tmw * 24;
    map.pxh = map.tmh * 24;
    auto types = std::make_shared<std::vector<int32_t>>();
    for (int i = 0; i < map.tmw * map.tmh; ++i) types->push_back(flagsOf(in.readUnsignedByte()));
    map.types = types;
    const std::vector<int32_t> before = *types;
    for (int n = in.readUnsignedByte() % 4; n > 0; --n) {
      const int16_t x0 = in.readShort(), y0 = in.readShort(), x1 = in.readShort(),
                    y1 = in.readShort();
      map.vGo.addElement(std::make_shared<Waypoint>(x0, y0, x1, y1));
    }
    std::vector<std::shared_ptr<Char>> chars;
    for (int n = 1 + in.readUnsignedByte() % 4; n > 0; --n) {
      auto c = chars.empty() ? Char::gIPtr() : std::make_shared<Char>();
      readChar(in, *c);
      if (!chars.empty()) GameScr::st().vCharInMap.addElement(c);
      chars.push_back(c);
    }
    auto horse = Char::getPartEffect(3, true);
    horse->isLoadData = true;
    horse->standFrames = Bytes{0, 1, 2};
    horse->runFrames = Bytes{};
    horse->riderFrames = Bytes{5};
    horse->riderDx = Bytes{1, 2};
    horse->riderDy = Bytes{1, 2};
    auto& canvas = GameCanvas::st();
    int frames = 0;
    while (in.available() > 0 && frames < kMaxFrames) {
      const int op = in.readUnsignedByte();
      Char& c = *chars[static_cast<size_t>(op >> 4) % chars.size()];
      switch (op % 8) {
        case 0:
        case 1:
        case 2: {
          const int n = 1 + op % 16;
          for (int i = 0; i < n && frames < kMaxFrames; ++i, ++frames) {
            if (++canvas.gameTick > 10'000) canvas.gameTick = 0;
            canvas.isEff1 = frames % 7 == 0;
            canvas.isEff2 = frames % 31 == 0;
            GameScr::updateChars();
            for (const auto& k : chars)
              if (!bounded(*k)) std::abort();
          }
          break;
        }
        case 3: c.addMovePoint(in.readShort(), in.readShort()); break;
        case 4: {
          const int dmg = in.readShort() * 100;
          c.cHpNew = in.readShort();
          c.showHit(dmg, in.readByte(), (op & 8) != 0, 114 + in.readUnsignedByte() % 32);
          break;
        }
        case 5:
          c.moveFast = std::array<int16_t, 3>{in.readByte(), in.readShort(), in.readShort()};
          break;
        case 6:
          c.wdx = in.readShort();
          c.wdy = in.readShort();
          break;
        case 7: {
          // Teleports start inside the map: a chain stays short enough to need no pause.
          Char& me = Char::gI();
          me.cx = static_cast<int>(std::abs(static_cast<int64_t>(me.cx)) % map.pxw);
          const int16_t x = in.readShort(), y = in.readShort();
          switch ((op >> 3) % 3) {
            case 0: Char::teleportTo(x, y); break;
            case 1: Char::teleportToGround(x, y); break;
            default: Char::teleportByStaircase(x, y); break;
          }
          c.vEff.addElement(
              std::make_shared<Effect>(in.readUnsignedByte() % 6, 0, 0, in.readShort()));
          break;
        }
      }
    }
    // Only the trodden marks change.
    for (size_t i = 0; i < before.size(); ++i)
      if (((*map.types)[i] ^ before[i]) & ~tileset::kPressed) std::abort();
  } catch (const GameError&) {
    // The input ended early.
  }
  return 0;
}
