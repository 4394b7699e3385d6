/*
 * Starts a map item either at rest, its end equal to its position, or in flight toward a separate
 * end.
 */
#include "world/ItemMap.h"

#include "world/ItemTemplates.h"

namespace qel {

ItemMap::ItemMap(int itemMapID, int16_t templateId, int x, int y)
    : x(x),
      y(y),
      xEnd(x),
      yEnd(y),
      status(1),
      itemMapID(itemMapID),
      template_(ItemTemplates::get(templateId)) {}

// From x 100 to 90, vx is -10 >> 2, which is -3.
ItemMap::ItemMap(int itemMapID, int16_t templateId, int x, int y, int xEnd, int yEnd)
    : x(x),
      y(y),
      xEnd(xEnd),
      yEnd(yEnd),
      vx((xEnd - x) >> 2),
      vy(5),
      status(0),
      itemMapID(itemMapID),
      template_(ItemTemplates::get(templateId)) {}

}  // namespace qel
