#pragma once
// The delivery bot, a task that hands goods over to other players by trade.
//
// Minimal form for the dispatcher and the worker: the shared instance, its trade marks, the
// seller-account list (loaded from "vemoSellerLists" when the slot first uses it) and the fields
// of the worker's calls to those accounts.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/TradeMarks.h"
#include "platform/MyVector.h"

namespace qel {

class Char;

class Auto_GiaoDo;

struct Auto_GiaoDoState {
  Auto_GiaoDoState();
  std::shared_ptr<Auto_GiaoDo> instance;
  MyVector<std::string> sellerAccounts;  // the names of the record, joined there by ";"
};

class Auto_GiaoDo : public Auto {
 public:
  static Auto_GiaoDoState& st();
  std::string toString() const override { return "Auto giao hàng"; }
  // The slot's shared instance, made on first use.
  static Auto_GiaoDo& gI();

  TradeMarks trade;  // state and time only
  // Adds the name to the seller-account list: true when it was not there.
  static bool sellerAB(const std::string& name);
  // Removes the name from the seller-account list: true when it was there.
  static bool sellerAA(const std::string& name);
  // Offers a private line to the bot: true when it consumed it.
  bool sellerAA(const std::string& name, const std::string& text);
  // Stores the seller-account list as record "vemoSellerLists".
  static void sellerAO();
  std::shared_ptr<Char> receiverChar;  // the trade partner, or none
  int requestedCount = -1;             // the partner's count limit ("@cmdmax")
  // The worker's calls to the seller accounts: when the last cycle ended, the last call, the
  // next account and the first of the cycle under way (-1: none).
  int64_t pingCycleTime = 0;
  int64_t lastPingTime = 0;
  int pingIndex = 0;
  int pingFirstIndex = -1;
};

}  // namespace qel
