// The receiver of private chat: the rented bot's acceptance and order, the lines of the current
// bot, the ring orders and the status questions. Runs on the reader thread; every reply is
// queued, nothing here waits.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "autoplay/Auto.h"
#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/console/Console.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatTab.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr const char* kOffline = "Hiện tại không online.";
constexpr int64_t kReplyGapMs = 1001;

// Every helper below reads the hub state through this on each use instead of holding a pointer, so
// a task that changes while a line is handled is seen by the next check.
CodeState& code() {
  return Code::st();
}

template <class T>
bool currentIs() {
  // The match is on the exact type: a task of a class derived from T does not count, and without a
  // current task the answer is false.
  const Auto* task = code().auto_.get();
  return task && typeid(*task) == typeid(T);
}

std::string lower(std::string text) {
  // Only ASCII capitals change. The bytes of accented letters in UTF-8 lie outside 'A' to 'Z' and
  // pass untouched, which is enough for the plain keywords compared later.
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Step 3: true when the current task's bot took the line.
bool currentBotTakes(const std::string& name, const std::string& text) {
  if (currentIs<Auto_SellPro>()) {
    Auto_SellPro::gI().takePrivateLine(name, text);
    return true;
  }
  // While this task is current the line is used up even when it is no order or comes from somebody
  // else, so the status questions get no answer then. Only the receiver's own "@cmdmax" line
  // changes anything: "@cmdmax$12#" gives the payload "12", and requestedCount becomes 12. Without
  // a payload, or with one readInt refuses, the count stays.
  if (currentIs<Auto_GiaoDo>()) {
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    if (bot.receiverChar && text.starts_with("@cmdmax") && name == bot.receiverChar->cName) {
      try {
        const std::optional<std::string> value = Code::extractPayload(text);
        int n = 0;
        if (value && console::readInt(*value, n)) bot.requestedCount = n;
      } catch (const std::exception&) {
        // A "#" before the "$": nothing changes.
      }
    }
    return true;
  }
  // For these two tasks the trade bot decides by itself. A false from it lets the line go on to
  // the ring orders and status questions.
  if (currentIs<Auto_TanSat>() || currentIs<Auto_TuDanh>())
    return Auto_GiaoDo::gI().takePrivateLine(name, text);
  return false;
}

// Whether the sender may ask for the own position and wealth: the group leader, a group member
// or a party member.
bool mayAsk(const std::string& name) {
  const auto& leader = code().cNameLeader;
  return (leader && *leader == name) || Code::isMember(name) || Code::isInParty(name);
}

std::string statusSuffix() {
  // The suffix is empty without a task, and also when the task has no text for itself, so the
  // reply never ends in a bare label.
  const Auto* task = code().auto_.get();
  if (!task) return "";
  std::string line = task->toString();
  return line.empty() ? "" : ". Đang bật: " + line;
}

std::string positionLine() {
  const Char& me = Char::gI();
  const auto& map = TileMap::st();
  // The id goes through 16 unsigned bits, so a negative one turns into a large index (-1 becomes
  // 65535) and the size check can refuse it. An id past the table gives an empty name, while the
  // number printed below stays the signed one.
  const size_t id = static_cast<size_t>(static_cast<uint16_t>(map.mapID));
  const std::string mapName = id < map.mapNames.size() ? map.mapNames[id] : "";
  return "Tọa độ: " + std::to_string(me.cx) + "-" + std::to_string(me.cy) + "map " +
         std::to_string(map.mapID) + ": " + mapName + " khu: " + std::to_string(map.zoneID) +
         statusSuffix();
}

// Experience needed for the own level; 0 when the table has none.
int64_t levelNeed() {
  const auto& exps = GameScr::st().exps;
  const int level = Char::gI().clevel;
  return level >= 0 && static_cast<size_t>(level) < exps.size() ? exps[level] : 0;
}

// need must not be 0; the caller checks it first. The share is held in hundredths of a percent,
// cut and not rounded: 12050 of 100000 gives p = 1205, shown as "12.05%", where the added "0"
// keeps it from reading 12.5. From an experience debt of 1 upward, the debt is shown with a minus
// in place of the progress.
std::string levelLine(int64_t need) {
  const Char& me = Char::gI();
  const bool debt = me.cExpDown >= 1;
  const int64_t p = (debt ? me.cExpDown : me.cExpR) * 10'000 / need;
  const int64_t cents = p % 100;
  return "LV: " + std::to_string(me.clevel) + " + " + (debt ? "-" : "") + std::to_string(p / 100) +
         "." + (cents >= 0 && cents < 10 ? "0" : "") + std::to_string(cents) + "%";
}

// Whole seconds since the current task started.
int64_t taskSeconds() {
  return (Clock::now() - code().auto_->autoStartTime) / 1000;
}

// need and s must both be non-zero. The hourly figure multiplies before it divides, so little is
// lost: a gain of 5000 in 60 seconds gives 300000 per hour. With need at 200000 the gain shows as
// 250 / 100, that is 2.5 percent.
std::string levelGainLine(int64_t need, int64_t s) {
  const int64_t g = Char::gI().cEXP - code().auto_->cExp;
  const int64_t h = g * 3600 / s;
  const float pct = static_cast<float>(g * 10'000 / need) / 100.0f;
  const float hpct = static_cast<float>(h * 10'000 / need) / 100.0f;
  return "Up " + std::to_string(g) + " - " + GameScr::floatText(pct) + "% trong " +
         TarnuUtil::formatDuration(static_cast<int>(s)) + " perh=" + std::to_string(h) + " - " +
         GameScr::floatText(hpct) + "%";
}

std::string yenGainLine(int64_t s) {
  const int32_t y = static_cast<int32_t>(Char::gI().yen - code().auto_->yen);
  // Here the division comes first, so the rate is whole yen per second times 3600: 10000 in 60
  // seconds gives 166, then 597600 per hour. The product is formed unsigned so that a very large
  // rate wraps and does not overflow a signed int.
  const int32_t perSecond = static_cast<int32_t>(y / static_cast<int32_t>(s));
  return "Up " + std::to_string(y) + " trong " + TarnuUtil::formatDuration(static_cast<int>(s)) +
         " perh=" + std::to_string(static_cast<int32_t>(static_cast<uint32_t>(perSecond) * 3600u));
}

void statusQuestion(const std::string& name, const std::string& text) {
  // This is the reply text for an offline player, not a question, so it is dropped before it can
  // reach the party handler or use up the reply gap.
  if (text == kOffline) return;
  const std::string low = lower(text);
  // Answered ahead of the gap check below, so this question is not paced. It ends here even when
  // the sender may not ask.
  if (low == "mapup") {
    if (mayAsk(name)) Code::sendPrivateChat(name, positionLine());
    return;
  }
  const auto& leader = code().cNameLeader;
  // A leader's private line is run as a party line first, if following the group is on and the
  // leader is not the own character. It then goes on, so the same text can still be answered as a
  // question.
  if (Char::st().isADanhNhom && leader && *leader == name && Char::gI().cName != name) {
    try {
      Code::handlePartyChat(name, text);
    } catch (const GameError& e) {
      // A party line that cannot run here may still be a question.
      printLine(std::string("Code.handlePrivateChat: party line: ") + e.what());
    }
  }
  // One line per sender's tab gets past here in 1001 ms: after one at 5000, a line at 6000 is
  // dropped and one at 6001 passes. The time is taken before the text is looked at, so ordinary
  // chatter uses up the gap too. A sender without a tab is not held back.
  if (std::shared_ptr<ChatTab> tab = ChatManager::gI().findTab(name)) {
    const int64_t now = Clock::now();
    if (now - tab->lastAutoReplyTime < kReplyGapMs) return;
    tab->lastAutoReplyTime = now;
  }
  if (low == "yenxu" || low == "level") {
    if (!mayAsk(name)) return;
    const Char& me = Char::gI();
    if (low == "yenxu") {
      Code::sendPrivateChat(name, "Yên: " + std::to_string(me.yen) +
                                      " Xu: " + std::to_string(me.xu) +
                                      " Lượng: " + std::to_string(me.luong));
    } else {
      const int64_t need = levelNeed();
      if (need == 0) return;
      Code::sendPrivateChat(name, levelLine(need));
    }
    // The first reply gives the present amounts and needs no task. The second gives the gain since
    // the task began, so it needs one that has run for at least a full second; s is a divisor in
    // both lines.
    if (!code().auto_) return;
    const int64_t s = taskSeconds();
    if (s <= 0) return;
    if (low == "yenxu") {
      Code::sendPrivateChat(name, yenGainLine(s));
    } else {
      Code::sendPrivateChat(name, levelGainLine(levelNeed(), s));
    }
    return;
  }
  // The trade command gets the text as it was written, not the lowered copy.
  if (currentIs<Auto_Buy>() && code().autobuy) code().autobuy->TradeCommand(name, text);
}

// The order decides who gets a line: the rented bot's confirmation, the controller's order, the
// current bot, the ring orders, then the questions. The first taker ends it, and a confirmation
// that is refused falls through to the next step.
void privateLine(const std::string& name, const std::string& text) {
  CodeState& c = code();
  if (currentIs<Auto_ThueBot_VXMM>() && Auto_ThueBot_VXMM::confirmOrder(name, text)) {
    GameScr::showOwnBubble("Bot đã nhận đơn, tiến hành giao dịch");
    return;
  }
  // The empty check keeps an unset controller from matching a sender with an empty name. The order
  // counts only while the waiting task is current and the bot to hand over to exists.
  if (!c.nameControl.empty() && name == c.nameControl && contains(text, "vxmm") &&
      currentIs<Auto_Cho_LenhVXMM>() && c.thueBotVxmm) {
    Code::armAndHandOver(c.thueBotVxmm, [&] { c.thueBotVxmm->startAutoTrade(); });
    return;
  }
  if (currentBotTakes(name, text)) return;
  if (currentIs<Auto_NTGT>()) {
    Auto_NTGT::gI().ringOrder(name, text);
    return;
  }
  statusQuestion(name, text);
}

}  // namespace

void Code::handlePrivateChat(const std::string& name, const std::string& text) {
  // The slot is held for the whole line, as the helpers above read its state without taking it
  // themselves. Only a GameError is caught here; any other exception goes on to the caller.
  SlotScope scope;
  noteHook("handlePrivateChat:" + name + ":" + text);
  try {
    privateLine(name, text);
  } catch (const GameError& e) {
    // A start that cannot run here (no selected skill) ends the handling of the line.
    printLine(std::string("Code.handlePrivateChat: ") + e.what());
  }
}

}  // namespace qel
