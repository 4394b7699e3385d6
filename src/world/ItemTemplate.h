#pragma once
// An item template of the server's item table: what an item is. Made once from the downloaded
// item data and never changed; every item of the template shares it.
#include <cstdint>
#include <string>

namespace qel {

// An item template: what an item is.
class ItemTemplate {
 public:
  // The kinds of `type` the client tells apart, numbered by the server (asserted below).
  static constexpr int kFirstEquipment = 0;      // equipment, 0 to 15: the body slot it is worn in
  static constexpr int kLastSmithEquipment = 9;  // the smith upgrades equipment up to this one
  static constexpr int kLastEquipment = 15;
  static constexpr int kHpPotion = 16;
  static constexpr int kMpPotion = 17;
  static constexpr int kFood = 18;
  static constexpr int kYen = 19;            // money: picked up, it adds to the own yen
  static constexpr int kFirstTaskItem = 23;  // task items, 23 to 25: the task step's end takes them
  static constexpr int kBusyTaskItem = 24;   // its use holds the busy box until the answer
  static constexpr int kLastTaskItem = 25;   // the last of them: picked up, its name is noticed
  static constexpr int kStone = 26;          // the smith's stones
  static constexpr int kFirstMountItem = 29;  // mount items, 29 to 33: mount slot type - 29
  static constexpr int kMount = 33;           // the last of them, the mount itself
  static constexpr int kGem = 34;
  static constexpr int kFirstDestinyItem = 40;  // destiny items, 40 to 43
  static constexpr int kLastDestinyItem = 43;
  static constexpr bool isEquipment(int type) {
    return type >= kFirstEquipment && type <= kLastEquipment;
  }
  // The equipment the smith's upgrade window takes: clothes, weapons and adornments.
  static constexpr bool isSmithEquipment(int type) {
    return type >= kFirstEquipment && type <= kLastSmithEquipment;
  }
  static constexpr bool isPotion(int type) { return type == kHpPotion || type == kMpPotion; }
  static constexpr bool isTaskItem(int type) {
    return type >= kFirstTaskItem && type <= kLastTaskItem;
  }
  static constexpr bool isMountItem(int type) { return type >= kFirstMountItem && type <= kMount; }
  static constexpr bool isDestinyItem(int type) {
    return type >= kFirstDestinyItem && type <= kLastDestinyItem;
  }
  // The kinds whose items carry an upgrade level, an element and options: all the equipment
  // (the smith upgrades only its first kinds), the mount items, the gem and the destiny items.
  static constexpr bool carriesUpgradeAndOptions(int type) {
    return isEquipment(type) || isMountItem(type) || type == kGem || isDestinyItem(type);
  }

  // The lucky ticket's template id (not a kind): each ticket is a flip of the card-flip game.
  static constexpr int kFlipTicket = 340;

  ItemTemplate() = default;
  ItemTemplate(int16_t id, int8_t type, int8_t gender, std::string name, std::string description,
               int8_t level, int16_t iconID, int16_t part, bool isUpToUp)
      : id(id),
        type(type),
        gender(gender),
        name(std::move(name)),
        description(std::move(description)),
        level(level),
        iconID(iconID),
        part(part),
        isUpToUp(isUpToUp) {}

  int16_t id = 0;   // the template's position in the item data
  int8_t type = 0;  // item kind (above); 0, 2, 4, 6 and 8 are clothes
  int8_t gender = 0;
  std::string name;  // destiny items carry a colour word in it
  std::string description;
  int8_t level = 0;       // selects the upgrade limit
  int16_t iconID = 0;     // small-image id
  int16_t part = 0;       // body-part id
  bool isUpToUp = false;  // stackable: quantity is the stack size
};

static_assert(ItemTemplate::kFirstEquipment == 0 && ItemTemplate::kLastSmithEquipment == 9 &&
              ItemTemplate::kLastEquipment == 15 && ItemTemplate::kHpPotion == 16 &&
              ItemTemplate::kMpPotion == 17 && ItemTemplate::kFood == 18 &&
              ItemTemplate::kYen == 19 && ItemTemplate::kFirstTaskItem == 23 &&
              ItemTemplate::kBusyTaskItem == 24 && ItemTemplate::kLastTaskItem == 25 &&
              ItemTemplate::kStone == 26 && ItemTemplate::kFirstMountItem == 29 &&
              ItemTemplate::kMount == 33 && ItemTemplate::kGem == 34 &&
              ItemTemplate::kFirstDestinyItem == 40 && ItemTemplate::kLastDestinyItem == 43);

}  // namespace qel
