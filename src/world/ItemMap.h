#pragma once
// An item lying on the map.
//
// Minimal form for the dispatcher: the lying and the flying forms, their position and state.
#include <memory>

#include "world/ItemTemplate.h"

namespace qel {

class MyImage;

class ItemMap {
 public:
  // Lying at (x, y).
  ItemMap(int id, int templateId, int x, int y);
  // Flying from the start to the end point.
  ItemMap(int id, int templateId, int startX, int startY, int endX, int endY);

  int itemMapID = 0;
  std::shared_ptr<ItemTemplate> template_;
  int x = 0, y = 0, xEnd = 0, yEnd = 0, vx = 0, vy = 0;
  int status = 0;  // 0 falling, 1 lying, 2 flying to the character that takes it
  bool cantPickUp = false;
  std::shared_ptr<MyImage> imgCaptcha;
};

}  // namespace qel
