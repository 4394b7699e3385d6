#pragma once
// The event-item task: uses up one event item where it was started, keeping 6 bag places free
// by dropping items of the delete list. Boss mode ("aboss") uses one item at a time and fights
// the event boss whenever one is alive; fast mode ("ask") uses the item every 25 ms. It ends
// auto-play with "Đã hết vật phẩm cần sử dụng" once the bag holds none.
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Mob;

// The event-item task.
class Auto_VPSK : public Auto {
 public:
  static constexpr int kFreeSlots = 6;

  std::string toString() const override { return "Auto vpsk"; }
  void update() override;
  // Arms the task at the current spot with the item template and the mode (0 boss, 1 fast).
  void armTask(int itemId, int mode);
  // Some unlocked bag item is on the delete list.
  static bool hasDeletableItem();
  // Drops every unlocked bag item on the delete list, 50 ms apart.
  static void dropDeletableItems();
  // The last live monster of the event boss's template on the map, or none.
  static std::shared_ptr<Mob> findEventBoss();
  // The slot's event boss template (the console's "boss"); 0 at start.
  static int& vpskBossTemplate();

  int eventItemId = 0;
  int eventMode = 0;

 private:
  void outOfItems();
};

}  // namespace qel
