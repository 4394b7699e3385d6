#include "world/Char.h"

#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "world/Item.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

const Char::FrameTable Char::CharInfo = {{
    {{{0, -10, 32}, {1, -7, 7}, {1, -11, 15}, {1, -9, 45}}},
    {{{0, -10, 33}, {1, -7, 7}, {1, -11, 16}, {1, -9, 46}}},
    {{{1, -10, 33}, {2, -10, 11}, {2, -9, 16}, {1, -12, 49}}},
    {{{1, -10, 32}, {3, -11, 9}, {3, -11, 16}, {1, -13, 47}}},
    {{{1, -10, 34}, {4, -9, 9}, {4, -8, 16}, {1, -12, 47}}},
    {{{1, -10, 34}, {5, -11, 11}, {5, -10, 17}, {1, -13, 49}}},
    {{{1, -10, 33}, {6, -9, 9}, {6, -8, 16}, {1, -12, 47}}},
    {{{0, -9, 36}, {7, -5, 15}, {7, -10, 21}, {1, -8, 49}}},
    {{{4, -13, 26}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{5, -13, 25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{6, -12, 26}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{7, -13, 25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{0, -9, 35}, {8, -4, 13}, {8, -14, 27}, {1, -9, 49}}},
    {{{0, -9, 31}, {9, -11, 8}, {10, -10, 17}, {0, 0, 0}}},
    {{{2, -7, 33}, {9, -11, 8}, {11, -8, 15}, {0, 0, 0}}},
    {{{2, -8, 32}, {9, -11, 8}, {12, -8, 14}, {0, 0, 0}}},
    {{{2, -7, 32}, {9, -11, 8}, {13, -12, 15}, {0, 0, 0}}},
    {{{0, -11, 31}, {9, -11, 8}, {14, -15, 18}, {0, 0, 0}}},
    {{{2, -9, 32}, {9, -11, 8}, {15, -13, 19}, {0, 0, 0}}},
    {{{2, -9, 31}, {9, -11, 8}, {16, -7, 22}, {0, 0, 0}}},
    {{{2, -9, 32}, {9, -11, 8}, {17, -11, 18}, {0, 0, 0}}},
    {{{3, -12, 34}, {8, -4, 13}, {8, -15, 25}, {1, -10, 46}}},
    {{{0, -9, 32}, {8, -4, 9}, {10, -10, 18}, {0, 0, 0}}},
    {{{2, -7, 34}, {8, -4, 9}, {11, -8, 16}, {0, 0, 0}}},
    {{{2, -8, 33}, {8, -4, 9}, {12, -8, 15}, {0, 0, 0}}},
    {{{2, -7, 33}, {8, -4, 9}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -11, 32}, {7, -5, 9}, {14, -15, 19}, {0, 0, 0}}},
    {{{2, -9, 33}, {7, -5, 9}, {15, -13, 20}, {0, 0, 0}}},
    {{{2, -9, 32}, {7, -5, 9}, {16, -7, 23}, {0, 0, 0}}},
    {{{2, -9, 33}, {7, -5, 9}, {17, -11, 19}, {0, 0, 0}}},
}};

CharState& Char::st() { return Slot::current().state<CharState>(); }

std::shared_ptr<Char> Char::gIPtr() {
  auto& s = st();
  if (!s.myChar) s.myChar = std::make_shared<Char>();
  return s.myChar;
}

Char& Char::gI() { return *gIPtr(); }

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

std::shared_ptr<TaskOrder> Char::fieldAM(int k) {
  Char& c = gI();
  for (int i = 0; i < c.taskOrders.size(); ++i) {
    std::shared_ptr<TaskOrder> t = c.taskOrders.elementAt(i);
    if (t && t->taskId == k) return t;
  }
  return nullptr;
}

std::shared_ptr<Item> Char::findItemInBag(int templateId) const {
  for (const auto& item : arrItemBag)
    if (item && item->template_ && item->template_->id == templateId) return item;
  return nullptr;
}

}  // namespace qel
