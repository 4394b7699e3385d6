/*
 * Flips cards until the requested number is used up, going through travel, approach, opening the
 * window and the flip itself, one step per pass. flip and windowReady are also used by the
 * reputation task, so they do not touch the counter or the timer.
 */
#include "autoplay/tasks/AutoLatHinh.h"

#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Res.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel {

std::string AutoLatHinh::toString() const {
  return "Tự động lật hình - Số lượng: " + std::to_string(numVeLat) +
         " - Ô lật: " + (slot == 0 ? std::string("Ngẫu nhiên") : std::to_string(slot)) +
         " - Thời gian chờ: " + std::to_string(delay);
}

void AutoLatHinh::flip(int slot) {
  // Slots count from 1 and cards from 0, so slot 1 selects card 0; slot 0 asks for a random card.
  const int card = slot != 0 ? slot - 1 : Res::nextInt(0, 8);
  auto& s = GameScr::st();
  s.indexSelect = card;
  s.indexCard = card;
  Service::gI().selectCard(card);
}

bool AutoLatHinh::windowReady() const {
  return GameScr::st().isPaintLatHinh && doneLoad;
}

void AutoLatHinh::update() {
  const int64_t now = Clock::now();
  // The delay must be exceeded: with 500 and a last step at 10,000, the next one comes at 10,501
  // or later.
  if (now - timeLatThe <= delay) return;
  if (numVeLat > Char::getItemQuantity(ItemTemplate::kFlipTicket)) {
    GameScr::chatMod("Không đủ " + std::to_string(numVeLat) +
                     " phiếu may mắn trong hành trang. Dừng Auto");
    Code::stopAuto();
    return;
  }
  if (numVeLat == 0) {
    Code::stopAuto();
    return;
  }
  // Stamped before the steps below, so travel and opening the window are spaced by the delay too.
  timeLatThe = now;
  if (TileMap::st().mapID != kMap) {
    GameScr::chatMod("Di chuyển đếm map Oozaka");
    TileMap::goToMap(kMap);
    return;
  }
  if (!GameScr::isNearNpc(kNpc)) {
    GameScr::moveToNPC(kNpc);
    return;
  }
  if (!windowReady()) {
    GameScr::gI().doOpenUI(kCardWindow);
    return;
  }
  flip(slot);
  // Counts the request as sent, without waiting for a reply.
  --numVeLat;
}

}  // namespace qel
