#pragma once
// The own character's clan (CharState clan): what the clan window shows, filled by the clan
// messages, and the display text of the clan log.
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Item;

// The own character's clan.
class Clan {
 public:
  // Replaces log by the display lines of the server's clan log text: lines separated by "\n",
  // each "name,type,amount,time". A line with fewer than two fields, a type that is not a
  // decimal number or a line of type 0 to 5 with fewer than four fields throws GameError there;
  // the lines built before it stay in log.
  void buildLog(const std::string& text);

  std::string name;
  std::string main_name;  // the leader
  std::string reg_date;
  std::string alert;
  std::string log;
  std::vector<std::shared_ptr<Item>> items;  // clan items (typeUI 39); empty: none
  int exp = 0;
  int expNext = 0;
  int level = 0;
  int itemLevel = 0;
  int openDun = 0;
  int coin = 0;
  int freeCoin = 0;
  int coinUp = 0;
  int total = 0;
  int use_card = 0;
};

}  // namespace qel
