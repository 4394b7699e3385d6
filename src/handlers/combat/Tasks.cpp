// The reputation task, the progress of a task order, and the server's option menu.
#include <memory>

#include "autoplay/Auto_NVHN.h"
#include "autoplay/LockGame.h"
#include "handlers/UncountedList.h"
#include "handlers/combat/CombatCases.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "world/Char.h"
#include "world/TaskDanhVong.h"
#include "world/TaskOrder.h"

namespace qel::combat {

namespace {

constexpr int kOrderDoneEffect = 61;
constexpr int kOptionAction = 88817;

}  // namespace

void reputationTask(Message& m) {
  ByteReader& r = m.reader();
  const int mode = r.readInt();
  Char& me = Char::gI();
  // Sent in each mode, so the count is updated even when the mode is unknown.
  me.countDanhVong = r.readInt();
  switch (mode) {
    case 0: me.taskDanhVong.reset(); break;
    case 1: {
      const int kind = r.readInt();
      std::string details = r.readUTF();
      const int count = r.readInt();
      const int require = r.readInt();
      me.taskDanhVong = std::make_shared<TaskDanhVong>(kind, std::move(details), count, require);
      break;
    }
    // Changes the count of the task already held and needs one set earlier by mode 1.
    case 2: need(me.taskDanhVong, "no reputation task").count = r.readInt(); break;
    default: break;
  }
  // Reached after each mode that completes, with the task already updated when the gate opens.
  LockGame::release(Gate::reputation);
}

void taskOrderProgress(Message& m) {
  ByteReader& r = m.reader();
  const int id = r.readByte();
  Char& me = Char::gI();
  std::shared_ptr<TaskOrder> order;
  // Stops at the first order with this id.
  for (int i = 0; i < me.taskOrders.size() && !order; ++i) {
    std::shared_ptr<TaskOrder> e = me.taskOrders.elementAt(i);
    if (need(e, "empty task order").taskId == id) order = e;
  }
  // An order the character does not hold is ignored, and its count stays unread.
  if (!order) return;
  order->count = r.readInt();
  // The effect starts when the count equals the maximum exactly, so a count past it does not start
  // it.
  if (order->count == order->maxCount) {
    me.indexEffTask = 0;
    me.effTask = at(GameScr::st().efs, kOrderDoneEffect);
  }
  // Progress on the order with id 0, finished or not, is flagged for Auto_NVHN.
  if (order->taskId == 0) Auto_NVHN::st().dailyProgressChanged = true;
}

void optionMenu(Message& m) {
  ByteReader& r = m.reader();
  GameCanvasState& c = GameCanvas::st();
  auto items = std::make_shared<CommandList>();
  // No count is read here: each entry is one string, the caption of a command. All of them share
  // kOptionAction, so the action alone does not tell which was chosen.
  items->assign(readUncounted(r, "Controller.onMessage 63", [&] {
    return std::make_shared<Command>(r.readUTF(), c.instance, kOptionAction);
  }));
  need(c.menu, "slot without a menu").show(items);
}

}  // namespace qel::combat
