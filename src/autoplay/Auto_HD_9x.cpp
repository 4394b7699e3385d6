#include "autoplay/Auto_HD_9x.h"

#include "platform/GameError.h"

namespace qel {

MyVector<std::shared_ptr<Mob>>& Auto_HD_9x::mobsOf(int mapId) {
  return at(vMobMap_, mapId);
}

}  // namespace qel
