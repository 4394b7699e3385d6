/*
 * Serves at most one trade per pass, after any revival or return home: it locks an empty offer and
 * accepts only if the wait for the partner's lock succeeds.
 */
#include "autoplay/Auto_NhanDo.h"

#include <memory>
#include <vector>

#include "autoplay/bots/TradeWait.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kOfferSlots = 12;
constexpr int64_t kPollMs = 100;

}  // namespace

Auto_NhanDo::Auto_NhanDo() {
  SlotScope scope;
  const TileMapState& map = TileMap::st();
  buildBase(map.zoneID);
  mapID = map.mapID;
}

void Auto_NhanDo::update() {
  SlotScope scope;
  if (reviveOrGoBack()) return;
  if (!GameScr::st().isPaintTrade) return;
  // Twelve null slots stand for an offer without items.
  lockOwnOffer(std::vector<std::shared_ptr<Item>>(kOfferSlots));
  if (awaitPartnerLock(kPollMs, kTradeLimitMs)) acceptAndAwaitClose(kPollMs, kTradeLimitMs);
}

}  // namespace qel
