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
  // The worker's calls to the seller accounts: when the last cycle ended, the last call, the
  // next account and the first of the cycle under way (-1: none).
  int64_t pingCycleTime = 0;
  int64_t lastPingTime = 0;
  int pingIndex = 0;
  int pingFirstIndex = -1;
};

}  // namespace qel
