/*
 * Refines one chosen gem by feeding it level-1 gems, one request per doAuto call. The gem being
 * refined stays in the game screen's itemUpGrade from call to call, and modeGem picks the bag gem
 * used for the details request and the status line. Past its time check, doAuto moves delay 200 ms
 * on at each exit.
 */
#include "autoplay/tasks/AutoLuyenNgoc.h"

#include <cstdio>
#include <vector>

#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int kMaterialSlots = 24;

bool isGem(const std::shared_ptr<Item>& item) {
  return item && item->template_ && item->template_->type == ItemTemplate::kGem;
}

std::shared_ptr<Item> bagSlot0() {
  const auto& bag = Char::gI().arrItemBag;
  return bag.empty() ? nullptr : bag[0];
}

}  // namespace

AutoLuyenNgoc::AutoLuyenNgoc() : delay(Clock::now()) {}

std::shared_ptr<Item> AutoLuyenNgoc::getNgocHighLevel() {
  std::shared_ptr<Item> best;
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag) {
    if (!isGem(item) || item->upgrade >= 10) continue;
    // A strict comparison keeps the earlier bag item when level and option 104 are both equal.
    if (!best || item->upgrade > best->upgrade ||
        (item->upgrade == best->upgrade && item->getOptionParam(104) > best->getOptionParam(104)))
      best = item;
  }
  return best;
}

std::shared_ptr<Item> AutoLuyenNgoc::modeGem() const {
  return typeLuyen == 0 ? bagSlot0() : getNgocHighLevel();
}

void AutoLuyenNgoc::doAuto() {
  const int64_t now = Clock::now();
  if (now < delay) return;
  if (const std::shared_ptr<Item> shown = modeGem();
      shown && (!detailsAsked || now - *detailsAsked >= kDetailsMs)) {
    Service::gI().requestItemInfo(shown->typeUI, shown->indexUI);
    detailsAsked = now;
  }
  auto& s = GameScr::st();
  // A gem already in the slot is kept, so a change of typeLuyen does not replace it while it is
  // still a gem.
  if (!isGem(s.itemUpGrade)) {
    if (typeLuyen == 0) {
      s.itemUpGrade = bagSlot0();
    } else if (typeLuyen == 1) {
      if (std::shared_ptr<Item> high = getNgocHighLevel()) s.itemUpGrade = high;
    }
  }
  const std::shared_ptr<Item> gem = s.itemUpGrade;
  // Reaching the target is no final stop: the check repeats after each delay, so raising
  // levelLuyen resumes the work.
  if (!isGem(gem) || gem->upgrade >= levelLuyen) {
    delay = now + kStepMs;
    return;
  }
  s.arrItemUpGrade.assign(kMaterialSlots, nullptr);
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag) {
    // The index test keeps a level-1 gem from being picked as its own feed.
    if (item && item->indexUI != gem->indexUI && item->upgrade == 1 && isGem(item)) {
      s.arrItemUpGrade[0] = item;
      break;
    }
  }
  const std::shared_ptr<Item> feed = s.arrItemUpGrade[0];
  if (!feed) {
    delay = now + kStepMs;
    return;
  }
  std::printf("%d %d | %d %d\n", gem->upgrade, gem->indexUI, feed->upgrade, feed->indexUI);
  Service::gI().ngocKhamNoWait(1, nullptr, gem, s.arrItemUpGrade);
  delay = now + kStepMs;
}

std::string AutoLuyenNgoc::toString() const {
  const std::shared_ptr<Item> gem = modeGem();
  if (!isGem(gem)) return "Auto Luyện Ngọc: Không tìm thấy";
  return "Auto Luyện Ngọc (Lên +" + std::to_string(levelLuyen) + " | Hiện Tại: +" +
         std::to_string(gem->upgrade) + ")";
}

}  // namespace qel
