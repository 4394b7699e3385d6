#include "world/ServerEffect.h"

#include "platform/Slot.h"
#include "world/Char.h"

namespace qel {

ServerEffectState& ServerEffect::st() {
  return Slot::current().state<ServerEffectState>();
}

void ServerEffect::gameAA(int id, int x, int y, int loop) {
  auto e = std::make_shared<ServerEffect>();
  e->id = id;
  e->x = x;
  e->y = y;
  e->loop = loop;
  st().started.push_back(e);
}

void ServerEffect::gameAA(int id, const std::shared_ptr<Char>& c, int loop) {
  auto e = std::make_shared<ServerEffect>();
  e->id = id;
  e->loop = loop;
  if (c) {
    e->x = c->cx;
    e->y = c->cy;
    e->c = c;
  }
  st().started.push_back(e);
}

}  // namespace qel
