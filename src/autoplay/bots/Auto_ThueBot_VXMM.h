#pragma once
// The bot-rental task of the lucky draw.
//
// Least form for the auto-play hub: the task instance with its status line, the bots still to
// be served (the first is served now) and the two flags of the order under way.
#include <string>

#include "autoplay/Auto.h"
#include "platform/MyVector.h"

namespace qel {

struct Auto_ThueBot_VXMMState {
  MyVector<std::string> botNames;
  MyVector<int> botDelays;
  bool isWaitingConfirmation = false;  // the order went to the served bot, no answer yet
  bool isTrading = false;              // the served bot accepted the order
};

class Auto_ThueBot_VXMM : public Auto {
 public:
  static Auto_ThueBot_VXMMState& st();
  std::string toString() const override { return "Auto đặt bot"; }
  // Arms the rental for the bot list (least form: at the current spot).
  void startAutoTrade() { armHere(); }
  // Empties the bot lists and clears both flags.
  static void resetTradeState();
  // The served bot's acceptance: a line holding "tối đa " from the first of botNames while its
  // answer is awaited sets isTrading. False, and nothing changes, for any other line.
  static bool confirmOrder(const std::string& name, const std::string& text);
};

}  // namespace qel
