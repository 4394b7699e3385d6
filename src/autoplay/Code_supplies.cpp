// The supplies and storage upkeep of the worker's pass: leaving maps 134 to 137 short of travel
// items or food, buying food and a travel item in town. A purchase whose seller is not on the map
// is not sent.
#include "autoplay/Auto_AS_10.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kSeller = 4;

bool inSetA(int map) {
  for (int m : {10, 17, 22, 32, 38, 43, 48, 138})
    if (map == m) return true;
  return false;
}
bool inSetB(int map) {
  return map == 1 || map == 27 || map == 72;
}
int mapNow() {
  return TileMap::st().mapID;
}
bool hasTravelItem() {
  return Char::hasItem(35) || Char::hasItem(37);
}

bool underFoodEffect() {
  auto& effects = Char::gI().vEff;
  for (int i = 0; i < effects.size(); ++i) {
    std::shared_ptr<Effect> e = effects.elementAt(i);
    if (e && e->template_ && e->template_->type == 0) return true;
  }
  return false;
}

// The seller's menu, then one purchase of shop 9 and its answer; false when the seller is absent.
bool buyFromSeller(int index, int quantity) {
  if (!GameScr::npcNear(kSeller)) return false;
  GameScr::doMenuNpc(kSeller, 0, 0);
  LockGame::ask(Gate::buy, [&] { Service::gI().buyItem1(9, index, quantity); });
  return true;
}

}  // namespace

void Code::suppliesAndStorage() {
  CodeState& code = st();
  const CharState& set = Char::st();
  const int free = code.freeBagSlots;
  const bool as10 = dynamic_cast<const Auto_AS_10*>(code.auto_.get()) != nullptr;
  const int map = mapNow();
  if (map >= 134 && map <= 137) {
    const bool leave = !hasTravelItem() || (set.isAFood && set.isAMuaFood && set.aFoodValue < 51 &&
                                            free >= 2 && tarnu_AE(set.aFoodValue) == 0);
    if (leave) {
      const uint64_t since = TileMap::mapChangeSeq();
      TileMap::fieldAJ(0);
      TileMap::fieldAF(since);
    }
  }
  if (!inSetA(mapNow()) && !inSetB(mapNow())) return;
  if (set.isAMuaFood && free >= 2 && Char::gI().ctaskId >= 4) {
    const int level = as10 ? (Char::gI().ctaskId < 9 ? 1 : 10) : set.aFoodValue;
    if (level < 51 && tarnu_AE(level) == 0)
      buyFromSeller(level == 50 ? 7 : level / 10, underFoodEffect() ? 1 : 2);
  }
  if (mapNow() == 138 && free >= 2 && !hasTravelItem()) buyFromSeller(6, 1);
}

}  // namespace qel
