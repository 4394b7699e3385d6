#pragma once
// Fixtures of the movement tests: tile maps drawn as rows of letters, characters placed on
// them, frames of the per-frame update on the manual clock and the canvas's frame counter, and
// the position and map-change requests the slot queued.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharTestSupport.h"
#include "world/EffectCharPaint.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace qel::test {

// The flags of a map letter: '.' none, '#' ground, 'R' a wall met facing right, 'L' one met
// facing left, '|' both walls, 'w' water, 'W' water on ground, 'c' ceiling, 'x' deadly,
// 't' treadable ground, 'p' trodden treadable ground, 's' a cell the stand-point search skips.
inline int32_t cellFlags(char letter) {
  switch (letter) {
    case '#': return tileset::kGround;
    case 'R': return tileset::kWallRight;
    case 'L': return tileset::kWallLeft;
    case '|': return tileset::kWallRight | tileset::kWallLeft;
    case 'w': return tileset::kWater;
    case 'W': return tileset::kWater | tileset::kGround;
    case 'c': return tileset::kCeiling;
    case 'x': return tileset::kFallThrough;
    case 't': return tileset::kPressable | tileset::kGround;
    case 'p': return tileset::kPressable | tileset::kGround | tileset::kPressed;
    case 's': return tileset::kSolidForPlacing;
    default: return 0;
  }
}

// The slot's tile map from rows of letters of equal length (24-pixel cells).
inline void drawMap(const std::vector<std::string>& rows) {
  auto& m = TileMap::st();
  m.size = 24;
  m.tmh = static_cast<int>(rows.size());
  m.tmw = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  m.pxw = m.tmw * 24;
  m.pxh = m.tmh * 24;
  m.types = std::make_shared<std::vector<int32_t>>();
  for (const auto& r : rows)
    for (char ch : r) m.types->push_back(cellFlags(ch));
}

// The flags of the cell at column col, row row.
inline int32_t cellAt(int col, int row) {
  const auto& m = TileMap::st();
  return (*m.types)[static_cast<size_t>(row * m.tmw + col)];
}

class MoveTest : public CharModelTest {
 protected:
  void SetUp() override {
    // The class start-up raises the first own report; the tests raise their own.
    Char::st().isSendMove = false;
    // Effects the update starts: the table holds every id it names.
    for (int i = 0; i < 125; ++i) {
      auto e = std::make_shared<EffectCharPaint>();
      e->idEf = i;
      screen().efs.push_back(e);
    }
  }

  // The own character at (x, y) in state s with full health.
  static Char& own(int x, int y, int s) {
    Char& c = Char::gI();
    put(c, x, y, s);
    c.cxSend = x;
    c.cySend = y;
    c.timeSendmove = Clock::now();
    return c;
  }
  // Another character of the map at (x, y) in state s.
  static std::shared_ptr<Char> other(int x, int y, int s) {
    auto c = std::make_shared<Char>();
    c->charID = 7;
    put(*c, x, y, s);
    screen().vCharInMap.addElement(c);
    return c;
  }
  static void put(Char& c, int x, int y, int s) {
    c.cx = x;
    c.cy = y;
    c.statusMe = s;
    c.cHP = c.cMaxHP = 100;
    c.cMP = c.cMaxMP = 100;
  }
  // n frames of c: the canvas's frame counter advances first, as in the slot's update.
  static void frames(Char& c, int n = 1) {
    auto& canvas = GameCanvas::st();
    for (int i = 0; i < n; ++i) {
      if (++canvas.gameTick > 10'000) canvas.gameTick = 0;
      c.pxw();
    }
  }
  // The position and map-change requests queued since the last call: "x,y" for a position,
  // "map" for a map change, the command number for anything else.
  static std::vector<std::string> reports() {
    std::vector<std::string> out;
    while (auto m = SendQueue::gI().pollFirst()) {
      if (m->command == 1) {
        ByteReader in(m->getData());
        const int x = in.readShort();
        out.push_back(std::to_string(x) + "," + std::to_string(in.readShort()));
      } else if (m->command == -17) {
        out.push_back("map");
      } else {
        out.push_back(std::to_string(m->command));
      }
    }
    return out;
  }
};

}  // namespace qel::test
