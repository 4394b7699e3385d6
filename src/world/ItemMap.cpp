#include "world/ItemMap.h"

#include "world/ItemTemplates.h"

namespace qel {

ItemMap::ItemMap(int id, int templateId, int x, int y)
    : itemMapID(id),
      template_(ItemTemplates::get(static_cast<int16_t>(templateId))),
      x(x),
      y(y),
      xEnd(x),
      yEnd(y),
      status(1) {}

ItemMap::ItemMap(int id, int templateId, int startX, int startY, int endX, int endY)
    : itemMapID(id),
      template_(ItemTemplates::get(static_cast<int16_t>(templateId))),
      x(endX),
      y(startY),
      xEnd(endX),
      yEnd(endY),
      vx((endX - startX) >> 2),
      vy(5),
      status(0) {}

}  // namespace qel
