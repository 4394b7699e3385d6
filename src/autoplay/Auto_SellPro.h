#pragma once
// The shop bot, a task that sells the bag's goods to other players.
//
// Minimal form for the dispatcher and the worker: the shared instance, its switch, the idle
// minutes (the first value of the record "AutoSellSettings", read when the slot first uses it),
// the price list and the advert hook, which only notes the call until the bot lands.
#include <map>
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/TradeMarks.h"
#include "platform/MyVector.h"

namespace qel {

class Auto_SellPro;

struct Auto_SellProState {
  Auto_SellProState();
  std::shared_ptr<Auto_SellPro> instance;
  bool isOn = false;     // the bot's switch
  int idleMinutes = 30;  // minutes between the cycles of calls to the supplier accounts
  std::map<int, int> priceList;  // item code to asking price
};

class Auto_SellPro : public Auto {
 public:
  static Auto_SellProState& st();
  std::string toString() const override { return "Auto bán hàng"; }
  // The slot's shared instance, made on first use.
  static Auto_SellPro& gI();
  // Starts an advert chat for the named character.
  static void sellerAB(const std::string& name);
  // The price list as display lines, two per stock entry (empty without stock).
  static MyVector<std::string> sellerAP();

  TradeMarks trade;  // written by the trade messages, read by the bot's update
};

}  // namespace qel
