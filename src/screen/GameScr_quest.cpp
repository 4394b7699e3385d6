// Where the own character's current quest step leads: the non-player character and the map the
// step names, or the class's teacher and home map when it names none.
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/Task.h"

namespace qel {

namespace {

struct Fallback {
  int npc, map;
};

// The class's teacher and its map; class 0 on quest 9 has none (-2).
Fallback classFallback(const Char& me) {
  switch (me.nClass ? me.nClass->classId : 0) {
    case 0: return me.ctaskId == 9 ? Fallback{-2, -2} : Fallback{9, 1};
    case 1:
    case 2: return {9, 1};
    case 3:
    case 4: return {10, 72};
    case 5:
    case 6: return {11, 27};
    default: return {-1, -1};
  }
}

// The value of the current step in the table (one array of entries per quest: entry 0 before
// the quest is taken, entry k + 1 for step k): -3 when every quest is done, the class fallback
// when the entry is -1, -1 when the table or the entry is missing.
int questStep(const std::vector<Bytes>& table, int Fallback::*pick) {
  const Char& me = Char::gI();
  if (table.empty() || me.ctaskId < 0) return -1;  // not received yet
  if (me.ctaskId >= static_cast<int>(table.size())) return -3;
  const Bytes& steps = table[static_cast<size_t>(me.ctaskId)];
  const long long k = me.taskMaint ? static_cast<long long>(me.taskMaint->index) + 1 : 0;
  if (k < 0 || k >= static_cast<long long>(steps.size())) return -1;
  const int v = steps[static_cast<size_t>(k)];
  return v != -1 ? v : classFallback(me).*pick;
}

}  // namespace

int GameScr::questStepNpc() {
  return questStep(st().tasks, &Fallback::npc);
}

int GameScr::questStepMap() {
  return questStep(st().mapTasks, &Fallback::map);
}

}  // namespace qel
