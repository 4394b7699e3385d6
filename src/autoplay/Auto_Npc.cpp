/*
 * Sends a menu choice repeatedly from a thread started through Runners, and separately a transfer
 * whose material is gathered from the bag. The two share no state.
 */
#include "autoplay/Auto_Npc.h"

#include <vector>

#include "autoplay/AutoThread.h"
#include "autoplay/console/Runners.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int kNpc = 33;
constexpr int64_t kChoicePauseMs = 20;
constexpr int kMaterial = 454;
constexpr size_t kMaterialCount = 20;

}  // namespace

void Auto_Npc::run() {
  SlotScope scope;
  GameScr::moveToNPC(kNpc);
  Service& service = Service::gI();
  service.openMenu(kNpc);
  for (int i = 0; i < repeatCount; ++i) {
    service.menu(0, kNpc, menuEntry, menuOption);
    // A pause cut short by the stop drops the remaining repeats.
    if (!autoSleep(kChoicePauseMs)) return;
  }
}

bool Auto_Npc::start(int count, int entry, int subEntry) {
  // The numbers are captured by value, because start returns while the runner may still need them.
  return Runners::start("npc runner",
                        [count, entry, subEntry] { Auto_Npc(count, entry, subEntry).run(); });
}

void AutoDichChuyen::doAction(const std::shared_ptr<Item>& item) {
  SlotScope scope;
  std::vector<std::shared_ptr<Item>> collected;
  for (const auto& it : Char::gI().arrItemBag) {
    if (collected.size() == kMaterialCount) break;
    if (it && it->template_ && it->template_->id == kMaterial) collected.push_back(it);
  }
  // With 19 pieces nothing is sent; a larger stock was already cut off at 20 by the loop.
  if (collected.size() != kMaterialCount) return;
  Service::gI().dichchuyen(item, collected);
}

}  // namespace qel
