#pragma once
// The boss-waiting task: waits for the server's boss announcement in the places of one level
// group, then hunts the boss of the place it names. The chat word "cboss" with the group starts
// it.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The boss-waiting task.
class Auto_Cho_Boss : public Auto {
 public:
  static constexpr const char* kAnnouncement = "Thần thú đã xuất hiện tại";

  explicit Auto_Cho_Boss(int group = 0) : levelGroup(group) {}
  std::string toString() const override { return "Chờ boss " + std::to_string(levelGroup); }
  // Waits only: no travel, attack or pick-up.
  void update() override {}
  // The boss map a notice names for the level group: the last matching place of the group's
  // rows (a name found at index 1 or later), -1 when the notice is no announcement or names
  // none of them.
  static int bossMap(int group, const std::string& text);
  // The announcement parser (reader thread): a notice naming a place of the group makes a new
  // boss hunt on its map current, linked back to the current task.
  void parseNotice(const std::string& text);

  int levelGroup;  // the level group
};

}  // namespace qel
