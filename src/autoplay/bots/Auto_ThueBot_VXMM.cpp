/*
 * Serves the first name of botNames until it is paid or given up, then moves on to the next. Over
 * several passes contact sends the order, goes to the bot and invites it once confirmOrder has
 * seen the acceptance; pay takes over when the bot's trade window is open. The stake and the two
 * flags in the slot's state belong to the first name, so they are cleared when dropServed removes
 * it. With the list empty, update hands the slot back.
 */
#include "autoplay/bots/Auto_ThueBot_VXMM.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

namespace {
constexpr int kOfferSlots = 12;
}  // namespace

Auto_ThueBot_VXMMState& Auto_ThueBot_VXMM::st() {
  return Slot::current().state<Auto_ThueBot_VXMMState>();
}

void Auto_ThueBot_VXMM::resetTradeState() {
  auto& s = st();
  s.botNames.removeAllElements();
  s.botDelays.removeAllElements();
  s.xuToTrade = -1;
  s.isWaitingConfirmation = false;
  s.isTrading = false;
}

int32_t Auto_ThueBot_VXMM::random(int32_t a, int32_t b) {
  return Code::randomz(a, b);
}

bool Auto_ThueBot_VXMM::confirmOrder(const std::string& name, const std::string& text) {
  auto& s = st();
  if (text.find("tối đa ") == std::string::npos || !s.isWaitingConfirmation ||
      s.botNames.size() == 0 || s.botNames.elementAt(0) != name)
    return false;
  // isWaitingConfirmation stays set, since contact needs it to give up a bot that accepted but
  // whose trade window doesn't open.
  s.isTrading = true;
  return true;
}

int64_t Auto_ThueBot_VXMM::tradesEnded() {
  return GameScr::st().tradesEnded;
}

bool Auto_ThueBot_VXMM::lastTradeCompleted() {
  return GameScr::st().tradeOutcome == TradeOutcome::completed;
}

void Auto_ThueBot_VXMM::startAutoTrade() {
  SlotScope scope;
  armWithoutSkill();
  mapID = TileMap::st().mapID;
  zoneID = TileMap::st().zoneID;
  auto& s = st();
  if (s.botNames.isEmpty()) {
    const CodeState& code = Code::st();
    const std::vector<std::string> names = code.vBotVXMMs.snapshot();
    const std::vector<int> seconds = code.vGiayDatVX.snapshot();
    for (size_t i = 0; i < names.size(); ++i) {
      s.botNames.addElement(names[i]);
      // A bot without a second gets 0, so both lists keep the same length and can be shortened
      // together.
      s.botDelays.addElement(i < seconds.size() ? seconds[i] : 0);
    }
  }
  s.tradedBotStatus.clear();
}

void Auto_ThueBot_VXMM::dropServed() {
  auto& s = st();
  // Without this the next bot would inherit the acceptance and the stake of the one removed.
  s.isWaitingConfirmation = false;
  s.isTrading = false;
  s.xuToTrade = -1;
  if (!s.botNames.isEmpty()) s.botNames.removeElementAt(0);
  if (!s.botDelays.isEmpty()) s.botDelays.removeElementAt(0);
}

void Auto_ThueBot_VXMM::giveUp(const std::string& name) {
  dropServed();
  GameScr::showOwnBubble("Giao dịch với: " + name + " lỗi, chuyển bot tiếp theo");
}

void Auto_ThueBot_VXMM::update() {
  SlotScope scope;
  if (reviveOrGoBack()) return;
  auto& s = st();
  if (s.botNames.isEmpty()) {
    resetTradeState();
    if (auto_) {
      Code::handBack(*this, true);
      GameScr::showOwnBubble("Đã auto hết ds bot, quay lại chờ lệnh");
    } else {
      Code::handBack(*this, false);
      GameScr::showOwnBubble("Đã auto hết ds bot");
    }
    return;
  }
  // A copy, because giveUp still needs the name for its bubble after the list entry is removed.
  const std::string name = s.botNames.elementAt(0);
  const std::shared_ptr<Char> bot = GameScr::findCharByName(name);
  if (!bot) {
    GameScr::showOwnBubble("Không tìm thấy Ingame: " + name + " có trong map");
    if (!s.botNames.isEmpty()) s.botNames.removeElementAt(0);
    if (!s.botDelays.isEmpty()) s.botDelays.removeElementAt(0);
    return;
  }
  if (GameScr::st().isPaintTrade) {
    if (GameScr::gI().tradeName == name) return pay(name);
    // A window with anyone else is not the one asked for: cancelled, and the served bot's
    // limits run on.
    GameScr::gI().resetButton();
  }
  contact(name, *bot);
}

void Auto_ThueBot_VXMM::pay(const std::string& name) {
  auto& s = st();
  GameScrState& scr = GameScr::st();
  Char& me = Char::gI();
  // Drawn once per served bot: a later pass over the same bot finds 0 or more here and keeps the
  // stake. The max matters for that too, as a negative draw would read as not drawn yet.
  if (s.xuToTrade < 0) {
    const CodeState& code = Code::st();
    s.xuToTrade = std::max(0, random(code.xuMinVX, code.xuMaxVX));
  }
  // Never more than the coins held, never below nothing.
  if (s.xuToTrade > me.xu) s.xuToTrade = static_cast<int32_t>(std::max<int64_t>(me.xu, 0));
  scr.coinTrade = s.xuToTrade;
  // The coins sit in the offer until the trade ends; a cancel hands them back.
  me.xu -= scr.coinTrade;
  printLine("Xu vào bot: " + name + " là: " + std::to_string(s.xuToTrade));
  scr.arrItemTradeMe.assign(kOfferSlots, nullptr);
  Service::gI().tradeItemLock(scr.coinTrade, scr.arrItemTradeMe);
  scr.typeTrade = 1;

  const int64_t locked = Clock::now();
  // Waits 1,100 ms in steps of 100. A stop or a closed window leaves early, with the bot still
  // first on the list and its stake kept.
  while (Clock::now() - locked < kAcceptWaitMs) {
    if (!autoSleep(100) || !scr.isPaintTrade) return;
  }
  Service::gI().tradeAccept();
  scr.typeTrade = 2;
  // Read before the first pause that follows the accept, so an end that comes during the waits
  // below shows as a higher count.
  const int64_t endedBefore = tradesEnded();
  const int64_t accepted = Clock::now();
  while (scr.isPaintTrade) {
    // The limit counts from the accept; a window still open after 30 seconds is cancelled and the
    // bot given up.
    if (Clock::now() - accepted >= kCloseLimitMs) {
      GameScr::gI().resetButton();
      giveUp(name);
      return;
    }
    if (!autoSleep(200)) return;
  }
  // The outcome is known already; a stop asked now must not leave a paid bot on the list.
  autoSleep(500);
  // Both tests are needed: the outcome alone could be that of an earlier trade, and the higher
  // count alone would also hold for a cancelled one.
  if (tradesEnded() > endedBefore && lastTradeCompleted()) {
    // Shown before dropServed, which sets the stake back to -1.
    GameScr::showOwnBubble("Đã giao dịch xong Ingame: " + name +
                           " với số xu: " + std::to_string(s.xuToTrade));
    dropServed();
    return;
  }
  giveUp(name);
}

void Auto_ThueBot_VXMM::contact(const std::string& name, const Char& bot) {
  auto& s = st();
  const int64_t now = Clock::now();
  if (s.tradedBotStatus.find(name) == s.tradedBotStatus.end()) {
    // Waiting before the line leaves: the answer may come during its pause.
    s.tradedBotStatus[name] = 1;
    lastMessageTime = now;
    s.isWaitingConfirmation = true;
    Code::sendPrivateChat(name, std::to_string(random(11, 119)));
  } else if (!s.isWaitingConfirmation && !s.isTrading) {
    // A name listed twice: it had its order in this run, so this entry would wait for ever.
    giveUp(name);
    return;
  }
  const Char& me = Char::gI();
  // Each axis is compared by itself: 50 px is within reach, 51 is not. After a teleport the pass
  // ends, so neither an invitation nor the answer limit is looked at.
  if (std::abs(bot.cx - me.cx) > kReach || std::abs(bot.cy - me.cy) > kReach) {
    Char::teleportTo(bot.cx, bot.cy);
    return;
  }
  // lastInviteTime is shared by the bots of a run, so the next bot's invitation also keeps 1,100
  // ms from the one before.
  if (now - lastInviteTime >= kInviteGapMs && s.isTrading) {
    Service::gI().tradeInvite(bot.charID);
    GameScr::showOwnBubble("Mời giao dịch: " + bot.cName);
    lastInviteTime = now;
    // One acceptance is good for one invitation. Clearing it also lets the answer limit below
    // apply again.
    s.isTrading = false;
  }
  // Counted from the order, not from the invitation: with the order at 0 and the invitation at
  // 1,500, the bot is given up from 2,000 on unless its window has opened.
  if (now - lastMessageTime < kAnswerLimitMs) return;
  // An accepted order still waiting for its invitation isn't given up, even past the limit.
  if (s.isTrading || !s.isWaitingConfirmation) return;
  giveUp(bot.cName);
}

}  // namespace qel
