// The character's paint and its camera test. The paint is a least form: it draws nothing yet.
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {

void Char::gameAA(mGraphics&) {}

bool Char::gameAQ() const {
  const auto& s = GameScr::st();
  return s.cmx <= cx && cx <= s.cmx + s.gW && s.cmy <= cy && cy <= s.cmy + s.gH + 30;
}

}  // namespace qel
