// The item windows' flag test, the effect template lookup and the ground-item step of the
// per-frame update.
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemMap.h"

namespace qel {

bool GameScr::isPaintUI() {
  const auto& s = st();
  return s.isPaintStore || s.isPaintEliteShop || s.isPaintWeapon || s.isPaintNonNam ||
         s.isPaintNonNu || s.isPaintAoNam || s.isPaintAoNu || s.isPaintGangTayNam ||
         s.isPaintGangTayNu || s.isPaintQuanNam || s.isPaintQuanNu || s.isPaintGiayNam ||
         s.isPaintGiayNu || s.isPaintLien || s.isPaintNhan || s.isPaintNgocBoi || s.isPaintPhu ||
         s.isPaintStack || s.isPaintStackLock || s.isPaintGrocery || s.isPaintGroceryLock ||
         s.isPaintUpGrade || s.isPaintDotPha || s.isPaintConvert || s.isPaintUpPearl ||
         s.isPaintLuyenThach || s.isPaintSplit || s.isPaintTinhLuyen || s.isPaintDichChuyen ||
         s.isPaintLuyenNgoc || s.isPaintKhamNgoc || s.isPaintSocket || s.isPaintGemRoast ||
         s.isPaintGemExtract || s.isPaintDelivery || s.isPaintBox || s.isPaintTrade ||
         s.isPaintAuctionBuy || s.isPaintAuctionSale || s.isPaintLatHinh || s.isPaintAuto ||
         s.isPaintPickItem || s.isPaintDelItem || s.isPaintThrowItem;
}

std::shared_ptr<EffectCharPaint> GameScr::efsAt(int id) {
  const auto& efs = st().efs;
  return id >= 0 && id < static_cast<int>(efs.size()) ? efs[static_cast<size_t>(id)] : nullptr;
}

namespace {

// One step of v from p toward end, stopping at end; a step of 0 jumps there.
int toward(int p, int end, int v) {
  if (v == 0 || p == end) return end;
  const int next = p + v;
  if ((p < end && next > end) || (p > end && next < end)) return end;
  return next;
}

}  // namespace

void GameScr::updateItemMaps() {
  const int64_t now = Clock::now();
  auto& items = st().vItemMap;
  // An item lying where it ends, not waiting for a new pick-up try, has nothing to step: the
  // walk takes only the others, in one operation (none of the steps changes another item).
  const auto moving = items.snapshotIf([](const std::shared_ptr<ItemMap>& it) {
    return it && !(it->status > 0 && it->status != 2 && it->x == it->xEnd && it->y == it->yEnd &&
                   !it->cantPickUp);
  });
  for (const auto& it : moving) {
    if (it->status <= 0) {
      it->status = static_cast<int8_t>(it->status - 4);
      if (it->status < -12) {
        it->y -= 12;
        it->status = 1;
      }
      continue;
    }
    if (it->status == 2 && it->x == it->xEnd && it->y == it->yEnd) {
      auto& me = Char::gI();
      if (me.itemFocus == it) me.itemFocus.reset();
      items.removeElement(it);
      continue;
    }
    it->x = toward(it->x, it->xEnd, it->vx);
    it->y = toward(it->y, it->yEnd, it->vy);
    if (it->cantPickUp && now - it->timeTryPickUp >= 5000) it->cantPickUp = false;
  }
}

}  // namespace qel
