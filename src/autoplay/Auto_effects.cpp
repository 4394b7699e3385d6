// Buff pills, the effect tests and the party tests of the task base.
#include <array>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr std::array<int16_t, 4> kPills{275, 276, 277, 278};
constexpr int64_t kPillPauseMs = 200;

// The first effect of the own character whose template matches, walked under the list's lock.
template <class F>
bool hasEffect(F&& match) {
  const auto& effects = Char::gI().vEff;
  auto lock = effects.lock();
  for (int i = 0; i < effects.size(); ++i) {
    const std::shared_ptr<Effect> e = effects.elementAt(i);
    if (e && e->template_ && match(*e->template_)) return true;
  }
  return false;
}

// The first row of the own party, or none.
std::shared_ptr<Party> partyLeader() {
  return elementOrNull(GameScr::st().vParty, 0);
}

}  // namespace

void Auto::autoUseDan() {
  SlotScope scope;
  if (!Code::st().isAUseDan) return;
  for (int16_t id : kPills) {
    // A pill whose template is unknown cannot be told apart from its effect: passed over.
    std::shared_ptr<ItemTemplate> pill = ItemTemplates::get(id);
    if (!pill || hasEffectFromItem(*pill)) continue;
    std::shared_ptr<Item> item = Char::findItemById(id);
    if (!item) continue;
    GameScr::useBagItem(item->indexUI);
    autoSleep(kPillPauseMs);
    return;
  }
}

bool Auto::hasEffectFromItem(const ItemTemplate& item) {
  return hasEffect([&](const EffectTemplate& t) { return t.iconId == item.iconID; });
}

bool Auto::hasHealingEffect() {
  return Char::gI().isHuman && hasEffect([](const EffectTemplate& t) { return t.type == 12; });
}

bool Auto::hasReviveEffect() {
  return Char::gI().isHuman && hasEffect([](const EffectTemplate& t) { return t.type == 12; });
}

bool Auto::hasProtectEffect() {
  return Char::gI().isHuman &&
         hasEffect([](const EffectTemplate& t) { return t.type == 10 && t.id == 14; });
}

bool Auto::isLeaderInParty() const {
  if (!isLeader) return false;
  const std::shared_ptr<Party> first = partyLeader();
  return first && first->charId == Char::gI().charID;
}

bool Auto::isMemberInParty() const {
  if (!isLeader) return false;
  const std::shared_ptr<Party> first = partyLeader();
  return first && first->charId != Char::gI().charID;
}

bool Auto::isSideMap() {
  switch (TileMap::st().mapID) {
    case 99:
    case 100:
    case 101:
    case 102:
    case 103:
    case 111:
    case 120:
    case 121:
    case 122:
    case 123:
    case 124:
    case 149: return true;
    default: return false;
  }
}

}  // namespace qel
