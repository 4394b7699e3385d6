/*
 * Plays a chain of quests from a table whose rows name a quest, a range of its steps and the act
 * to perform there. An update() pass ends a finished chain, deals with a character without HP,
 * goes to the quest's NPC when no table step is left, or performs the row for the current step.
 * Quest requests go through waitQuest and its gate. The pass holds the slot lock, which the pauses
 * release while they sleep.
 */
#include "autoplay/Auto_AS_10.h"

#include <functional>
#include <iterator>
#include <memory>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kShopNpc = 4, kShopWindow = 9, kShopCount = 3;
constexpr int kOrdinaryMobs = 1;
constexpr int kKeepZone = -2, kAnyZone = -1;
constexpr const char* kTalkCaption = "Nói chuyện";
constexpr const char* kDone = "       Xong!";

using A = QuestAct;
// A row holds the quest, its first and last step, the act and the act's arguments. {4, 1, 1,
// A::hunt, 21, 209, 3} reads: on step 1 of quest 4 go to map 21, and there pass 209 to
// autoPickUpItems and 3 to autoAttack.
const QuestStep kScript[] = {
    {0, 0, -1, A::talk},
    {1, 0, 0, A::openReply, 1},
    {1, 1, 1, A::reply, 0},
    {1, 2, 2, A::reply, 1},
    {1, 3, 3, A::reply, 2},
    {1, 4, 4, A::reply, 0},
    {2, 0, 0, A::use, 194},
    {2, 1, 1, A::hunt, 22, -1, 0},
    {3, 0, 0, A::buyQuestItems},
    {3, 1, 1, A::use, 23},
    {3, 2, 2, A::hunt, 23, -1, 1},
    {3, 3, 3, A::hunt, 23, -1, 2},
    {4, 0, 0, A::hunt, 21, -1, -1},
    {4, 1, 1, A::hunt, 21, 209, 3},
    {4, 2, 2, A::hunt, 23, 210, 4},
    {5, 0, 0, A::hunt, 20, -1, 3},
    {5, 1, 1, A::hunt, 20, 211, 54},
    {6, 0, 0, A::hunt, 26, -1, -1},
    {6, 1, 1, A::go, 2},
    {6, 2, 2, A::go, 71},
    {6, 3, 3, A::go, 26},
    {7, 0, 0, A::hunt, 71, -1, -1},
    {7, 1, 1, A::goOpenReply, 1},
    {7, 2, 2, A::reply, 0},
    {7, 3, 3, A::reply, 1},
    {7, 4, 4, A::reply, 1},
    {7, 5, 5, A::reply, 2},
    {7, 6, 6, A::openReply, 2},
    {7, 7, 7, A::reply, 0},
    {7, 8, 8, A::reply, 2},
    {7, 9, 9, A::reply, 2},
    {7, 10, 10, A::reply, 1},
    {7, 11, 11, A::openReply, 0},
    {7, 12, 12, A::reply, 1},
    {7, 13, 13, A::reply, 2},
    {7, 14, 14, A::reply, 2},
    {7, 15, 15, A::reply, 1},
    {8, 0, 0, A::hunt, 26, -1, -1},
    {8, 1, -1, A::goTalk},
};

void waitQuest(const std::function<void()>& send) {
  LockGame::ask(Gate::quest, send);
}

}  // namespace

Auto_AS_10::Auto_AS_10() {
  buildBase(-1);
}

const QuestStep* Auto_AS_10::script(size_t& count) {
  count = std::size(kScript);
  return kScript;
}

const QuestStep* Auto_AS_10::findStep(const QuestStep* rows, size_t count, int quest, int step) {
  for (size_t i = 0; i < count; ++i) {
    const QuestStep& r = rows[i];
    // The first match wins, and a negative end leaves the range open: {8, 1, -1} serves step 1 and
    // all later ones. A step outside the rows gives null, and the pass then does nothing.
    if (r.quest == quest && step >= r.from && (r.to < 0 || step <= r.to)) return &r;
  }
  return nullptr;
}

bool Auto_AS_10::isChainDone(Char& me) {
  return me.ctaskId >= kLastQuest;
}

void Auto_AS_10::update() {
  SlotScope scope;
  Char& me = Char::gI();
  if (isChainDone(me)) {
    GameScr::showOwnBubble(kDone);
    LockGame::resetAllGates();
    CodeState& code = Code::st();
    // Another task may hold the place by now, so it is cleared only for this one; as that may
    // destroy the object, no member is touched afterwards.
    if (code.auto_.get() == this) code.auto_.reset();
    return;
  }
  const int map = GameScr::questStepMap();
  const int npc = GameScr::questStepNpc();
  if (me.cHP < 1) {
    handleHoiSinh(false);
    return;
  }
  const std::shared_ptr<Task> quest = me.taskMaint;
  // The size becomes an int before the subtraction, so empty counts give -1 and not a huge
  // unsigned number. With 4 counts, steps 0 to 2 come from the table and index 3 goes to the NPC.
  if (!quest || quest->index >= static_cast<int>(quest->counts.size()) - 1) {
    if (TileMap::st().mapID != map) {
      moveToMap(map, kKeepZone, -1, -1);
      return;
    }
    waitQuest([npc] {
      GameScr::doMenuNpc(npc, 0, 0);
      Service::gI().getTask(npc, 0);
    });
    zoneID = -1;
    return;
  }
  playQuestStep(me, map, npc);
}

void Auto_AS_10::playQuestStep(Char& me, int map, int npc) {
  size_t count = 0;
  const QuestStep* rows = script(count);
  const std::shared_ptr<Task> quest = me.taskMaint;
  if (!quest) return;
  if (const QuestStep* row = findStep(rows, count, me.ctaskId, quest->index))
    perform(*row, map, npc);
}

void Auto_AS_10::perform(const QuestStep& row, int map, int npc) {
  switch (row.act) {
    case A::hunt:
      // Travel and fighting fall in different passes: the hunt starts only on a pass that finds
      // the character on the row's map.
      if (TileMap::st().mapID != row.a) {
        moveToMap(row.a, kAnyZone, -1, -1);
      } else {
        autoPickUpItems(row.b);
        autoAttack(row.c, kOrdinaryMobs);
      }
      break;
    case A::talk: talk(npc); break;
    case A::reply: reply(npc, row.a); break;
    case A::openReply:
      GameScr::doMenuNpc(npc, 0, 0);
      reply(npc, row.a);
      break;
    case A::use: useItem(row.a); break;
    case A::go:
      moveToMap(row.a, kKeepZone, -1, -1);
      autoSleep(kGoPauseMs);
      break;
    case A::buyQuestItems:
      autoSleep(kBuyPauseMs);
      waitQuest([] {
        GameScr::doMenuNpc(kShopNpc, 0, 0);
        Service::gI().buyItem(kShopWindow, 0, kShopCount);
      });
      break;
    case A::goOpenReply:
      moveToMap(map, kKeepZone, -1, -1);
      GameScr::doMenuNpc(npc, 0, 0);
      reply(npc, row.a);
      break;
    case A::goTalk:
      moveToMap(map, kKeepZone, -1, -1);
      GameScr::moveToNPC(npc);
      // False means that talk sent nothing, so there is nothing to pause for.
      if (talk(npc)) autoSleep(kTalkPauseMs);
      break;
  }
}

bool Auto_AS_10::talk(int npc) {
  const auto& table = Npc::st().arrNpcTemplate;
  if (npc < 0 || npc >= static_cast<int>(table.size()) || !table[npc]) return false;
  const auto& menu = table[npc]->menu;
  for (size_t i = 0; i < menu.size(); ++i) {
    // The caption must match exactly. Skipped rows still count in i, because the menu is addressed
    // by position: with an empty row 0 and the caption in row 1, 1 is sent.
    if (menu[i].empty() || menu[i].front() != kTalkCaption) continue;
    waitQuest([npc, i] { GameScr::doMenuNpc(npc, static_cast<int>(i), 0); });
    return true;
  }
  return false;
}

void Auto_AS_10::reply(int npc, int answer) {
  waitQuest([npc, answer] { Service::gI().getTask(npc, answer); });
}

void Auto_AS_10::useItem(int templateId) {
  waitQuest([templateId] {
    const auto& bag = Char::gI().arrItemBag;
    for (size_t i = 0; i < bag.size(); ++i) {
      const std::shared_ptr<Item>& item = bag[i];
      // The first match is used, by its bag slot and not its template id: 194 found in slot 5
      // calls useBagItem(5).
      if (item && item->template_ && item->template_->id == templateId) {
        GameScr::useBagItem(static_cast<int>(i));
        return;
      }
    }
  });
}

}  // namespace qel
