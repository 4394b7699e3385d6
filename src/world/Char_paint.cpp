// The character's camera test.
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {

bool Char::gameAQ() const {
  const auto& s = GameScr::st();
  return s.cmx <= cx && cx <= s.cmx + s.gW && s.cmy <= cy && cy <= s.cmy + s.gH + 30;
}

}  // namespace qel
