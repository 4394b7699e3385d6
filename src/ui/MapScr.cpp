#include "ui/MapScr.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/MapScr_markers.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/SmallImage.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// A map id's marker before the offset; ids outside the table sit where the maps without a
// place do.
int markerX(int id) {
  return worldmap::inTable(id) ? worldmap::kX[static_cast<size_t>(id)] : 1;
}
int markerY(int id) {
  return worldmap::inTable(id) ? worldmap::kY[static_cast<size_t>(id)] : 1;
}

// One axis of the camera: twice the distance in sixteenths per frame, kept inside 0..limit.
void ease(int target, int& position, int& remainder, int limit) {
  remainder += (target - position) * 2;
  position += remainder >> 4;
  remainder &= 15;
  if (position < 0) position = 0;
  if (position > limit) position = limit;
}

// A square of 5 x 5 with a 3 x 3 centre on the point.
void square(mGraphics& g, int x, int y, int outer, int inner) {
  g.setColor(outer);
  g.fillRect(x - 2, y - 2, 5, 5);
  g.setColor(inner);
  g.fillRect(x - 1, y - 1, 3, 3);
}

}  // namespace

MapScrState& MapScr::st() {
  return Slot::current().state<MapScrState>();
}

void MapScr::open() {
  if (TileMap::st().typeMap == 1) return;
  auto& s = st();
  if (!s.instance) {
    s.lastpoint = -1;
    s.instance = std::make_shared<MapScr>();
  }
  std::shared_ptr<MapScr> screen = s.instance;
  screen->switchToMe();
}

MapScr::MapScr() {
  makeCommands();
}

std::shared_ptr<Command> MapScr::travelCommand() {
  return std::make_shared<Command>(kTravelCaption, self_.get(), kTravel);
}

void MapScr::makeCommands() {
  const auto& t = mResources::t();
  left = travelCommand();
  center = std::make_shared<Command>(t.changeCaption, self_.get(), kChange);
  right = std::make_shared<Command>(t.closeCaption, self_.get(), kClose);
}

void MapScr::switchToMe() {
  mScreen::switchToMe();
  auto& s = st();
  const auto& c = GameCanvas::st();
  // The big pictures of the slot are let go while the world map is shown.
  SmallImage::st().imgbig = {};
  TileMap::st().currentTileStrip.reset();
  makeCommands();
  if (!s.imgMap) {
    s.imgMap = GameCanvas::loadImage("/wm.png");
    s.imgX = GameCanvas::loadImage("/u/x.png");
    s.imgPointer = GameCanvas::loadImage("/u/wpt1.png");
    // The height, not the width: the marker table is laid out for it. The portrait client
    // (type 2, the one with the on-screen keyboard) centres on twice the height.
    const int height = s.imgMap ? s.imgMap->getHeight() : 0;
    s.mapW = height;
    s.mapH = QEL::showKeyBoard ? 2 * height : height;
  }
  if (s.mapW < c.w) s.dx = c.hw - s.mapW / 2 - 12;
  if (s.mapH < c.h) s.dy = c.hh - s.mapH / 2;
  layOutView();
  selectMapAtCursor();
  s.lastpoint = -1;
}

void MapScr::onLeave() {
  guard("MapScr.onLeave", [] { TileMap::selectTileSet(); });
  guard("MapScr.onLeave", [] { SmallImage::loadBigImage(); });
}

void MapScr::layOutView() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  left = modeCurrentMap ? nullptr : travelCommand();
  const std::shared_ptr<Image> mini = TileMap::st().imgMiniMap;
  const int mw = mini ? mini->getWidth() : 0, mh = mini ? mini->getHeight() : 0;
  xM = std::max(0, (c.w - mw) / 2);
  yM = std::max(0, (c.h - 20 - mh) / 2);
  if (!modeCurrentMap) {
    const int id = TileMap::st().mapID;
    s.mcmxLim = 340 - c.w;
    s.mcmyLim = 340 - c.h;
    s.mfx = markerX(id) + s.dx;
    s.mfy = markerY(id) + s.dy;
    maxPX = s.dx + 330;
    maxPY = s.dy + 310;
  } else {
    const Char& me = Char::gI();
    s.mcmxLim = mw + 20 - c.w;
    s.mcmyLim = mh + 40 - c.h;
    maxPX = std::max(mw + 20, c.w);
    maxPY = std::max(mh + 40, c.h - 26);
    s.mfx = xM + me.cx / 12;
    s.mfy = yM + me.cy / 12;
  }
  maxPX -= 10;
  maxPY -= 10;
  s.mcmxLim = std::max(s.mcmxLim, 0);
  s.mcmyLim = std::max(s.mcmyLim, 0);
  s.mcmx = s.mcmy = 0;
  s.mcmtoX = s.mfx - c.hw;
  s.mcmtoY = s.mfy - c.hh;
}

void MapScr::selectMapAtCursor(bool byTap) {
  auto& s = st();
  s.lastpoint = s.mpoint;
  s.mpoint = -1;
  for (int i = 0; i < worldmap::kMarkers; ++i) {
    if (std::abs(s.mfx - (markerX(i) + s.dx)) < 10 && std::abs(s.mfy - (markerY(i) + s.dy)) < 10) {
      s.mpoint = i;
      break;
    }
  }
  if (byTap && s.mpoint >= 0 && s.lastpoint == s.mpoint) {
    Service::gI().adminMove(s.mpoint);
    s.lastpoint = s.mpoint = -1;
  }
}

void MapScr::updateKey() {
  mScreen::updateKey();
  auto& s = st();
  auto& c = GameCanvas::st();
  if (s.mcmx != s.mcmtoX || s.mcmy != s.mcmtoY) {
    ease(s.mcmtoX, s.mcmx, s.mcmdx, s.mcmxLim);
    ease(s.mcmtoY, s.mcmy, s.mcmdy, s.mcmyLim);
  }
  bool held = false;
  if (c.keyHold[2]) {
    s.mfy = std::max(s.mfy - 4, s.dy - 10);
    held = true;
  }
  if (c.keyHold[8]) {
    s.mfy = std::min(s.mfy + 4, maxPY);
    held = true;
  }
  if (c.keyHold[4]) {
    s.mfx = std::max(s.mfx - 4, s.dx - 10);
    held = true;
  }
  if (c.keyHold[6]) {
    s.mfx = std::min(s.mfx + 4, maxPX);
    held = true;
  }
  if (held) {
    s.mcmtoX = s.mfx - c.hw;
    s.mcmtoY = s.mfy - c.hh;
    selectMapAtCursor();
  }
  GameScr::gI();
  s.taskmapId = GameScr::questStepMap();
  if (c.isPointerClick && c.py < c.h - mScreen::st().cmdH) {
    c.isPointerClick = false;
    trans = true;
    lastX = c.px;
    lastY = c.py;
  }
  if (c.isPointerDown && trans) {
    s.mcmtoX = std::clamp(s.mcmtoX - (c.px - lastX), 0, s.mcmxLim);
    s.mcmtoY = std::clamp(s.mcmtoY - (c.py - lastY), 0, s.mcmyLim);
    s.mcmx = s.mcmtoX;
    s.mcmy = s.mcmtoY;
    lastX = c.px;
    lastY = c.py;
  }
  if (c.isPointerJustRelease) {
    if (std::abs(c.pxLast - c.px) < 10 && std::abs(c.pyLast - c.py) < 10) {
      s.mfx = s.mcmx + c.pxLast - 8;
      s.mfy = s.mcmy + c.pyLast - 8;
      selectMapAtCursor(true);
    }
    trans = false;
    c.isPointerJustRelease = false;
  }
}

void MapScr::perform(int idAction, std::any) {
  switch (idAction) {
    case kClose: {
      Char& me = Char::gI();
      if (me.cHP < 1 || me.statusMe == 14) me.cHP = 0;
      GameScr::gI().switchToMe();
      break;
    }
    case kChange:
      modeCurrentMap = !modeCurrentMap;
      layOutView();
      break;
    case kTravel: TileMap::goToMap(st().mpoint); break;
    default: break;
  }
}

void MapScr::label(mGraphics& g, int id, int height, bool yellow) {
  const auto& names = TileMap::st().mapNames;
  if (id < 0 || id >= static_cast<int>(names.size()) || !worldmap::inTable(id)) return;
  const int x = markerX(id);
  const int align = x < 100    ? mFont::kAlignLeft
                    : x <= 200 ? mFont::kAlignCentre
                               : mFont::kAlignRight;
  const mFont& font = yellow ? mFont::tahoma_7_yellow() : mFont::tahoma_7_white();
  font.drawString(g, names[static_cast<size_t>(id)], x + st().dx, height + st().dy, align,
                  mFont::tahoma_7_grey());
}

void MapScr::paintWorld(mGraphics& g, bool& legend) {
  auto& s = st();
  const auto& c = GameCanvas::st();
  if (s.mapW < c.w && s.mapH < c.h)
    g.drawImage(s.imgMap, c.hw, c.hh, Graphics::kCentre);
  else if (s.mapW < c.w)
    g.drawImage(s.imgMap, c.hw, 0, Graphics::kTopCentre);
  else if (s.mapH < c.h)
    g.drawImage(s.imgMap, 0, c.hh, Graphics::kCentreLeft);
  else
    g.drawImage(s.imgMap, 0, 0, Graphics::kTopLeft);
  const int id = TileMap::st().mapID;
  if (id < 0 || id >= static_cast<int>(TileMap::st().mapNames.size())) return;
  auto at = [&](int k, auto&& draw) { draw(markerX(k) + s.dx, markerY(k) + s.dy); };
  if (worldmap::placed(id)) at(id, [&](int x, int y) { GameCanvas::paintShukiren(x, y, g); });
  // A quest map outside the table or the names is not marked: the current map is labelled.
  const int quest = worldmap::inTable(s.taskmapId) &&
                            s.taskmapId < static_cast<int>(TileMap::st().mapNames.size())
                        ? s.taskmapId
                        : -1;
  int p = 0;
  if (quest >= 0) {
    p = markerY(quest) - 20;
    label(g, quest, p, false);
    at(quest, [&](int x, int y) { g.drawImage(s.imgX, x, y, Graphics::kCentre); });
    legend = true;
  } else if (worldmap::placed(id)) {
    p = markerY(id) - 20;
    label(g, id, p, true);
  }
  const auto& orders = Char::gI().taskOrders;
  for (int i = 0;; ++i) {
    std::shared_ptr<TaskOrder> order = elementOrNull(orders, i);
    if (!order) break;
    if (worldmap::inTable(order->mapId))
      at(order->mapId, [&](int x, int y) { g.drawImage(s.imgX, x, y, Graphics::kCentre); });
  }
  const int labelled = quest >= 0 ? quest : id;
  if (s.mpoint >= 0 && s.mpoint != labelled) {
    int ly = markerY(s.mpoint) - 20;
    if (ly > p && ly - p < 30) ly = markerY(s.mpoint) + 20;
    if (p > ly && p - ly < 20) ly -= 5;
    label(g, s.mpoint, ly, true);
  }
}

bool MapScr::paintCurrentMap(mGraphics& g) {
  const auto& map = TileMap::st();
  const auto& scr = GameScr::st();
  const auto& c = GameCanvas::st();
  const Char& me = Char::gI();
  if (map.imgMiniMap) g.drawImage(map.imgMiniMap, xM, yM, Graphics::kTopLeft);
  auto mx = [&](int x) { return xM + x / 12; };
  auto my = [&](int y) { return yM + y / 12; };
  for (int i = 0;; ++i) {
    std::shared_ptr<Mob> m = elementOrNull(scr.vMob, i);
    if (!m) break;
    const int level = m->level;
    g.setColor(level > me.clevel + 2 ? 0xFF0000 : level < me.clevel - 2 ? 0xAAAAAA : 0xFF00FF);
    g.fillRect(mx(m->x) - 1, my(m->y) - 1, 3, 3);
  }
  const bool blinkOn = c.gameTick % 10 < 8;
  for (int i = 0; blinkOn; ++i) {
    std::shared_ptr<Party> p = elementOrNull(scr.vParty, i);
    if (!p) break;
    if (p->c && p->c.get() != &me) square(g, mx(p->c->cx), my(p->c->cy), 0xFFFFFF, 0x0000FF);
  }
  bool npcDrawn = false;
  for (int i = 0;; ++i) {
    std::shared_ptr<Npc> n = elementOrNull(scr.vNpc, i);
    if (!n) break;
    square(g, mx(n->cx), my(n->cy), 0xFFFFFF, 0x0000FF);
    g.drawImage(st().imgX, mx(n->cx), my(n->cy), Graphics::kCentre);
    npcDrawn = true;
  }
  for (int i = 0; blinkOn; ++i) {
    std::shared_ptr<Waypoint> w = elementOrNull(map.vGo, i);
    if (!w) break;
    square(g, mx((w->minX + w->maxX) / 2), my((w->minY + w->maxY) / 2), 0x000000, 0xFFFFFF);
  }
  g.setColor(0xFFFFFF);
  g.fillRect(mx(me.cx) - 2, my(me.cy) - 2, 5, 5);
  if (c.gameTick % 10 >= 6) {
    g.setColor(0x00FF00);
    g.fillRect(mx(me.cx) - 1, my(me.cy) - 1, 3, 3);
  }
  return npcDrawn;
}

void MapScr::paint(mGraphics& g) {
  auto& s = st();
  const auto& c = GameCanvas::st();
  g.setColor(0x000000);
  g.fillRect(0, 0, c.w, c.h);
  g.translate(10, 10);
  g.translate(-s.mcmx, -s.mcmy);
  bool legend = false, npcDrawn = false;
  if (modeCurrentMap) {
    npcDrawn = paintCurrentMap(g);
    legend = npcDrawn;
  } else {
    paintWorld(g, legend);
    if (!s.imgPointer) s.imgPointer = GameCanvas::loadImage("/u/wpt1.png");
  }
  g.drawImage(s.imgPointer, s.mfx - 2, s.mfy, Graphics::kTopLeft);
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  mScreen::paint(g);
  if (modeCurrentMap && !npcDrawn)
    mFont::tahoma_7_white().drawString(g, TileMap::st().mapName, 10, c.h - 17, mFont::kAlignLeft);
  if (s.mpoint >= 1)
    mFont::tahoma_7_yellow().drawString(g, "Map ID: " + std::to_string(s.mpoint), 5,
                                        legend ? 18 : 5, mFont::kAlignLeft, mFont::tahoma_7_grey());
  if (legend) {
    g.drawImage(s.imgX, 10, 10, Graphics::kCentre);
    mFont::tahoma_7_white().drawString(g, mResources::t().questTitle, 20, 5, mFont::kAlignLeft);
  }
}

}  // namespace qel
