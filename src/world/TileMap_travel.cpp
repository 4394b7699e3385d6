// The map-changed monitor, the exit walk and route travel.
#include <algorithm>
#include <string>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Npc.h"
#include "world/Places.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The place of a map in a list of maps (the menu entry that leads to it); the list's size when
// it is not in the list.
template <size_t N>
int indexIn(const std::array<int, N>& maps, int m) {
  return static_cast<int>(std::find(maps.begin(), maps.end(), m) - maps.begin());
}
bool inGraph(int m) {
  return m >= 0 && m < TileMap::kMapFiles;
}

void notice(const std::string& text) {
  InfoMe::addInfo(text, 50, mFont::tahoma_7_yellow());
}

const char* const kCannotTravel = "Không thể chuyển map!";

// The clone needs this much main-quest progress to enter a map.
int cloneMinimum(int m) {
  if (isSchool(m)) return 6;
  switch (m) {
    case 7: return 15;
    case 10:
    case 32:
    case 48: return 17;
    case 38: return 28;
    case 43: return 33;
    case 17: return 38;
    default: return 0;
  }
}

bool barred(const TileMap::RouteQuery& q, int u, int v) {
  if (q.isNhanban && q.ctaskId < cloneMinimum(v)) return true;
  return isSchool(u) && isSchool(v) && q.ctaskId < 9;
}

}  // namespace

// --- Map-changed monitor ---

uint64_t TileMap::mapChangeSeq() {
  return st().mapChanges;
}

bool TileMap::waitMapChange(uint64_t since) {
  SlotScope scope;
  auto& s = st();
  s.isWaitingMapChange = true;
  // The sequence is read under the slot lock that waitFor holds, so a signal between the
  // caller's request and this wait is never lost; spurious wake-ups wait on. The stop of an
  // auto-play thread ends it too.
  s.mapChangeMonitor.waitFor([&s, since] { return s.mapChanges != since || autoStopRequested(); },
                             kMapChangeWaitMs);
  return s.mapChanges != since;
}

bool TileMap::waitMapChange() {
  SlotScope scope;
  return waitMapChange(mapChangeSeq());
}

void TileMap::signalMapChange() {
  SlotScope scope;
  auto& s = st();
  s.isWaitingMapChange = false;
  ++s.mapChanges;
  s.mapChangeMonitor.notifyAll();
}

// --- Exit walk ---

std::pair<int, int> TileMap::exitPoint(const Waypoint& w, int pxw, int pxh) {
  if (w.minY == 0 || w.maxY >= pxh - 24) {
    if (w.maxY <= pxh / 2) return {(w.minX + w.maxX) / 2, w.maxY + 24};
    if (w.minY < pxh / 2) return {w.minX, w.minY};
    return {(w.minX + w.maxX) / 2 + 24, w.maxY - 48};
  }
  if (w.maxX <= pxw / 2) return {w.maxX + 12, w.maxY};
  if (w.minX >= pxw / 2) return {w.minX - 12, w.maxY};
  return {w.minX, w.minY};
}

void TileMap::walkIntoExit(int index) {
  auto& s = st();
  std::shared_ptr<Waypoint> w = s.vGo.elementAt(index);
  const Waypoint& exit = need(w, "missing exit");
  auto [x, y] = exitPoint(exit, s.pxw, s.pxh);
  if (isStaircaseCave(s.mapID))
    Char::teleportByStaircase(x, y);
  else
    Char::teleportTo(x, y);
  slotSleep(10);
  Service::gI().requestChangeMap();
}

// --- Route planning ---

TileMap::RouteStep TileMap::stepCode(int p, int c, int orderMap, int npc25Menu) {
  auto menu = [p](int npc, int menuIndex, int option) {
    return RouteStep{p, true, npc, menuIndex, option};
  };
  if (isVillageOrTokenMap(p)) {
    if (isVillage(c)) return menu(7, indexIn(kVillages, c) + 1, 0);
    if (c == kFirstSealedMap) return menu(5, 2, 0);
  }
  if (isSchool(p)) {
    if (isSchool(c)) return menu(8, indexIn(kSchools, c), 0);
    if (orderMap >= 0 && c == orderMap) return menu(25, npc25Menu, 3);
    if (c == 80) return menu(0, 1, 1);
    if (isLevelCaveEntry(c)) return menu(0, 2, indexIn(kLevelCaveEntries, c) + 1);
    if (c == kFirstSealedMap) return menu(5, 2, 0);
    if (c == kFirstWarCamp) return menu(25, npc25Menu + 2, 0);
    if (c == kSecondWarCamp) return menu(25, npc25Menu + 2, 1);
    if (c == 113) return menu(25, npc25Menu + 3, 0);
  }
  return RouteStep{p};
}

TileMap::Route TileMap::planRoute(const RouteQuery& q) {
  const auto& graph = mapGraph();
  if (!inGraph(q.from) || !inGraph(q.target) || graph[q.from].empty()) return {};
  // A quest order naming a map outside the graph is not linked.
  int order = inGraph(q.orderMap) ? q.orderMap : -1;
  std::array<bool, kMapFiles> open;
  std::array<int, kMapFiles> dist;
  std::array<int, kMapFiles> prev;
  open.fill(true);
  dist.fill(-1);
  prev.fill(-1);
  dist[q.from] = 0;
  auto relax = [&](int u, int v) {
    if (dist[v] == -1 || dist[v] > dist[u] + 1) {
      dist[v] = dist[u] + 1;
      prev[v] = u;
    }
  };
  while (open[q.target]) {
    int u = -1;
    for (int m = 0; m < kMapFiles; ++m)
      if (open[m] && dist[m] != -1 && (u < 0 || dist[m] < dist[u])) u = m;
    if (u < 0) return {};
    open[u] = false;
    for (int16_t v : graph[u])
      if (inGraph(v) && open[v] && !barred(q, u, v)) relax(u, v);
    if (isSchool(u)) {
      if (order >= 0 && open[order]) relax(u, order);
      relax(u, q.pkSide ? kFirstWarCamp : kSecondWarCamp);
    }
    if (q.isUseCL) relax(u, kTokenMap);
  }
  Route route{RouteStep{q.target}};
  for (int c = q.target; c != q.from;) {
    int p = prev[c];
    if (p < 0) return {};
    route.push_back(stepCode(p, c, order, q.npc25Menu));
    c = p;
  }
  std::reverse(route.begin(), route.end());
  return route;
}

// --- Route travel ---

namespace {

enum class StepEnd { go, stop };

// The travel-token step: use the token, or buy one for the next travel.
StepEnd tokenStep() {
  Char& me = Char::gI();
  if (me.cPk >= 1) {
    notice("Hiếu chiến quá cao!");
    return StepEnd::stop;
  }
  std::shared_ptr<Item> item = me.findItemInBag(kTokenItem);
  if (item && item->template_ && item->template_->id == kTokenItem) {
    printLine("Dung co lenh");
    GameScr::useBagItem(item->indexUI);
    return StepEnd::go;
  }
  if (Char::st().isBuyCL && me.luong >= 10) {
    Code::muaCoLenh();
    return StepEnd::stop;
  }
  notice("Không đủ cổ lệnh!");
  return StepEnd::stop;
}

// Maps 0, 56 and 73 are left by talking to their first non-player character.
void firstNpcStep() {
  std::shared_ptr<Npc> npc = GameScr::st().vNpc.elementAt(0);
  if (!npc || npc->statusMe == 15) return;
  int id = need(npc->template_, "missing npc template").npcTemplateId;
  Char::teleportTo(npc->cx, npc->cy);
  Char::gI().npcFocus = npc;
  Service& service = Service::gI();
  service.requestItem(id);
  service.menu(0, id, 0, 0);
  service.getTask(id, 0);
}

StepEnd exitStep(int a, int b) {
  const auto& row = TileMap::mapGraph()[static_cast<size_t>(a)];
  auto it = std::find(row.begin(), row.end(), b);
  if (it == row.end()) {
    notice(kCannotTravel);
    return StepEnd::stop;
  }
  TileMap::walkIntoExit(static_cast<int>(it - row.begin()));
  return StepEnd::go;
}

}  // namespace

bool TileMap::runRoute(const Route& route) {
  auto& s = st();
  // The header of an entry sets mapID before the map's file has come; a step has arrived only
  // once the entry is finished, never on an entry that waits for its file or failed.
  auto on = [&s](int m) { return s.mapID == m && !s.entryPending; };
  int expected = s.mapID;
  size_t L = route.size();
  for (size_t i = 1; i < L && s.isGoMap && on(expected); ++i) {
    const RouteStep& a = route[i - 1];
    int b = route[i].map;
    uint64_t seq = mapChangeSeq();
    StepEnd end = StepEnd::go;
    if (a.menu) {
      GameScr::doMenuNpc(a.npc, a.menuIndex, a.option);
    } else if (a.map >= 134 && a.map <= kTokenMap) {
      end = exitStep(a.map, b);
    } else if (b == kTokenMap) {
      end = tokenStep();
    } else if (a.map == 0 || a.map == 56 || a.map == 73) {
      firstNpcStep();
    } else {
      end = exitStep(a.map, b);
    }
    if (end == StepEnd::stop) return false;
    if (on(b)) {
      slotSleep(100);
    } else {
      waitMapChange(seq);
      slotSleep(static_cast<int64_t>(CodePhu::st().aSpeedNextMap) * 100);
    }
    expected = b;
  }
  return on(route.back().map);
}

bool TileMap::travelTo(int target) {
  SlotScope scope;  // held per step, released in every wait and sleep
  auto& s = st();
  // One route travel per slot: a second one while the first runs sends nothing.
  if (s.routing) return false;
  s.routeTarget = target;
  s.routing = true;
  bool result = false;
  bool ok = guard("TileMap.travelTo", [&] {
    Char& me = Char::gI();
    RouteQuery q;
    q.from = s.mapID;
    q.target = target;
    q.ctaskId = me.ctaskId;
    q.isNhanban = me.isNhanban;
    q.isUseCL = Char::st().isUseCL;
    q.pkSide = GameScr::st().isFirstPkSide;
    q.npc25Menu = GameScr::st().dailyQuestMenuOffset;
    if (std::shared_ptr<TaskOrder> order = Char::findTaskOrder(0)) q.orderMap = order->mapId;
    Route route = planRoute(q);
    if (route.empty()) {
      notice(kCannotTravel);
      return;
    }
    s.isGoMap = true;
    result = runRoute(route);
  });
  if (!ok) result = false;
  s.isGoMap = false;
  s.routing = false;
  return result;
}

}  // namespace qel
