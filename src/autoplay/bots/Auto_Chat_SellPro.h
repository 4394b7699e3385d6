#pragma once
// The shop's price list to one player: the shop's place, a line per stocked item and the usage
// line, 50 ms apart, on a runner of the slot. One list at a time per slot; a player gets the
// next list no sooner than 5,001 ms after the last.
#include <cstdint>
#include <map>
#include <string>

namespace qel {

// The price lists' switch and last sending times, one set per slot (Auto_Chat_SellPro::st()).
struct Auto_Chat_SellProState {
  bool isAChatting = false;  // a price list is being sent
  // Player name to the decimal clock text of the last list sent to that player.
  std::map<std::string, std::string> lastChatTimeMap;
};

// The shop's price list to one player.
class Auto_Chat_SellPro {
 public:
  static constexpr int64_t kGapMs = 50;
  static constexpr int64_t kRepeatMs = 5001;

  explicit Auto_Chat_SellPro(std::string name) : NameSeller(std::move(name)) {}
  static Auto_Chat_SellProState& st();
  // Starts the list's runner when none runs and the player may get one now (slot lock held).
  void startChat();
  // The runner's body; clears isAChatting on every way out.
  void run();

  std::string NameSeller;
};

}  // namespace qel
