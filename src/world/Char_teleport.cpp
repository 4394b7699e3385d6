// Moving the own character at once by a chain of position reports.
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

bool Char::teleportTo(int x, int y) {
  Char& c = gI();
  if (x == -1) x = c.cx;
  if (y == -1) y = c.cy;
  if (c.cx == x && c.cy == y) return false;
  const int size = TileMap::st().size;
  int ny = y;
  if (TileMap::gameAA(x, y - 12, 0x40)) ny = (y / size) * size - 24;
  Service& service = Service::gI();
  int steps = 0;
  const int x0 = c.cx;
  const int dir = x > x0 ? 50 : -50;
  for (int sx = x0 + dir; dir > 0 ? sx < x : sx > x; sx += dir) {
    service.charMove(sx, TileMap::fieldAE(sx, ny));
    if (++steps > 50) slotSleep(200);
  }
  service.charMove(x, y);
  c.timeSendmove = Clock::now();
  c.cxSend = c.cx = x;
  c.cySend = c.cy = y;
  return true;
}

void Char::fieldAE(int x, int y) {
  Char& c = gI();
  Service& service = Service::gI();
  int nx = (x > c.cx ? x - c.cx : c.cx - x) / 50;
  int ny = (y > c.cy ? y - c.cy : c.cy - y) / 10;
  int curX = c.cx, curY = c.cy;
  if (ny < 3) {
    service.charMove(c.cx, y - 60);
    curY = y - 60;
    ny = 3;
  }
  for (int i = 0; i < nx; ++i) {
    curX += x > c.cx ? 50 : -50;
    service.charMove(curX, curY);
  }
  service.charMove(x, curY);
  for (int i = 0; i < ny; ++i) {
    curY += y > c.cy ? 10 : -10;
    service.charMove(x, curY);
  }
  service.charMove(x, y);
  c.timeSendmove = Clock::now();
  c.cxSend = c.cx = x;
  c.cySend = c.cy = y;
}

}  // namespace qel
