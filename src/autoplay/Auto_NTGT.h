#pragma once
// The ring-order bot, a task that sells clan rings to other players.
//
// Minimal form for the dispatcher: the shared instance, its switch and the two hooks the
// handlers call, which only note the call until the bot lands.
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/TradeMarks.h"

namespace qel {

class Auto_NTGT;

struct Auto_NTGTState {
  std::shared_ptr<Auto_NTGT> instance;
  bool isOn = false;  // the bot's switch
};

class Auto_NTGT : public Auto {
 public:
  static Auto_NTGTState& st();
  std::string toString() const override { return "Auto NTGT"; }
  // The slot's shared instance, made on first use.
  static Auto_NTGT& gI();

  // The parser of server and clan texts.
  void ntgtAE(const std::string& text);
  // Queues a buyer dialogue for the named character.
  void ntgtAG(const std::string& name);
  // A private line while the bot is current: a ring order, or the guide dialogue.
  void ringOrder(const std::string& name, const std::string& text);

  TradeMarks trade;  // written by the trade messages, read by the bot's update
};

}  // namespace qel
