#pragma once
// The NPC runner: repeats a menu choice of non-player character 33 on a thread of its own;
// and the transfer of the bag's material.
#include <memory>

namespace qel {

class Item;

// The NPC runner: repeats a menu choice of non-player character 33.
class Auto_Npc {
 public:
  Auto_Npc(int count, int entry, int subEntry)
      : repeatCount(count), menuEntry(entry), menuOption(subEntry) {}
  // Goes to the NPC, opens its menu (40), then sends the choice (29: 0, 33, entry, subEntry)
  // repeatCount times, 20 ms apart.
  void run();
  // Runs a new runner on a thread of the slot's own; returns at once. One per slot: false, and
  // none started, while the slot's runner is alive.
  static bool start(int count, int entry, int subEntry);

  int repeatCount;  // how many times
  int menuEntry;    // the menu entry
  int menuOption;   // the entry's option
};

// The transfer of the bag's material.
class AutoDichChuyen {
 public:
  // Sends the transfer (112) of the item with the first 20 items of template 454 in bag order;
  // nothing with fewer than 20.
  static void doAction(const std::shared_ptr<Item>& item);
};

}  // namespace qel
