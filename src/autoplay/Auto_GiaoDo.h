#pragma once
// The delivery bot, a task that hands goods over to other players by trade.
//
// Minimal form for the dispatcher: the shared instance and its trade marks.
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/TradeMarks.h"

namespace qel {

class Auto_GiaoDo;

struct Auto_GiaoDoState {
  std::shared_ptr<Auto_GiaoDo> instance;
};

class Auto_GiaoDo : public Auto {
 public:
  static Auto_GiaoDoState& st();
  std::string toString() const override { return "Auto giao hàng"; }
  // The slot's shared instance, made on first use.
  static Auto_GiaoDo& gI();

  TradeMarks trade;  // state and time only
};

}  // namespace qel
