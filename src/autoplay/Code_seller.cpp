// The seller-account call of the worker's pass: while the massacre or fight-in-place task runs
// with a nearly full bag, one call a minute to the delivery bot's seller accounts in turn, and a
// pause of the shop's idle minutes after each full round.
#include <typeinfo>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "platform/Clock.h"
#include "world/Char.h"

namespace qel {

void Code::sellerCall() {
  const Auto* task = st().auto_.get();
  if (!task) return;
  const std::type_info& kind = typeid(*task);
  if (kind != typeid(Auto_TuDanh) && kind != typeid(Auto_TanSat)) return;
  MyVector<std::string>& names = Auto_GiaoDo::st().sellerAccounts;
  if (names.isEmpty()) return;
  Auto_GiaoDo& bot = Auto_GiaoDo::gI();
  const int64_t now = Clock::now();
  const int64_t interval = static_cast<int64_t>(Auto_SellPro::st().idleMinutes) * 60000;
  if (now - bot.pingCycleTime <= interval) return;
  if (now - bot.lastPingTime < kSellerCallGapMs) return;
  if (Char::countEmptyBagSlots() >= 3) return;
  if (bot.pingIndex >= names.size()) bot.pingIndex = 0;
  const std::string name = names.elementAt(bot.pingIndex);
  if (name.empty()) return;
  if (bot.pingIndex == bot.pingFirstIndex) {
    bot.pingFirstIndex = -1;
    bot.pingCycleTime = now;
    return;
  }
  bot.lastPingTime = now;
  if (bot.pingFirstIndex == -1 || bot.pingFirstIndex > names.size() - 1)
    bot.pingFirstIndex = bot.pingIndex;
  ++bot.pingIndex;
  sendTradeMsg(name, "em an com chua");
}

}  // namespace qel
