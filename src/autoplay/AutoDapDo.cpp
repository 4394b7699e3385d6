#include "autoplay/AutoDapDo.h"

#include "platform/GameError.h"
#include "world/Item.h"

namespace qel {

namespace {
int levelCap(int level) {
  if (level >= 1 && level <= 19) return 4;
  if (level >= 20 && level <= 39) return 8;
  if (level >= 40 && level <= 49) return 12;
  if (level >= 50 && level <= 59) return 14;
  return 20;
}
}  // namespace

bool AutoDapDo::isUpgradeMax(const AutoDapDo& task, const std::shared_ptr<Item>& item) {
  const ItemTemplate& t = need(need(item, "no item").template_, "item without template");
  if (t.type >= 10) return false;
  if (item->upgrade >= task.levelMax) return true;
  return task.levelMax > levelCap(t.level);
}

}  // namespace qel
