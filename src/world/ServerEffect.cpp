#include "world/ServerEffect.h"

#include "platform/GameError.h"
#include "screen/GameScr.h"

namespace qel {

void ServerEffect::gameAA(int id, const std::shared_ptr<Char>& c, int16_t loopCount) {
  auto e = std::make_shared<ServerEffect>();
  e->eff = at(GameScr::st().efs, id);
  need(e->eff, "missing effect template");
  e->c = c;
  e->loopCount = loopCount;
  Effect2::st().vEffect2.addElement(e);
}

void ServerEffect::gameAA(int id, int x, int y, int16_t loopCount) {
  auto e = std::make_shared<ServerEffect>();
  e->eff = at(GameScr::st().efs, id);
  need(e->eff, "missing effect template");
  e->x = x;
  e->y = y;
  e->loopCount = loopCount;
  Effect2::st().vEffect2.addElement(e);
}

}  // namespace qel
