#include "world/MonsterDart.h"

#include "platform/GameError.h"
#include "platform/Slot.h"

namespace qel {

MonsterDartState& MonsterDart::st() {
  return Slot::current().state<MonsterDartState>();
}

void MonsterDart::gameAA(int x, int y, std::shared_ptr<BuNhin> b) {
  if (!b) throw GameError("dart without a dummy");
  auto d = std::make_shared<MonsterDart>();
  d->b = std::move(b);
  d->typeAtt = 1;
  d->x = x;
  d->y = y;
  Effect2::st().vEffect2.addElement(d);
}

void MonsterDart::gameAA(int x, int y, bool isBoss, int level, int idBoss, int dame, int dameMp,
                         std::shared_ptr<Char> c) {
  if (!c) throw GameError("dart without a target");
  auto d = std::make_shared<MonsterDart>();
  d->isBoss = isBoss;
  st().level = level;
  d->idBoss = idBoss;
  d->dame = dame;
  d->dameMp = dameMp;
  d->x = x;
  d->y = y;
  d->c = std::move(c);
  Effect2::st().vEffect2.addElement(d);
}

}  // namespace qel
