#pragma once
// The buyer bot, a task that buys goods from other players by trade.
//
// Minimal form for the dispatcher: the shared instance, its buy list and the answer to a trade
// invitation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "platform/MyVector.h"

namespace qel {

class Auto_Buy;

struct Auto_BuyState {
  std::shared_ptr<Auto_Buy> instance;
  std::vector<int16_t> buyList;  // item template ids the bot buys
};

class Auto_Buy : public Auto {
 public:
  static constexpr const char* kNothingToBuy = "<Hiện mk ko mua vp nào>";

  static Auto_BuyState& st();
  std::string toString() const override { return "Auto Buy"; }
  // The slot's shared instance, made on first use.
  static Auto_Buy& gI();
  // Whether anything is on the buy list.
  static bool hasAnyBuyItem();
  // Accepts the invitation while there is something to buy; else refuses it and tells the
  // inviter so in a private chat, queued without waiting.
  void InviteTrade(const std::string& name, int charId);
  // The buyer bot's private-chat commands.
  void TradeCommand(const std::string& name, const std::string& text);
};

// The buy list's operations for the other parts of the client.
class Auto_Chat_Buy {
 public:
  // The buy list as display lines, one per entry; empty while the list is empty.
  static MyVector<std::string> getItemDisplayList();
};

}  // namespace qel
