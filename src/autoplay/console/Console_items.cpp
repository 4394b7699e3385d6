// The console's item list, window and information commands.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/console/Console.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"

namespace qel {

namespace console {

namespace {

// A line without a number asks for template 0. Callers test the result and do nothing when it is
// empty, though the line still counts as a command.
std::shared_ptr<ItemTemplate> templateOf(const ChatLine& line) {
  return ItemTemplates::get(static_cast<int16_t>(line.number));
}

// Multiplies as unsigned because signed overflow is undefined in C++; an oversized product wraps
// modulo 2^64 instead.
int64_t wrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Whole seconds since the task was armed; a task in its first second counts one.
int secondsOf(const Auto& task) {
  const int s = static_cast<int32_t>(ldiv(Clock::now() - task.autoStartTime, 1000));
  // The lower bound also covers a start time ahead of the clock, and it keeps 0 from being the
  // divisor in cy and clv.
  return s < 1 ? 1 : s;
}

// Percent of the level's need with two decimals; 0.0 when the need is not known.
float percentOf(int64_t gained, int64_t need) {
  if (need == 0) return 0.0f;
  // Scales by 10000 before the integer division so that two decimals survive: 1230 gained of 50000
  // gives 246, shown as 2.46.
  return static_cast<float>(ldiv(wrapMul(gained, 10000), need)) / 100.0f;
}

}  // namespace

bool ait(const ChatLine& line) {
  if (std::shared_ptr<ItemTemplate> t = templateOf(line)) {
    bubble("Thêm " + t->name + " vào ds nhặt");
    Code::addPickItem(t->id);
  }
  return true;
}

bool dit(const ChatLine& line) {
  if (std::shared_ptr<ItemTemplate> t = templateOf(line)) {
    bubble("Xóa " + t->name + " khỏi ds nhặt");
    Code::removePickItem(t->id);
  }
  return true;
}

bool ta(const ChatLine&) {
  GameScr::gI().doOpenUI(9);
  return true;
}

bool sw(const ChatLine&) {
  GameScr::gI().doOpenUI(36);
  return true;
}

bool vpnhat(const ChatLine&) {
  GameScr::gI().doOpenUI(46);
  return true;
}

bool openUI(const ChatLine& line) {
  GameScr::gI().doOpenUI(line.number);
  return true;
}

bool ruong(const ChatLine&) {
  GameScr::gI().doBag();
  return true;
}

bool aq(const ChatLine&) {
  // The local pointer keeps the mob alive while it is taken out of the list. The focus itself is
  // not cleared here.
  if (std::shared_ptr<Mob> mob = Char::gI().mobFocus) GameScr::st().vMob.removeElement(mob);
  return true;
}

bool mobClass(const ChatLine&) {
  if (std::shared_ptr<Mob> mob = Char::gI().mobFocus) bubble(std::to_string(mob->levelBoss));
  return true;
}

bool lb(const ChatLine&) {
  std::string text;
  const auto& mobs = GameScr::st().vMob;
  // The size is read again on each pass because the list can change meanwhile. If an element is
  // gone by the time it is fetched, the loop ends and the bosses gathered so far are still shown.
  for (int i = 0; i < mobs.size(); ++i) {
    std::shared_ptr<Mob> mob;
    try {
      mob = mobs.elementAt(i);
    } catch (const GameError&) {
      break;  // the list shrank under the reader thread
    }
    if (!mob || !mob->isBoss) continue;
    std::shared_ptr<MobTemplate> t = mob->mobTemplate();
    text += (t ? t->name : std::string("null")) + " lv: " + std::to_string(mob->level) + ", ";
  }
  bubble("Mob: " + text);
  return true;
}

bool timeOfDay(const ChatLine&) {
  const ZonedTime t = Res::nowUtc7();
  // The parts are not padded with zeros: five past nine and three seconds reads 9:5:3.
  bubble("Time " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
         std::to_string(t.second));
  return true;
}

bool cy(const ChatLine&) {
  const std::shared_ptr<Auto> task = Code::st().auto_;
  if (!task) {
    bubble("Bạn chưa up yên");
    return true;
  }
  // The gain is the difference to the amount stored on the task, so yen spent since then lowers it
  // and can make it negative.
  const int32_t gained = static_cast<int32_t>(Char::gI().yen - task->yen);
  const int s = secondsOf(*task);
  // Divides before multiplying, so the rate is built from whole yen per second: 1000 in 300 s
  // gives 3 per second and 10800 per hour. The product is formed in 64 bits and then cut to 32.
  const int32_t perh = static_cast<int32_t>(static_cast<int64_t>(idiv(gained, s)) * 3600);
  bubble("Up " + std::to_string(gained) + " trong " + TarnuUtil::formatDuration(s) +
         " perh=" + std::to_string(perh));
  return true;
}

bool clv(const ChatLine&) {
  const std::shared_ptr<Auto> task = Code::st().auto_;
  if (!task) {
    bubble("Bạn chưa up level");
    return true;
  }
  const Char& me = Char::gI();
  const int64_t gained = me.cEXP - task->cExp;
  const std::vector<int64_t>& exps = GameScr::st().exps;
  // A level outside the table gives a need of 0, which percentOf turns into 0.0. The sign is
  // tested first because a negative level cast to size_t would become a huge index.
  const int64_t need = me.clevel >= 0 && static_cast<size_t>(me.clevel) < exps.size()
                           ? exps[static_cast<size_t>(me.clevel)]
                           : 0;
  const int s = secondsOf(*task);
  // Multiplies before dividing, unlike cy, and so keeps the fraction of a second's gain: 1000 in
  // 300 s gives 12000 per hour.
  const int64_t perHour = ldiv(wrapMul(gained, 3600), s);
  // Both percentages are taken of the current level's need, even when part of the gain was made on
  // earlier levels.
  bubble("Up " + std::to_string(gained) + " - " + GameScr::floatText(percentOf(gained, need)) +
         "% trong " + TarnuUtil::formatDuration(s) + " perh=" + std::to_string(perHour) + " - " +
         GameScr::floatText(percentOf(perHour, need)) + "%");
  return true;
}

}  // namespace console
}  // namespace qel
