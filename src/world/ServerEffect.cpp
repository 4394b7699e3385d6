#include "world/ServerEffect.h"

#include "platform/GameError.h"
#include "screen/GameScr.h"

namespace qel {

std::shared_ptr<ServerEffect> ServerEffect::make(int id) {
  auto e = std::make_shared<ServerEffect>();
  e->eff = at(GameScr::st().efs, id);
  need(e->eff, "missing effect template");
  return e;
}

void ServerEffect::gameAA(int id, int x, int y, int16_t loopCount) {
  gameAA(id, x, y, loopCount, 1);
}

void ServerEffect::gameAA(int id, int x, int y, int16_t loopCount, int dir) {
  auto e = make(id);
  e->x = x;
  e->y = y;
  e->loopCount = loopCount;
  e->dir = dir;
  Effect2::st().vEffect2.addElement(e);
}

void ServerEffect::gameAA(int id, const std::shared_ptr<Char>& c, int16_t loopCount) {
  auto e = make(id);
  e->c = c;
  e->loopCount = loopCount;
  Effect2::st().vEffect2.addElement(e);
}

}  // namespace qel
