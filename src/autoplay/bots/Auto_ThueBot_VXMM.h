#pragma once
// The bot-rental task of the lucky draw: pays the bots of the slot's bot list one after another
// in coins by trade. Each bot is sent its order (a number from 11 to 119) by private chat, its
// acceptance ("tối đa ") arms the invitation, and the trade it opens gets a stake of coins with
// no items, locked and accepted. A bot not in the map, silent, or whose trade does not complete
// is given up; a trade window with anyone else is cancelled. The run ends when the list is
// empty, handing the slot back to the task that was current at the start (or stopping).
//
// Threads: update runs on the worker under the slot lock, released only inside its pauses;
// startAutoTrade on the window thread ("auto") or the reader ("vxmm"); confirmOrder on the
// reader. All under the slot lock.
#include <cstdint>
#include <map>
#include <string>

#include "autoplay/Auto.h"
#include "platform/MyVector.h"

namespace qel {

class Char;

// The bot-rental task's bot list and progress (Auto_ThueBot_VXMM::st()).
struct Auto_ThueBot_VXMMState {
  MyVector<std::string> botNames;              // still to serve; the first is served now
  MyVector<int> botDelays;                     // each bot's bet second, aligned with botNames
  int32_t xuToTrade = -1;                      // the stake of the served bot; -1 not drawn yet
  bool isWaitingConfirmation = false;          // the order went to the served bot, no outcome yet
  bool isTrading = false;                      // the served bot accepted the order
  std::map<std::string, int> tradedBotStatus;  // bots sent their order in this run
};

// The bot-rental task of the lucky draw.
class Auto_ThueBot_VXMM : public Auto {
 public:
  static constexpr int64_t kAcceptWaitMs = 1100;    // from the lock to the accept
  static constexpr int64_t kCloseLimitMs = 30'000;  // the accepted window's longest wait
  static constexpr int64_t kInviteGapMs = 1100;
  static constexpr int64_t kAnswerLimitMs = 2000;  // from the order to the trade window
  static constexpr int kReach = 50;                // served where it stands within this

  static Auto_ThueBot_VXMMState& st();
  std::string toString() const override { return "Auto đặt bot"; }
  // Arms a run over the hub's bot list (a remainder of an interrupted run is served again,
  // every bot sent its order anew). The caller makes the task current.
  void startAutoTrade();
  void update() override;
  // Empties the bot lists, forgets the stake and clears both flags.
  static void resetTradeState();
  // A whole number from min(a, b) to max(a, b), both included.
  static int32_t random(int32_t a, int32_t b);
  // The served bot's acceptance: a line holding "tối đa " from the first of botNames while its
  // answer is awaited sets isTrading. False, and nothing changes, for any other line.
  static bool confirmOrder(const std::string& name, const std::string& text);
  // The trades ended so far and whether the last one completed (the screen's trade marks).
  static int64_t tradesEnded();
  static bool lastTradeCompleted();

  int64_t lastInviteTime = 0;   // the last invitation (ms)
  int64_t lastMessageTime = 0;  // the last order message (ms)

 private:
  void pay(const std::string& name);
  void contact(const std::string& name, const Char& bot);
  // The served bot dropped from both lists, the stake and the flags cleared.
  static void dropServed();
  static void giveUp(const std::string& name);
};

}  // namespace qel
