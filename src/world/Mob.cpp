#include "world/Mob.h"

#include "screen/GameScr.h"

namespace qel {

bool Mob::gameAD() const {
  const auto& s = GameScr::st();
  if (x < s.cmx || x > s.cmx + s.gW || y < s.cmy || y > s.cmy + s.gH + 30) return false;
  if (status == 8 && (templateId == 175 || templateId == 179 || templateId == 202)) return false;
  return status != 0;
}

}  // namespace qel
