#pragma once
// An item lying on the current map, or flying to the place where it will lie. The in-game
// screen's list vItemMap holds them; its update moves them (GameScr::updateItemMaps).
#include <cstdint>
#include <memory>
#include <optional>

namespace qel {

class ItemTemplate;
class MyImage;

// An item lying on the current map, or flying to its place.
class ItemMap {
 public:
  // A lying item at rest at (x, y), state 1.
  ItemMap(int itemMapID, int16_t templateId, int x, int y);
  // A dropped item flying from (x, y) to (xEnd, yEnd): a quarter of the horizontal distance per
  // frame (rounded toward minus infinity), 5 down, state 0.
  ItemMap(int itemMapID, int16_t templateId, int x, int y, int xEnd, int yEnd);

  // What the update and the paint read of every item of the map, together at the front.
  int x = 0, y = 0;
  int xEnd = 0, yEnd = 0;
  int vx = 0, vy = 0;  // step per frame; 0 jumps to the end at once
  int8_t status = 0;   // 0 and below: just dropped; 1 moving or lying; 2 being taken away
  bool cantPickUp = false;
  int itemMapID = 0;
  std::shared_ptr<ItemTemplate> template_;  // none when the id is not in the template table
  std::shared_ptr<MyImage> imgCaptcha;      // a picture sent with a lying item, or none
  int64_t timeTryPickUp = 0;                // wall-clock ms of the last pick-up try
  std::optional<int64_t> autoPickAskedAt;   // the auto-play pick-up's last request for it
};

}  // namespace qel
