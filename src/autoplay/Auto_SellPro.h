#pragma once
// The shop bot, a task that sells the bag's goods to other players.
//
// Minimal form for the dispatcher and the worker: the shared instance, its switch, the idle
// minutes (the first value of the record "AutoSellSettings", read when the slot first uses it),
// the price list and the advert hook, which only notes the call until the bot lands.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/TradeMarks.h"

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
  // A private-chat order line of the named player.
  void sellerAA(const std::string& name, const std::string& text);
  // Stores the stock table (record "vemoSellData"; deleted when the table is empty).
  static void sellerAN();
  // Takes the code off the stock table: the entry's name ("null" when it has none), or none when
  // the code was not on sale. The table is not stored.
  static std::optional<std::string> removeStock(const std::string& code);
  // Empties the stock table and stores it.
  static void clearStock();
  // Sets the timer of the update's waiting periods to 0: its next timed step is due at once.
  void resetTimer();

  TradeMarks trade;  // written by the trade messages, read by the bot's update
};

}  // namespace qel
